# 64-bit ARM (the phones' processor) with Debian's cross compiler and the
# :arm64 builds of the libraries (multiarch, deps/arm64-packages.txt).
# Programs built here run under qemu-user, as CTest's emulator. The content
# tools come from a build for this machine (SW_HOST_<TOOL>, `make build-arm64`).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SW_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${SW_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SW_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${SW_TRIPLET})

# Multiarch keeps both architectures' libraries under /usr: search only the
# arm64 ones for libraries, and headers and config files anywhere.
set(CMAKE_FIND_ROOT_PATH /usr/${SW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${SW_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The loader must come from the same libc build as the :arm64 libc.so.6 it
# loads: the cross toolchain's copy under /usr/${SW_TRIPLET} is an older build,
# and the two disagree on where their shared state lies (the first thread
# created then spins forever). `-L /` takes both from the :arm64 packages.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/)
