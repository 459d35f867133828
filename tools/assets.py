#!/usr/bin/env python3
"""Stand-in assets for the desktop program.

  assets.py names [--root DIR]
      Lists every picture, particle file, sound and skeleton file that the
      game's classes name (printf-style patterns shown as they stand).
  assets.py check [--root DIR]
      Fails, listing them, when a name used by the game has no stand-in:
      pictures need a line in assets/picture-sizes.txt, particle files a file
      in assets/particles, sounds a line in assets/sounds.txt, skeleton files
      a file in assets/ (and the atlas page a picture size).
  assets.py sounds --out DIR [--espeak PROGRAM]
      Writes DIR/<stem>.wav for every line of assets/sounds.txt: voice lines
      spoken by espeak-ng (skipped without it), tones for everything else.
  assets.py brush --out FILE
      Writes the colouring book's brush picture: a white disc with a soft edge.
"""
import argparse
import math
import os
import plistlib
import random
import re
import shutil
import struct
import subprocess
import sys
import wave
import zlib

PICTURE_EXT = ('.png', '.jpg', '.jpeg')
PARTICLE_EXT = ('.plist',)
SOUND_EXT = ('.mp3', '.m4a', '.wav', '.ogg')
SKELETON_EXT = ('.json', '.atlas')
STYLES = ('box', 'plain', 'frame', 'veil', 'dot', 'shade', 'clear')
RATE = 22050


# ---- reading the game's sources ----

def literals(text):
    """String literals of C++ source text, comments skipped, with line numbers."""
    out = []
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
            i += 1
        elif text.startswith('//', i):
            end = text.find('\n', i)
            i = n if end < 0 else end
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            line += text.count('\n', i, end)
            i = end
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            i = j + 1
        elif c == '"':
            j, buf = i + 1, []
            while j < n and text[j] != '"' and text[j] != '\n':
                if text[j] == '\\' and j + 1 < n:
                    buf.append(text[j + 1])
                    j += 2
                else:
                    buf.append(text[j])
                    j += 1
            out.append((''.join(buf), line))
            i = j + 1
        else:
            i += 1
    return out


def kind_of(name):
    low = name.lower()
    for kind, exts in (('picture', PICTURE_EXT), ('particle', PARTICLE_EXT), ('sound', SOUND_EXT),
                       ('skeleton', SKELETON_EXT)):
        if low.endswith(exts):
            return kind
    return None


def game_names(root):
    """{kind: {name: [where, ...]}} for every asset name in Classes/*.cpp."""
    found = {}
    folder = os.path.join(root, 'Classes')
    for file in sorted(os.listdir(folder)):
        if not file.endswith('.cpp'):
            continue
        with open(os.path.join(folder, file), encoding='utf-8', errors='replace') as f:
            text = f.read()
        for value, line in literals(text):
            kind = kind_of(value)
            # Pieces of names joined at run time (".png", "_left.png") can't be checked.
            if not kind or value[0] in '_-.':
                continue
            found.setdefault(kind, {}).setdefault(value, []).append('%s:%d' % (file, line))
    return found


def pattern_regex(name):
    """Regex for a printf-style name, or None when it has no conversion."""
    if '%' not in name:
        return None
    out, i = [], 0
    while i < len(name):
        m = re.match(r'%(-?0?\d*)([diuxs%])', name[i:])
        if m:
            conv = m.group(2)
            out.append('%' if conv == '%' else r'\d+' if conv in 'diu' else r'[0-9a-f]+' if conv == 'x' else '.+')
            i += m.end()
        else:
            out.append(re.escape(name[i]))
            i += 1
    return re.compile('^' + ''.join(out) + '$')


# ---- the stand-in set ----

def parse_size_line(line):
    """(name, width, height, style, colour) of a picture-sizes.txt line, or None."""
    words = list(re.finditer(r'\S+', line))
    if len(words) < 3 or not all(re.fullmatch(r'\d{1,5}', w.group()) for w in words[:2]):
        return None
    style, colour, k = 'box', None, 2
    while k < len(words) and (words[k].group() in STYLES or words[k].group().startswith('#')):
        word = words[k].group()
        if word in STYLES:
            style = word
        elif re.fullmatch(r'#[0-9a-fA-F]{6}', word):
            colour = word
        else:
            return None
        k += 1
    if k == len(words):
        return None
    # The name is the rest of the line as written (names may hold spaces).
    return line[words[k].start():].strip(), int(words[0].group()), int(words[1].group()), style, colour


