# `make package`: a Debian package of the install (cmake/Install.cmake) under
# /usr. Its dependencies are the Debian packages of the libraries the binary
# links (dpkg-shlibdeps) and of what it opens at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sabrewild)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sabrewild developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D survival action game as a sabre-toothed predator")
set(CPACK_PACKAGE_DESCRIPTION "Steer a sabre-toothed predator across an open map: hunt, eat, drink,\n\
keep four vital statistics from running out, level up and buy upgrades.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Sabrewild developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SW_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, so no linker entry names them: the Mesa EGL and GL
# drivers, and a font with Chinese (found through fontconfig).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl-mesa0, libgl1-mesa-dri, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
