#!/usr/bin/env bash
# Settings and modes on the command line: a headless run without --settings
# keeps the settings in memory, says so in one line and never writes the
# player's own file; a save that still can't be made at exit (another program
# holds the lock for the whole run, a file that can't be read) names what is
# lost and exits 4; --script, --screenshot and --monkey need --headless.
#   settings_and_modes.sh SALON
set -uo pipefail
salon=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_DATA_HOME/salon" unreadable.txt
printf 'the player'"'"'s own settings\n' > "$XDG_DATA_HOME/salon/settings.txt"
player() { (cd "$XDG_DATA_HOME" && find . -printf '%p %s %T@\n' | sort && cat salon/settings.txt); }
before=$(player)
printf 'wait 1\n' > ok.script

failed=0
# command (the program is $salon) <TAB> exit status <TAB> a line standard error
# must hold, or nothing for an empty standard error
while IFS=$'\t' read -r command want_status want_line; do
  [ -z "$command" ] && continue
  eval "timeout -k 5 120 $command" > out 2> err
  status=$?
  if [ -n "$want_line" ]; then
    grep -q -F -x -- "$want_line" err && found=1 || found=0
  else
    [ ! -s err ] && found=1 || found=0
  fi
  if [ "$status" -ne "$want_status" ] || [ "$found" -ne 1 ]; then
    echo "$command: exit status $status, wanted $want_status and: ${want_line:-no standard error}"
    echo "got: $(head -c 600 err | cat -v)"
    failed=1
  fi
done <<'CASES'
$salon --script ok.script	2	salon: --script needs --headless
$salon --screenshot shot.png	2	salon: --screenshot needs --headless
$salon --monkey 5	2	salon: --monkey needs --headless
$salon --headless --script ok.script	0	salon: settings are kept in memory only (no --settings PATH); nothing is saved
$salon --headless --monkey 3000 --seed 1 --quiet	0	salon: settings are kept in memory only (no --settings PATH); nothing is saved
$salon --headless --script ok.script --settings given.txt	0	
flock -o held.txt.lock $salon --headless --script ok.script --settings held.txt	4	salon: settings not saved to held.txt (another program holds held.txt.lock); lost: Ad_Gravity_Bottom = true, IsFirstTime = true, Scale_Ratio = 1, levelNoSeq = 1
$salon --headless --script ok.script --settings unreadable.txt	4	salon: settings not saved to unreadable.txt (it cannot be read: not a regular file; left as it is); lost: Ad_Gravity_Bottom = true, IsFirstTime = true, Scale_Ratio = 1, levelNoSeq = 1
CASES
if [ "$(player)" != "$before" ]; then
  echo "the player's own settings were touched"
  failed=1
fi
if ! head -n1 given.txt | grep -q -x 'salon-settings 1'; then
  echo "--settings given.txt was not saved"
  failed=1
fi
[ "$failed" -eq 0 ] && echo ok
exit "$failed"
