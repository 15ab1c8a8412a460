# The two set-up commands: `make run` and `make test`.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

# `make fuzz` runs every fuzz target for FUZZ_SECONDS each, FUZZ_JOBS at a time.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 2

.PHONY: deps configure build run test fuzz fuzz-check bench memory sim clean web web-serve web-test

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

# Peak memory of the game against a bare window on the same driver, with the ratio.
memory: build
	@BUILD=$(BUILD) bash scripts/memory-vs-bare-window.sh

clean:
	rm -rf build

# The browser build: build/web/ holds the page (index.html, ashgrove.js,
# ashgrove.wasm, ashgrove.data). Debian's emscripten needs Debian's node
# modules for its optimiser.
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8080

web: deps
	@bash scripts/install-web-deps.sh
	@$(WEB_ENV) JOBS=$(JOBS) bash scripts/build-web-sdl.sh > /dev/null
	@$(WEB_ENV) emcmake cmake -S . -B build/web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DASHGROVE_BUILD_TESTS=OFF -DASHGROVE_BUILD_BENCH=OFF -DCMAKE_EXE_LINKER_FLAGS= > /dev/null
	@$(WEB_ENV) cmake --build build/web/cmake --target ashgrove -j $(JOBS)

web-serve: web
	@python3 web/serve.py --dir build/web --port $(WEB_PORT)

web-test: web
	@node web/tests/run-tests.mjs
