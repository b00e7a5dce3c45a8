# The sounds of chapter 3 on top of the instrument voices of chapters 1 and 2: the feedback of
# the exercises (right, wrong, praise, the end of a game), the body percussion of 3-1 and the
# rhythm patterns and songs of the chapter. All mono WAV bytes at RATE.
import math
import random

import synth

RATE = 11025
NOTE = dict(synth.NOTE, C6=1046.5, E6=1318.5, G6=1568.0, A3=220.0, G3=196.0)


def _n(dur):
    return int(dur * RATE)


def wav(samples):
    return synth.wav(samples, RATE)


def place(track, at, sound):
    """Adds `sound` into `track` from `at` seconds, lengthening the track as needed."""
    i0 = _n(at)
    if len(track) < i0 + len(sound):
        track.extend([0.0] * (i0 + len(sound) - len(track)))
    for i, v in enumerate(sound):
        track[i0 + i] += v
    return track


def bell(freq, dur=0.45, decay=7.0):
    return [0.5 * math.exp(-decay * i / RATE) * (math.sin(2 * math.pi * freq * i / RATE)
            + 0.25 * math.sin(2 * math.pi * 2.01 * freq * i / RATE)) for i in range(_n(dur))]


def right():
    """Two bright notes going up."""
    return place(bell(NOTE["C6"], 0.3), 0.11, bell(NOTE["G6"], 0.4))


def wrong():
    """A soft low buzz going down: not harsh, but clearly not the right sound."""
    s = []
    for i in range(_n(0.45)):
        t = i / RATE
        f = 220 - 90 * t
        env = min(1, t / 0.02) * math.exp(-3 * t)
        s.append(0.5 * env * (math.sin(2 * math.pi * f * t) + 0.4 * math.copysign(1, math.sin(2 * math.pi * f * t))))
    return s


def clap(seed=11):
    rnd = random.Random(seed)
    s, prev = [], 0.0
    for i in range(_n(0.12)):
        t = i / RATE
        n = rnd.random() * 2 - 1
        hp = n - prev
        prev = n
        s.append(0.8 * math.exp(-38 * t) * hp * (1 if t > 0.004 or i % 40 < 20 else 0.5))
    return s


def stamp():
    """A foot on a wooden floor: a low thump with a little noise."""
    rnd = random.Random(21)
    return [0.9 * math.exp(-16 * i / RATE) * (math.sin(2 * math.pi * (70 + 40 * math.exp(-40 * i / RATE)) * i / RATE)
            + 0.15 * (rnd.random() - 0.5)) for i in range(_n(0.3))]


def pat():
    """Hands on the knees: a dull mid thud."""
    rnd = random.Random(31)
    s, lp = [], 0.0
    for i in range(_n(0.16)):
        lp += 0.2 * ((rnd.random() * 2 - 1) - lp)
        s.append(0.9 * math.exp(-30 * i / RATE) * (0.6 * lp * 3 + 0.4 * math.sin(2 * math.pi * 180 * i / RATE)))
    return s


def snap():
    return [0.9 * math.exp(-120 * i / RATE) * math.sin(2 * math.pi * 3100 * i / RATE) for i in range(_n(0.06))]


def pattern(hit, beats, beat=0.5, repeats=1):
    """A rhythm: beats is a list of lengths in beats (a negative length is a rest)."""
    s = []
    for _ in range(repeats):
        at = len(s) / RATE
        for b in beats:
            if b > 0:
                place(s, at, hit())
            at += abs(b) * beat
        s.extend([0.0] * max(0, _n(at) - len(s)))
    return s


def fanfare():
    """The end of a game: a rising arpeggio and a held chord."""
    s = []
    for k, name in enumerate(("C5", "E5", "G5")):
        place(s, 0.13 * k, synth.piano(NOTE[name], 0.35, RATE))
    for name in ("C5", "E5", "G5", "C6"):
        place(s, 0.42, synth.piano(NOTE[name], 1.0, RATE))
    return s


def praise():
    """The praise button: three quick claps and a happy chord."""
    s = []
    for k in range(3):
        place(s, 0.14 * k, clap(40 + k))
    for name in ("E5", "G5", "C6"):
        place(s, 0.45, bell(NOTE[name], 0.8, 4.0))
    return s


def song(melody, beat, voice=synth.xylophone, hits=None, hit=None):
    """A melody in the given voice; `hits` lists the beats (from 0) where `hit` sounds too."""
    s = synth.tune(melody, beat, voice, RATE)
    for b in hits or ():
        place(s, b * beat, hit())
    return s


# The clapping song of 3-1 (our own tune): two bars sung, then two claps, twice.
CLAP_SONG = [("C5", 1), ("C5", 1), ("G4", 1), ("A4", 1), ("G4", 1), (None, 1), (None, 2),
             ("E4", 1), ("F4", 1), ("G4", 1), ("E4", 1), ("C4", 1), (None, 1), (None, 2)]
CLAP_BEATS = [6, 7, 14, 15]
# The chain song of 3-3: each phrase begins on the note the last one ended on.
CHAIN_SONG = [("C4", 1), ("E4", 1), ("G4", 2), ("G4", 1), ("A4", 1), ("C5", 2),
              ("C5", 1), ("A4", 1), ("G4", 2), ("G4", 1), ("E4", 1), ("C4", 2)]
# The drummer's song of 3-4.
DRUM_SONG = [("G4", 1), ("G4", 1), ("E4", 1), ("C4", 1), ("D4", 1), ("E4", 1), ("C4", 2),
             ("G4", 1), ("A4", 1), ("G4", 1), ("E4", 1), ("D4", 1), ("D4", 1), ("C4", 2)]
