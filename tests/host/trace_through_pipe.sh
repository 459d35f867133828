#!/usr/bin/env bash
# The trace reaches a pipe line by line: the first line can be read while the
# program is still running a long script.
#   trace_through_pipe.sh SALON
set -uo pipefail
salon=$1
work=$(mktemp -d)
for _ in $(seq 20); do echo "wait 86400"; done > "$work/long.script"
mkfifo "$work/pipe"
"$salon" --headless --script "$work/long.script" --settings "$work/s.txt" > "$work/pipe" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
exec 3< "$work/pipe"
IFS= read -r -t 30 first <&3 || { echo "no trace line within 30 s"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the first line came only when the program ended"; exit 1; }
[[ "$first" =~ ^\ *[0-9]+\.[0-9]{3}\ [A-Z]+\ +[^\ ] ]] || { echo "not a trace line: $first"; exit 1; }
echo "ok: $first"
