# Front door to the CMake build.
#   make        build build/bootflip
#   make demo   run BootFlip on a fresh demo drive under build/
#   make install  install bootflip (stripped), its man page and the emulator launcher
#               (PREFIX, default /usr/local; DESTDIR for staging)
#   make test   build and run every test, plain and under ASan+UBSan
#   make bench  build and run the benchmarks
#   make fuzz   build the fuzz targets with clang and run each for
#               FUZZ_SECONDS (default 60) seconds
#   make bench-editors  compare the editor with jstar, nano, vim, mg and ne side by side
#   make stress-kill  thousands of switches killed at random moments
#               (KILL_RUNS, default 3000; KILL_SEED repeats a run)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
BENCH_BUILD := build-bench
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))
DEMO_DRIVE := $(BUILD)/demo-drive

PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all build program demo install test bench bench-editors fuzz fuzz-build stress-kill clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, without the tests.
program:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target bootflip

# Passes when BootFlip ends with 0 (ordinary end) or 99 (restart asked for).
demo: program
	demo/run $(BUILD)/bootflip $(DEMO_DRIVE) /S1

# bootflip, its man page and the emulator launcher under $(DESTDIR)$(PREFIX).
install: program
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

test:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBOOTFLIP_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The kill test of make test with many more runs; by hand, never in CI.
KILL_RUNS ?= 3000
stress-kill: build
	BOOTFLIP_KILL_RUNS=$(KILL_RUNS) $(if $(KILL_SEED),BOOTFLIP_KILL_SEED=$(KILL_SEED)) \
	  $(BUILD)/tests/test_e2e --gtest_filter='KillSwitch.*'

bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBOOTFLIP_BENCH=ON >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	for b in $(BENCH_BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Runs by hand, never in CI: it takes several minutes and needs tmux and the
# peer editors (any that are missing are skipped).
bench-editors:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBOOTFLIP_BENCH=ON >/dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bootflip
	python3 bench/editors/bench_editors.py --bootflip $(BENCH_BUILD)/bootflip $(BENCH_EDITORS_ARGS)

# libFuzzer with ASan and UBSan. New inputs go to $(FUZZ_BUILD)/corpus/NAME,
# a failing one to $(FUZZ_BUILD)/findings/NAME/; once its fault is mended,
# copy it to fuzz/corpus/NAME/ so that every `make test` replays it.
fuzz-build:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOOTFLIP_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t && \
	  $(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
