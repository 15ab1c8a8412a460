# The two set-up commands: `make run` and `make test`.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

# `make fuzz` runs every fuzz target for FUZZ_SECONDS each, FUZZ_JOBS at a time.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 2

.PHONY: deps configure build run test fuzz fuzz-check bench sim clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD)/apps/ashgrove/ashgrove $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-check

# Every fuzz target over its seeds, regressions and corpus, then a few seconds
# of fresh fuzzing each: a reader that regresses fails here. Its own build
# folder (build/fuzz, clang), apart from the preset above.
fuzz-check: deps
	@JOBS=$(JOBS) bash scripts/fuzz.sh check

fuzz: deps
	@JOBS=$(JOBS) bash scripts/fuzz.sh run $(FUZZ_SECONDS) $(FUZZ_JOBS)

bench: build
	$(BUILD)/bench/ashgrove-bench

clean:
	rm -rf build
