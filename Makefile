# Sabrewild: thin wrapper around CMake. See README.md.
JOBS       ?= $(shell nproc)
BUILD      := build
TEST_BUILD := build/asan
FUZZ_BUILD := build/fuzz
ARGS       ?=
# Seconds each fuzzer runs in `make fuzz`.
FUZZ_SECONDS ?= 60

# Where `make install` puts the game; DESTDIR stages it (packages, tests).
PREFIX     ?= /usr/local
DESTDIR    ?=

# The aarch64 cross build; its content tools are the ones of $(BUILD).
ARM64_BUILD := build/arm64
HOST_TOOLS  := icongen modelgen sampleads synth worldgen
ARM64_CTEST ?=

.PHONY: all deps build run test bench fuzz-build clang fuzz format format-check clean install uninstall package \
        arm64-deps build-arm64 test-arm64

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target sabrewild

run: build
	./$(BUILD)/sabrewild $(ARGS)

$(TEST_BUILD)/CMakeCache.txt:
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSW_SANITIZE=ON -DSW_WERROR=ON

test: deps $(TEST_BUILD)/CMakeCache.txt
	cmake --build $(TEST_BUILD) -j$(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j$(JOBS)

bench: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target benchmarks
	@tools/run-benchmarks.sh $(BUILD)/bench

# clang comes with deps/fuzz-packages.txt, so the build folder is set up after it is installed.
# No precompiled headers here: this build is the one in CI that shows a file missing an include
# which the release build (also without them) would trip on.
# One clang build serves both the second compiler's check (`make clang`: every file, warnings as
# errors) and the harnesses (`make fuzz`): only what the harnesses run is instrumented and
# optimised, the rest is compiled at -O0 (docs/testing.md, "Fuzzing").
fuzz-build: deps
	@tools/install-deps.sh deps/fuzz-packages.txt
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSW_FUZZ=ON \
	  -DSW_WERROR=ON -DSW_PCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

# Every source and test, built with clang.
clang: fuzz-build
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target all fuzzers

# The same build as `make clang`, then each harness in turn.
fuzz: clang
	tests/fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes what the last `make install` wrote (build/install_manifest.txt lists it); give the
# same DESTDIR as then.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -d '\n' rm -f
	@for d in $$(sed -n 's|/share/sabrewild/.*|/share/sabrewild|p' $(BUILD)/install_manifest.txt | sort -u); do \
	  rm -rf "$(DESTDIR)$$d"; done
	rm -f $(BUILD)/install_manifest.txt

# The Debian package (CPack), then its test: unpacked, run headless, validated.
package: deps $(BUILD)/CMakeCache.txt
	@tools/install-deps.sh deps/package-packages.txt
	cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j$(JOBS) --target sabrewild test_package
	rm -f $(BUILD)/sabrewild_*.deb
	cd $(BUILD) && cpack -G DEB
	SW_PACKAGE=$$(ls $(BUILD)/sabrewild_*.deb) $(BUILD)/test_package

arm64-deps: deps
	@dpkg --print-foreign-architectures | grep -qx arm64 || \
	  { if [ "$$(id -u)" -eq 0 ]; then dpkg --add-architecture arm64; else sudo dpkg --add-architecture arm64; fi; }
	@tools/install-deps.sh deps/arm64-packages.txt

build-arm64: arm64-deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target $(HOST_TOOLS)
	cmake -S . -B $(ARM64_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DSW_WERROR=ON $(foreach t,$(HOST_TOOLS),-DSW_HOST_$(shell echo $(t) | tr a-z A-Z)=$(CURDIR)/$(BUILD)/tools/$(t)/$(t))
	cmake --build $(ARM64_BUILD) -j$(JOBS)

# Under qemu-user. Tests that start the game start it through a wrapper, since this machine
# runs aarch64 programs only through the emulator. ARM64_CTEST: more ctest arguments (-R, -E).
# `-L /`: the loader and libc.so.6 both from the :arm64 libc (cmake/aarch64-linux-gnu.cmake).
test-arm64: build-arm64
	printf '#!/bin/sh\nexec qemu-aarch64 -L / "$$(dirname "$$0")/sabrewild" "$$@"\n' \
	  > $(ARM64_BUILD)/sabrewild-qemu && chmod +x $(ARM64_BUILD)/sabrewild-qemu
	cd $(ARM64_BUILD) && SW_TEST_BINARY=$(CURDIR)/$(ARM64_BUILD)/sabrewild-qemu \
	  ctest --output-on-failure -j$(JOBS) $(ARM64_CTEST)

FORMAT_DIRS := engine framework app characters player_data game views audio timers shell channel localization tests bench tools
FORMAT_FILES = find $(FORMAT_DIRS) \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null

format:
	$(FORMAT_FILES) | xargs -r clang-format -i

# Fails naming each file and line that `make format` would change.
format-check:
	@tools/install-deps.sh deps/fuzz-packages.txt
	$(FORMAT_FILES) | xargs -r clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD)
