#!/usr/bin/env bash
# Bad script lines: each stops the run with exit status 2 and one message
# naming the line, the bad word shown as at most 40 printable characters.
#   bad_scripts.sh SALON
set -uo pipefail
salon=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
n=0
# printf format of the script <TAB> the message after "salon: FILE:"
while IFS=$'\t' read -r format want; do
  [ -z "$format" ] && continue
  n=$((n + 1))
  script="$work/$n.script"
  printf "$format" > "$script"
  timeout -k 5 30 "$salon" --headless --quiet --script "$script" --settings "$work/s.txt" \
    > /dev/null 2> "$work/err"
  status=$?
  if [ "$status" -ne 2 ] || ! grep -q -F -x -- "salon: $script:$want" "$work/err"; then
    echo "case $n ($format): exit status $status, wanted 2 and: $want"
    echo "got: $(cat -v "$work/err")"
    failed=1
  fi
done <<'CASES'
wait 1\nfly 3 4\n	2: unknown event 'fly'
tap 5 5\0junk\n	1: '5?junk' is not a number
tap 5 5x\n	1: '5x' is not a number
tap 1 nan\n	1: 'nan' is not a number
# a comment\n\ntap 1\n	3: tap takes 2 numbers, got 1
wait 0.5\ndrag 0 0 100 100 1 1e9\n	2: drag: value out of range
drag 0 0 100 100 1 -1\n	1: drag: value out of range
drag 0 0 100 100 0 1\n	1: drag: value out of range
wait 86401\n	1: wait: value out of range
\033[2J\033]0;x\007tap 1 2\n	1: unknown event '?[2J?]0;x?tap'
tap 1 2\ntap 3 4\nxxxxxxxxxxyyyyyyyyyyxxxxxxxxxxyyyyyyyyyyzzzzz 1\n	3: unknown event 'xxxxxxxxxxyyyyyyyyyyxxxxxxxxxxyyyyyyyyyy...'
wait 1\r\nwait 2\x01\n	2: '2?' is not a number
CASES
[ "$failed" -eq 0 ] && echo ok
exit "$failed"
