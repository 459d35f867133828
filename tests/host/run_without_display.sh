#!/usr/bin/env bash
# The windowed program with no display at all: it must say so and stop, not
# run invisibly on an off-screen driver.
#   run_without_display.sh SALON
set -uo pipefail
salon=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  timeout -k 5 30 "$salon" --settings "$work/settings.txt" > "$work/out" 2> "$work/err"
status=$?
cat "$work/err"
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] && [ "$status" -ne 137 ] || { echo "exit status $status"; exit 1; }
grep -q -- "salon: no display: use --headless --script FILE" "$work/err" || { echo "no message"; exit 1; }
echo "ok: exit status $status"
