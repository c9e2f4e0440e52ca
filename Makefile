# make play:  install what is missing, build, start the game.
# make test:  install what is missing, build and run every test twice: plain,
#             and with AddressSanitizer + UndefinedBehaviorSanitizer.
# make bench: install what is missing, build and run the benchmarks.
# make soak:  the random-input test alone, in full (100 seeds x 10000 events),
#             in the sanitizer build; make fuzz: the touch-stream fuzzer for a while.
#
# Tests that need a display get one: ctest runs under xvfb-run, so every test
# sees a private X server in DISPLAY.

BUILD      ?= build
BUILD_SAN  ?= build-san
# One compile job per core, but never more than the free memory holds: a
# sanitizer build of a test file takes about 600 MB.
JOBS       ?= $(shell c=$$(nproc); m=$$(awk '/MemAvailable/ {print int($$2/614400)}' /proc/meminfo); \
                [ "$$m" -lt 1 ] && m=1; [ "$$m" -lt "$$c" ] && c=$$m; echo $$c)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
CTEST      := ctest --output-on-failure --no-tests=error --timeout 300 -j $(JOBS)
XVFB       := xvfb-run -a -s "-screen 0 1280x1024x24"

PACKAGES := build-essential cmake ninja-build pkg-config \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libmpg123-dev \
  libfontconfig-dev fonts-liberation2 libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xauth xdotool python3 libwebkit2gtk-4.1-dev xdg-utils lame libx11-dev \
  clang libclang-rt-14-dev

SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: play test bench deps build build-san clean soak fuzz fuzz-smoke

# apt-get update runs only when something is missing, and then once.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(BUILD_SAN)/build.ninja: | deps
	cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSWIPESUM_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-san: deps $(BUILD_SAN)/build.ninja
	cmake --build $(BUILD_SAN) -j $(JOBS)

play: build
	$(BUILD)/swipesum

test: build build-san
	cd $(BUILD) && $(XVFB) $(CTEST)
	# The sanitizer pass plays the random-input seeds in full: 100 x 10000
	# events cost about a quarter of a minute there.
	cd $(BUILD_SAN) && CHAOS_EVENTS=$(SOAK_EVENTS) $(SAN_ENV) $(XVFB) $(CTEST)
	@$(MAKE) --no-print-directory fuzz-smoke

# Both halves always run; a missed target fails the whole.
bench: build
	@status=0; \
	$(BUILD)/benches --benchmark_repetitions=3 --benchmark_report_aggregates_only=true || status=1; \
	$(BUILD)/measure_game $(BUILD)/swipesum || status=1; \
	exit $$status

# ---- random input: the full seeded run and the fuzzer
BUILD_FUZZ   ?= build-fuzz
SOAK_EVENTS  ?= 10000
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 60
# Asked when the step runs, not when make reads this file: on a fresh machine
# clang arrives with deps, after the file has been read.
FUZZ_RUNTIME = $$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null)

soak: build-san
	cd $(BUILD_SAN) && CHAOS_EVENTS=$(SOAK_EVENTS) $(SAN_ENV) $(CTEST) -R '^Seeds/ChaosStream\.'

$(BUILD_FUZZ)/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSWIPESUM_FUZZ=ON -DSWIPESUM_WEBKIT=OFF

# The corpus starts from a few fixed streams and keeps what the fuzzer finds.
FUZZ_CORPUS ?= $(BUILD_FUZZ)/corpus
fuzz: deps $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target chaos_fuzz
	mkdir -p $(FUZZ_CORPUS)
	python3 -c 'import random,sys; [open(sys.argv[1]+"/start%d" % i, "wb").write(random.Random(i).randbytes(4096)) for i in range(4)]' $(FUZZ_CORPUS)
	cd $(BUILD_FUZZ) && $(SAN_ENV) ./chaos_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	  -print_final_stats=1 $(abspath $(FUZZ_CORPUS))

# In `make test`: a short fuzz run where clang's fuzzer runtime is installed,
# from the fixed streams alone, so a grown corpus does not lengthen it.
fuzz-smoke:
	@if [ -f "$(FUZZ_RUNTIME)" ]; then \
	  rm -rf $(BUILD_FUZZ)/smoke-corpus; \
	  $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS) \
	    FUZZ_CORPUS=$(BUILD_FUZZ)/smoke-corpus; \
	else \
	  echo "fuzzer skipped: clang's libFuzzer runtime (libclang-rt-14-dev) is not installed"; \
	fi

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
