#!/usr/bin/env bash
# Idle CPU of the real window: the game on a still screen (the start menu
# after the splash) must cost under 2% of a core; with the clock running
# the figure is shown for comparison. Runs on a private X server.
#   bench/idle_cpu.sh <build folder>
set -euo pipefail
build=${1:-build}
binary="$build/swipesum"
[ -x "$binary" ] || { echo "no $binary: build first" >&2; exit 1; }
limit=2.0
seconds=5

home=$(mktemp -d)
exec 3<> "$home/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
for _ in $(seq 50); do
  number=$(head -n1 "$home/displayfd" 2>/dev/null || true)
  [ -n "$number" ] && break
  sleep 0.1
done
[ -n "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

(cd "$home" && XDG_DATA_HOME="$home" SDL_AUDIODRIVER=dummy exec "$(realpath "$OLDPWD/$binary")") \
  >/dev/null 2>&1 &
game=$!
xdotool search --sync --name "Swipe Sum" >/dev/null
sleep 3  # past the splash

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
measure() {
  local t0 t1
  t0=$(ticks)
  sleep "$seconds"
  t1=$(ticks)
  awk -v d="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}

idle=$(measure)
echo "idle CPU on a still screen: $idle% of a core over ${seconds}s (limit $limit%)"

# Close the launch pop-up and start a game: the clock then changes every 11 ms.
read -r wx wy < <(xdotool search --name "Swipe Sum" getwindowgeometry | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
xdotool mousemove $((wx + 225)) $((wy + 505)) click 1
sleep 0.5
xdotool mousemove $((wx + 225)) $((wy + 263)) click 1
sleep 1
echo "CPU with the clock running: $(measure)% of a core over ${seconds}s"

awk -v v="$idle" -v l="$limit" 'BEGIN { exit !(v < l) }' || { echo "idle CPU over the limit" >&2; exit 1; }
