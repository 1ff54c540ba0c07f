# Sabrewild: thin wrapper around CMake. See README.md.
JOBS       ?= $(shell nproc)
BUILD      := build
TEST_BUILD := build/asan
FUZZ_BUILD := build/fuzz
ARGS       ?=
# Seconds each fuzzer runs in `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test bench fuzz-build clang fuzz format format-check clean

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
# The clang build is warnings-as-errors and instrumented for the fuzzer, so one build serves both
# the second compiler's check (`make clang`) and the harnesses (`make fuzz`).
fuzz-build: deps
	@tools/install-deps.sh deps/fuzz-packages.txt
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSW_FUZZ=ON \
	  -DSW_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

# Every source and test, built with clang.
clang: fuzz-build
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target all fuzzers

fuzz: fuzz-build
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	tests/fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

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
