#!/usr/bin/env bash
# The program's own files: a script that is no regular file or is too big stops
# the run with exit status 2 (4 MB loads, a byte more does not); a stand-in size table like it gives one line and
# no stand-in sizes; an empty --settings path or number is refused. Nothing blocks.
#   bad_files.sh SALON
set -uo pipefail
salon=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# Where the default settings file would go.
export XDG_DATA_HOME="$work/data"

# A runaway read must not take the machine's memory: a cap on the address
# space, or on one allocation where the sanitizers need the address space.
if (ulimit -v 4194304 && "$salon" --help > /dev/null 2>&1); then
  ulimit -v 4194304
else
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=1024"
fi

printf 'wait 1\n' > ok.script
mkfifo fifo.script
mkdir folder.script
truncate -s 5M big.script
# 4 MB exactly: a wait, then one long comment.
{ printf 'wait 1\n#'; head -c $((4194304 - 9)) /dev/zero | tr '\0' x; printf '\n'; } > exact.script
{ cat exact.script; printf 'x'; } > over.script
mkdir zero fifo big
ln -s /dev/zero zero/picture-sizes.txt
mkfifo fifo/picture-sizes.txt
truncate -s 2M big/picture-sizes.txt

failed=0
# options <TAB> exit status <TAB> a line standard error must hold
while IFS=$'\t' read -r options want_status want_line; do
  [ -z "$options" ] && continue
  eval "args=($options)"
  timeout -k 5 30 "$salon" --headless --quiet "${args[@]}" > /dev/null 2> err
  status=$?
  if [ "$status" -ne "$want_status" ] || ! grep -q -F -x -- "$want_line" err; then
    echo "$options: exit status $status, wanted $want_status and: $want_line"
    echo "got: $(head -c 400 err | cat -v)"
    failed=1
  fi
done <<'CASES'
--script /dev/zero --settings s.txt	2	salon: cannot read script /dev/zero: not a regular file
--script fifo.script --settings s.txt	2	salon: cannot read script fifo.script: not a regular file
--script folder.script --settings s.txt	2	salon: cannot read script folder.script: not a regular file
--script big.script --settings s.txt	2	salon: script big.script is over 4194304 bytes
--script over.script --settings s.txt	2	salon: script over.script is over 4194304 bytes
--script exact.script	0	salon: settings are kept in memory only (no --settings PATH); nothing is saved
--script missing.script --settings s.txt	2	salon: cannot read script missing.script: No such file or directory
--script ok.script --settings ''	2	salon: --settings needs a path, got an empty one
--monkey 5 --seed ''	2	salon: --seed takes a whole number
--monkey '' --seed 1	2	salon: --monkey takes a number of events
--resources zero --script ok.script --settings s.txt	0	salon: zero/picture-sizes.txt: not a regular file; no stand-in sizes
--resources fifo --script ok.script --settings s.txt	0	salon: fifo/picture-sizes.txt: not a regular file; no stand-in sizes
--resources big --script ok.script --settings s.txt	0	salon: big/picture-sizes.txt: over 1048576 bytes; no stand-in sizes
CASES
if [ -e "$XDG_DATA_HOME" ]; then
  echo "the default settings file was written"
  failed=1
fi
[ "$failed" -eq 0 ] && echo ok
exit "$failed"