def read_sizes(root):
    sizes, errors = {}, []
    path = os.path.join(root, 'assets', 'picture-sizes.txt')
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            entry = parse_size_line(line)
            if not entry or entry[1] <= 0 or entry[2] <= 0:
                errors.append('picture-sizes.txt:%d: bad line: %s' % (number, line.strip()))
            elif entry[0] in sizes:
                errors.append('picture-sizes.txt:%d: %s listed twice' % (number, entry[0]))
            else:
                sizes[entry[0]] = entry
    return sizes, errors


def read_sounds(root):
    """[(kind, name)] of assets/sounds.txt: "KIND NAME", the name to the end of the line."""
    sounds = []
    with open(os.path.join(root, 'assets', 'sounds.txt'), encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            kind, _, name = line.partition(' ')
            sounds.append((kind, name))
    return sounds


def check_particle(path):
    """Problems of a particle property list, as the engine reads it."""
    try:
        with open(path, 'rb') as f:
            d = plistlib.load(f)
    except Exception as e:  # noqa: BLE001 - any parse failure is the finding
        return ['%s: not a property list (%s)' % (path, e)]
    problems = []
    if not isinstance(d, dict):
        return ['%s: no dictionary' % path]
    for key in ('maxParticles', 'particleLifespan', 'duration', 'startParticleSize'):
        if key not in d:
            problems.append('%s: no %s' % (path, key))
    if d.get('maxParticles', 0) <= 0 or d.get('maxParticles', 0) > 2000:
        problems.append('%s: maxParticles should be 1..2000' % path)
    if d.get('particleLifespan', 0) <= 0:
        problems.append('%s: particleLifespan should be positive' % path)
    return problems


def atlas_pages(path):
    pages, blank = [], True
    with open(path, encoding='utf-8') as f:
        for line in f:
            text = line.strip()
            if not text:
                blank = True
                continue
            if blank and ':' not in text:
                pages.append(text)
            blank = False
    return pages


def check(root):
    names = game_names(root)
    sizes, problems = read_sizes(root)
    assets = os.path.join(root, 'assets')
    files = set(os.listdir(assets))
    particle_dir = os.path.join(assets, 'particles')
    particles = set(os.listdir(particle_dir)) if os.path.isdir(particle_dir) else set()
    sounds = {name for _, name in read_sounds(root)}
    known = {'picture': set(sizes) | {f for f in files if kind_of(f) == 'picture'},
             'particle': particles, 'sound': sounds, 'skeleton': files}

    for kind in ('picture', 'particle', 'sound', 'skeleton'):
        for name, where in sorted(names.get(kind, {}).items()):
            rx = pattern_regex(name)
            ok = any(rx.match(k) for k in known[kind]) if rx else name in known[kind]
            if not ok:
                problems.append('no stand-in %s: %s (%s)' % (kind, name, ', '.join(where)))
    for name in sorted(particles):
        problems += check_particle(os.path.join(particle_dir, name))
    for name in names.get('skeleton', {}):
        if name.endswith('.atlas') and name in files:
            for page in atlas_pages(os.path.join(assets, name)):
                if page not in known['picture']:
                    problems.append('no stand-in picture: %s (page of %s)' % (page, name))
    for kind, name in read_sounds(root):
        if kind not in SYNTHS and kind != 'voice':
            problems.append('sounds.txt: unknown kind %s for %s' % (kind, name))
    for p in problems:
        print(p)
    counted = sum(len(v) for v in names.values())
    print('%d names checked, %d problems' % (counted, len(problems)))
    return 1 if problems else 0


# ---- sounds ----

def envelope(i, n, attack=0.01, release=0.05):
    t, total = i / RATE, n / RATE
    return min(1.0, t / attack if attack else 1.0, (total - t) / release if release else 1.0)


def tone(freqs, seconds, volume=0.5, shape='sine', release=0.05):
    """Notes one after another: freqs is a list of (Hz, share of the length)."""
    out = []
    for freq, share in freqs:
        n = int(RATE * seconds * share)
        for i in range(n):
            x = 2 * math.pi * freq * i / RATE
            v = math.sin(x) if shape == 'sine' else (1.0 if math.sin(x) >= 0 else -1.0) * 0.5
            out.append(v * volume * max(0.0, envelope(i, n, 0.005, release)))
    return out


def noise(seconds, volume=0.3, smooth=0.0, wobble=0.0, seed=1):
    rng = random.Random(seed)
    n, last, out = int(RATE * seconds), 0.0, []
    for i in range(n):
        v = rng.uniform(-1, 1)
        last = last * smooth + v * (1 - smooth)
        w = 1 + wobble * math.sin(2 * math.pi * 4 * i / RATE)
        out.append(last * volume * w * max(0.0, envelope(i, n, 0.02, 0.05)))
    return out


def hum(seconds, freq=110, volume=0.3):
    n = int(RATE * seconds)
    return [volume * (0.6 * math.sin(2 * math.pi * freq * i / RATE) + 0.4 * math.sin(2 * math.pi * 2 * freq * i / RATE))
            * max(0.0, envelope(i, n, 0.02, 0.05)) for i in range(n)]


def melody(notes, beat, volume=0.25):
    out = []
    for note in notes:
        out += tone([(440 * 2 ** ((note - 69) / 12), 1)], beat, volume, release=beat * 0.6)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


SYNTHS = {
    'click': lambda: tone([(1200, 1)], 0.05, 0.4),
    'button': lambda: tone([(660, 0.5), (990, 0.5)], 0.12, 0.4),
    'chime': lambda: tone([(880, 0.3), (1320, 0.7)], 0.45, 0.35, release=0.3),
    'sparkle': lambda: tone([(1568, 0.25), (2093, 0.25), (2637, 0.5)], 0.5, 0.25, release=0.3),
    'snip': lambda: noise(0.05, 0.6) + [0.0] * int(RATE * 0.06) + noise(0.05, 0.6, seed=2),
    'squish': lambda: tone([(220, 0.5), (140, 0.5)], 0.2, 0.5),
    'drop': lambda: tone([(900, 0.3), (600, 0.3), (400, 0.4)], 0.25, 0.4),
    'munch': lambda: sum((noise(0.07, 0.5, 0.5, seed=s) + [0.0] * int(RATE * 0.08) for s in range(4)), []),
    'water': lambda: noise(2.0, 0.25, 0.6, 0.3),
    'swish': lambda: noise(1.0, 0.2, 0.85, 0.8),
    'buzz': lambda: mix(hum(2.0, 120, 0.25), noise(2.0, 0.08, 0.3)),
    'music': lambda: melody([72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71], 0.3),
}


def write_wav(path, samples):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def spoken_text(name):
    stem = os.path.splitext(name)[0]
    stem = re.sub(r'^Phase\d_', '', stem)
    return stem.replace('_', ' ').strip()


def make_sounds(root, out, espeak):
    os.makedirs(out, exist_ok=True)
    espeak = espeak or shutil.which('espeak-ng')
    made = spoken = 0
    for kind, name in read_sounds(root):
        target = os.path.join(out, os.path.splitext(name)[0] + '.wav')
        if kind == 'voice':
            if not espeak:
                continue
            result = subprocess.run([espeak, '-s', '150', '-w', target, spoken_text(name)],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            if result.returncode != 0:
                print('espeak-ng failed for %s: %s' % (name, result.stderr.decode(errors='replace').strip()))
                continue
            spoken += 1
        elif kind in SYNTHS:
            write_wav(target, SYNTHS[kind]())
        else:
            print('unknown sound kind %s for %s' % (kind, name))
            continue
        made += 1
    print('stand-in sounds: %d written (%d spoken) in %s' % (made, spoken, out))
    return 0


# ---- pictures ----

def write_png(path, width, height, rgba_rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    raw = b''.join(b'\x00' + bytes(row) for row in rgba_rows)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def make_brush(path, size=100):
    rows = []
    r = size / 2
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x + 0.5 - r, y + 0.5 - r) / r
            a = 255 if d < 0.8 else max(0, int(255 * (1 - d) / 0.2))
            row += [255, 255, 255, a]
        rows.append(row)
    write_png(path, size, size, rows)
    return 0


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('command', choices=('names', 'check', 'sounds', 'brush'))
    parser.add_argument('--root', default=here)
    parser.add_argument('--out')
    parser.add_argument('--espeak')
    a = parser.parse_args()
    if a.command == 'names':
        for kind, names in sorted(game_names(a.root).items()):
            for name in sorted(names):
                print('%s\t%s' % (kind, name))
        return 0
    if a.command == 'check':
        return check(a.root)
    if not a.out:
        parser.error('%s needs --out' % a.command)
    if a.command == 'brush':
        return make_brush(a.out)
    return make_sounds(a.root, a.out, a.espeak)


if __name__ == '__main__':
    sys.exit(main())
