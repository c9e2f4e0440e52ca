# make play:  install what is missing, build, start the game.
# make test:  install what is missing, build and run every test twice: plain,
#             and with AddressSanitizer + UndefinedBehaviorSanitizer.
# make bench: install what is missing, build and run the benchmarks.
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
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev \
  libfontconfig-dev fonts-liberation2 libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xauth xdotool python3 libwebkit2gtk-4.1-dev xdg-utils lame libx11-dev

SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: play test bench deps build build-san clean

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
	cd $(BUILD_SAN) && $(SAN_ENV) $(XVFB) $(CTEST)

# Both halves always run; a missed target fails the whole.
bench: build
	@status=0; \
	$(BUILD)/benches || status=1; \
	$(BUILD)/measure_game $(BUILD)/swipesum || status=1; \
	exit $$status

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
