#!/usr/bin/env bash
# Runs the game in a real window on a virtual X display for a 60-second lobby session and a
# 60-second match session, then prints for each the frame-time distribution, the launch to
# the first frame, the renderer, the peak memory and what the painter's caches hold at the end.
#
#   scripts/measure-window.sh [BUILD_DIR] [SCREEN]      (defaults: build/release, 1920x1080)
#
# Environment: GAME (default BUILD_DIR/edgeball); SECONDS_PER_SESSION (default 60); LAUNCHES
# (default 5) later launches timed; EDGEBALL_RENDERER passes through to the game;
# OUT (default /tmp/edgeball-measure) keeps profiles, logs and frame times.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
screen="${2:-1920x1080}"
session="${SECONDS_PER_SESSION:-60}"
out="${OUT:-/tmp/edgeball-measure}"
game="${GAME:-$build/edgeball}"
[ -x "$game" ] || { echo "no game at $game (build the release preset first)" >&2; exit 2; }
mkdir -p "$out"

# A display of our own: Xvfb picks a free number and tells it on a descriptor.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "${screen}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$number"

# Sign up and reach the lobby, as a new player does.
signup='frames 10
tap 540 960
frames 10
tap 540 580
text Mina
call TitleManager.SelectNation 1
call TitleManager.SelectTouchKind 1
frames 2
call TitleManager.OkBtn
frames 30
call TutorialManager.SkipTutorialBtn
frames 10
tap 540 960
seconds 2'
match='call OpponentManager.SelectOpponent 0
call GameManager.FadeOut
seconds 3
tap 540 960
call GameManager.AutoBtn'

# The last session's frames are the last SESSION*60 lines of the frame-time file.
distribution() {
  local file="$1" frames="$2"
  tail -n "$frames" "$file" | sort -n | awk '
    { t[NR] = $1; sum += $1; if ($1 > 16.667) o16++; if ($1 > 33.333) o33++
      if ($1 <= 8) b8++; else if ($1 <= 17.5) b16++; else if ($1 <= 25) b25++; else if ($1 <= 33.333) b33++; else bmore++ }
    END { n = NR; if (!n) { print "    no frames"; exit }
      printf "    %d frames: mean %.2f ms, median %.2f, 90%% %.2f, 99%% %.2f, max %.2f\n", n, sum / n,
        t[int(n * 0.5) + 1], t[int(n * 0.9) + 1], t[int(n * 0.99) + 1], t[n]
      printf "    <=8 ms %d | 8-17.5 %d | 17.5-25 %d | 25-33.3 %d | >33.3 %d   (over 16.7: %.1f%%, over 33.3: %d)\n",
        b8, b16, b25, b33, bmore, 100 * o16 / n, o33 }'
}

# The log of the last run in a data folder (a log may keep earlier runs too).
last_run() {
  awk '/assets from/ { run = "" } { run = run $0 "\n" } END { printf "%s", run }' "$(find "$1/xdg" -name edgeball.log | head -n 1)"
}

# The launch to the first frame of a new player's first start, then of a later one (which
# finds what the first one left in the data folder).
launch() {
  local dir="$1" what="$2" times=""
  for _ in $(seq "${3:-1}"); do
    XDG_DATA_HOME="$dir/xdg" "$game" --profile "$dir/launch.db" --frames 3 >/dev/null 2>&1 || true
    times="$times $(last_run "$dir" | grep -o 'first frame on screen [0-9]*' | grep -o '[0-9]*$')"
  done
  echo "    $what: launch to first frame$(printf ' %s' $times) ms" \
    "(median $(printf '%s\n' $times | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }') ms)"
}

run() {
  local name="$1" script="$2"
  local dir="$out/$name"
  rm -rf "$dir" && mkdir -p "$dir/xdg"
  echo "== $name session ($session s, window on a $screen screen)"
  launch "$dir" "first launch"
  launch "$dir" "next launches" "${LAUNCHES:-5}"
  printf '%s\nseconds %s\nquit\n' "$script" "$session" >"$dir/session.script"
  XDG_DATA_HOME="$dir/xdg" EDGEBALL_FRAME_TIMES="$dir/frames.txt" \
    "$game" --profile "$dir/p.db" --seed 7 --script "$dir/session.script" >"$dir/stdout.log" 2>&1 ||
    { echo "$name: the game failed (see $dir)" >&2; return 1; }
  grep -h -o 'drawing with .*\|renderer chosen: .*\|window open .*\|first frame on screen .*\|peak memory .*\|memory held .*' <(last_run "$dir") |
    sed 's/^/    /'
  echo "  frame times (present to present):"
  distribution "$dir/frames.txt" $((session * 60))
  echo "  work times (without the pacing sleep):"
  distribution "$dir/frames.txt.work" $((session * 60))
}

run lobby "$signup"
run match "$signup
$match"
