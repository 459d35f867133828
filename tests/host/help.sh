#!/usr/bin/env bash
# --help and -h print the usage on standard output, exactly as the README
# shows it, and exit 0.
#   help.sh SALON README
set -uo pipefail
salon=$1 readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for flag in --help -h; do
  "$salon" "$flag" > "$work/out" 2> "$work/err"
  status=$?
  if [ "$status" -ne 0 ] || [ -s "$work/err" ] || ! head -n1 "$work/out" | grep -q "^usage: salon "; then
    echo "$flag: exit status $status, stdout: $(cat "$work/out"), stderr: $(cat "$work/err")"
    failed=1
  fi
  while IFS= read -r line; do
    grep -q -F -x -- "    $line" "$readme" || { echo "$flag: not in the README: $line"; failed=1; }
  done < "$work/out"
done
[ "$failed" -eq 0 ] && echo ok
exit "$failed"
