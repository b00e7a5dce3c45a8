#!/usr/bin/env python3
"""The game modules' sounds, on the book's shared voices (synth.py): right, wrong and praise are
the exercises' own (feedback.py), so a child hears one "right" across the book; question, answer,
win, end and the background music (run_music, bug_music, fire_music) only games have. Every sound is a pure
function of its name, so writing it again gives the same file.

    python3 sounds.py OUTDIR [NAME ...]    writes OUTDIR/NAME.wav (all sounds without a NAME)
    python3 sounds.py --list               prints the names, with how long each one lasts

From Python: `import sounds; sounds.write("right", "book/game/x/sounds/right.wav")`.

Pitched instruments take a note: "piano_c4", "xylophone_g5", "bell_gs4" (a note of synth.NOTE,
"s" for sharp); the unpitched ones ("snare", "bass_drum", "wood_block", ...) have none.
"""
import os
import sys

import feedback
import synth
from synth import NOTE, RATE, place


def sequence(notes, voice, gap):
    """Notes one after another, `gap` seconds apart, each `voice(hz)`."""
    s = []
    for k, name in enumerate(notes):
        place(s, k * gap, voice(NOTE[name]))
    return s


def fade_out(s, seconds):
    n = min(len(s), int(seconds * RATE))
    for i in range(n):
        s[len(s) - 1 - i] *= i / n
    return s


# --- game feedback -------------------------------------------------------------------------------

def answer():
    # The answer shown: two soft notes, a fourth apart.
    return sequence(["G5", "C6"], lambda hz: synth.piano(hz, 0.4), 0.14)


def question():
    # A question begins: a "ding-dong" going up, then asking.
    return sequence(["G5", "E5", "G5", "D6"], lambda hz: synth.bell(hz, 0.35), 0.16)


def win():
    # A short fanfare: three quick notes and a held chord.
    s = sequence(["G4", "C5", "E5"], lambda hz: synth.brass(hz, 0.14), 0.12)
    for name in ("C5", "E5", "G5", "C6"):
        place(s, 0.36, synth.brass(NOTE[name], 0.9))
    return s


def end():
    # The last right answer of a search: a longer rising run.
    return sequence(["C5", "D5", "E5", "G5", "C6"], lambda hz: synth.xylophone(hz, 0.4), 0.09)


# --- background music ----------------------------------------------------------------------
# Loops of exactly four seconds (eight beats at 120 a minute): a game plays them again from the
# start at their end, so that each note that rings past the end is cut there.

def loop(melody, voice, beat_voice):
    n = int(4.0 * RATE)
    s = [0.0] * n
    for k, name in enumerate(melody):
        if name:
            place(s, k * 0.25, voice(NOTE[name]))
    for k in range(8):
        place(s, k * 0.5, [0.6 * v for v in beat_voice()])
    return fade_out(s[:n], 0.01)


def run_music():
    # A running tune: xylophone eighths over a drum on every beat.
    return loop(["C5", "E5", "G5", "E5", "C5", "E5", "G5", "C6",
                 "B4", "D5", "G5", "D5", "B4", "D5", "G5", "B5"],
                lambda hz: synth.xylophone(hz, 0.3), synth.bass_drum)


def bug_music():
    # A sneaking tune for the insects: staccato bells over a wood block.
    return loop(["A4", None, "C5", "A4", "E5", None, "D5", "C5",
                 "A4", None, "C5", "A4", "B4", None, "G#4", None],
                lambda hz: synth.bell(hz, 0.22), synth.wood_block)


def fire_music():
    # A brisk march for the fire fighters: brass calls over a snare, soft enough to play under
    # the feedback.
    s = loop(["G4", "C5", "E5", "C5", "G4", "C5", "E5", "G5",
              "F5", "D5", "B4", "D5", "G4", "B4", "D5", "G5"],
             lambda hz: synth.brass(hz, 0.2), synth.snare)
    return [0.35 * v for v in s]


FEEDBACK = {
    "right": feedback.right,
    "wrong": feedback.wrong,
    "praise": feedback.praise,
    "answer": answer,
    "question": question,
    "win": win,
    "end": end,
    "run_music": run_music,
    "bug_music": bug_music,
    "fire_music": fire_music,
}
PITCHED = {"piano": synth.piano, "xylophone": synth.xylophone, "recorder": synth.recorder,
           "bell": synth.bell, "brass": synth.brass}
UNPITCHED = {name: getattr(synth, name) for name in (
    "snare", "bass_drum", "tom", "triangle", "school_bell", "wood_block", "tambourine", "castanets",
    "clap", "stamp", "pat", "snap")}
# The pitched instruments listed by --list and written without names: do re mi ... do.
SCALE = ["c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"]


def render(name):
    """The samples (floats, -1..1, at synth.RATE) of the sound `name`."""
    if name in FEEDBACK:
        return FEEDBACK[name]()
    if name in UNPITCHED:
        return UNPITCHED[name]()
    instrument, _, note = name.rpartition("_")
    hz = NOTE.get(note.upper().replace("S", "#"))
    if instrument in PITCHED and hz:
        return PITCHED[instrument](hz)
    raise ValueError(f"no sound called {name!r}")


def names():
    return (list(FEEDBACK) + list(UNPITCHED)
            + [f"{i}_{n}" for i in PITCHED for n in SCALE])


def write(name, path):
    """Writes the sound `name` as a 16-bit mono WAV file at `path`."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(synth.wav(render(name)))


def main(argv):
    if argv[1:] == ["--list"]:
        for n in names():
            print(f"{n}\t{len(render(n)) / RATE:.2f} s")
        return 0
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1]
    for n in argv[2:] or names():
        write(n, os.path.join(out, n + ".wav"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
