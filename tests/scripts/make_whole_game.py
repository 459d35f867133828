#!/usr/bin/env python3
"""Writes whole_game.script: the menus, the return key in each phase, a
surface recreation and the colouring book around the salon parts of
phase1.script, phase2.script and phase3.script (run it again when they change).

    python3 tests/scripts/make_whole_game.py
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

# Where each phase script's salon part starts (its first task's comment).
SALON_PARTS = [
    ("phase1.script", "# Shampoo: lather the foam spots until the foam is complete."),
    ("phase2.script", "# Ear tint: the brush onto the left ear, a colour from the strip."),
    ("phase3.script", "# Lens onto the left eye, lens 3, then a touch on the cat closes the picker."),
]

HEAD = """\
# The whole game in one run from a fresh install: splash, title, a language
# change, background and foreground, all three salon phases played to their
# finale with the return key pressed once in each, a surface recreation, the
# colouring book with a stroke and a sticker, and back to the title.
# Written by make_whole_game.py around the salon parts of phase1/2/3.script.
# Points are design-space points on the screen. The title and the phase
# selection are drawn at 0.9 of their height (layer y shows at 0.9 y + 51.2),
# the salon at 0.8 (layer y shows at 0.8 y + 102.4).
wait 2.2                # the splash gives way to the title
wait 3.2                # the title takes touches after 3 s
# Language: the picker opens 1 s after its button; French (index 1).
tap 68 908
wait 1.5
tap 380 717.2
wait 3.5                # the title again, in French
background
wait 1
foreground
wait 0.5
tap 385 460             # play
wait 4.5                # the phase selection takes touches after 2.6 s
# ===== Phase 1 =====
tap 204 677             # phase 1: a new salon 4 s later
wait 7.7                # and its 3 s start pause
back                    # the return key: the phase selection over the salon
wait 3.0
tap 204 677             # phase 1 again: back to the waiting salon
wait 7.4
"""

PHASE2 = """\
# ===== Phase 2 =====
wait 3.0
tap 565 676.7           # phase 2
wait 7.4
back
wait 3.0
tap 565 676.7
wait 7.4
"""

PHASE3 = """\
# ===== Phase 3 =====
surface 768 1024        # the drawing surface made again under the phase selection
wait 3.0
tap 198 317             # phase 3
wait 7.4
back
wait 3.0
tap 198 317
wait 7.4
"""

TAIL = """\
# ===== Colouring book =====
wait 3.0
tap 581 317             # the colouring book replaces the phase selection
wait 2
drag 150 500 600 800 60 1
wait 0.6
tap 460 151             # the sticker tab; its strip slides in
wait 1.2
tap 100 285             # sticker 1: it flies onto the page
wait 0.5
drag 378 719 500 600 10 0.3
wait 0.5
tap 700 950             # back button: the phase selection 0.5 s later
wait 3.0
back                    # the return key: the title
wait 3.5
background
wait 1
foreground
wait 1
# end
"""


def salon_part(name, start):
    lines = (HERE / name).read_text().splitlines()
    part = lines[lines.index(start):]
    while part and not part[-1].strip():
        part.pop()
    return "\n".join(part) + "\n"


def main():
    parts = [salon_part(name, start) for name, start in SALON_PARTS]
    text = HEAD + parts[0] + PHASE2 + parts[1] + PHASE3 + parts[2] + TAIL
    (HERE / "whole_game.script").write_text(text)


if __name__ == "__main__":
    main()
