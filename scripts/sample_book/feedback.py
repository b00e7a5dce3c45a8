# The feedback sounds of the whole sample book, on the shared voices: exercise pages and game
# modules answer with the same right, wrong and praise, so a child learns one of each.
# All are samples at synth.RATE; synth.wav() makes them WAV bytes.
import math

import synth
from synth import NOTE, RATE, place


def right():
    """Two bright notes going up."""
    return place(synth.bell(NOTE["C6"], 0.3), 0.11, synth.bell(NOTE["G6"], 0.4))


def wrong():
    """A soft low buzz going down: not harsh, but clearly not the right sound."""
    s = []
    for i in range(int(0.45 * RATE)):
        t = i / RATE
        f = 220 - 90 * t
        env = min(1, t / 0.02) * math.exp(-3 * t)
        s.append(0.5 * env * (math.sin(2 * math.pi * f * t) + 0.4 * math.copysign(1, math.sin(2 * math.pi * f * t))))
    return s


def praise():
    """Three quick claps and a happy chord."""
    s = []
    for k in range(3):
        place(s, 0.14 * k, synth.clap(40 + k))
    for name in ("E5", "G5", "C6"):
        place(s, 0.45, synth.bell(NOTE[name], 0.8, decay=4.0))
    return s


def fanfare():
    """The end of an exercise game: a rising arpeggio and a held chord."""
    s = []
    for k, name in enumerate(("C5", "E5", "G5")):
        place(s, 0.13 * k, synth.piano(NOTE[name], 0.35))
    for name in ("C5", "E5", "G5", "C6"):
        place(s, 0.42, synth.piano(NOTE[name], 1.0))
    return s
