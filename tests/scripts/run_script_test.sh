#!/usr/bin/env bash
# Runs a headless script and checks that each line of the .expect file appears
# in the trace, in order (ignoring the time column).
#   run_script_test.sh SALON SCRIPT EXPECT [SCREENSHOT]
set -euo pipefail
salon=$1 script=$2 expect=$3 shot=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=(--headless --script "$script" --settings "$work/settings.txt")
[ -n "$shot" ] && args+=(--screenshot "$shot")
"$salon" "${args[@]}" > "$work/trace" 2> "$work/stderr" || { cat "$work/stderr"; exit 1; }
cut -c12- "$work/trace" > "$work/events"
line=0
while IFS= read -r want; do
  [ -z "$want" ] && continue
  found=$(tail -n +$((line + 1)) "$work/events" | grep -n -F -x -m1 -- "$want" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "missing (in order): $want"; echo "--- trace:"; cat "$work/trace"; exit 1
  fi
  line=$((line + found))
done < "$expect"
if [ -n "$shot" ]; then
  python3 - "$shot" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
w, h = struct.unpack('>II', data[16:24])
assert (w, h) == (768, 1024), (w, h)
pos, idat = 8, b''
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IDAT':
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw = zlib.decompress(idat)
assert len(set(raw[1:w * 4 * 50])) > 1 or len(set(raw)) > 8, 'blank screenshot'
print('screenshot ok', w, h)
PY
fi
echo "ok: $(wc -l < "$work/trace") trace lines"
