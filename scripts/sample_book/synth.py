# The instrument voices of the whole sample book, shared by every generator: pitched and
# unpitched instruments, body percussion, the explanation cue, and the helpers that lay them
# into tunes and rhythms. Samples are floats in -1..1; wav() makes mono 16-bit WAV bytes.
# Short and at a low rate on purpose: the book ships them.
import io
import math
import random
import struct
import wave

RATE = 11025
NOTE = {"G3": 196.0, "A3": 220.0,
        "C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.0, "G#4": 415.3,
        "A4": 440.0, "B4": 493.88,
        "C5": 523.25, "D5": 587.33, "E5": 659.25, "F5": 698.46, "G5": 783.99, "B5": 987.77,
        "C6": 1046.5, "D6": 1174.66, "E6": 1318.5, "G6": 1568.0}


def wav(samples, rate=RATE):
    peak = max(1e-9, max(abs(v) for v in samples))
    gain = min(1.0, 0.9 / peak)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(v * gain * 32767)) for v in samples))
    return out.getvalue()


def _n(dur, rate=RATE):
    return int(dur * rate)


# --- instruments ---------------------------------------------------------------------------------

def recorder(freq, dur=0.6, rate=RATE):
    # A soft flute tone: a sine with a little second harmonic, breath noise and a gentle onset.
    rnd = random.Random(int(freq))
    s = []
    for i in range(_n(dur, rate)):
        t = i / rate
        env = min(1, t / 0.05) * min(1, (dur - t) / 0.08)
        vib = 1 + 0.004 * math.sin(2 * math.pi * 5 * t)
        v = math.sin(2 * math.pi * freq * vib * t) + 0.2 * math.sin(4 * math.pi * freq * t)
        s.append(0.5 * env * (v + 0.05 * (rnd.random() - 0.5)))
    return s


def xylophone(freq, dur=0.5, rate=RATE):
    return [0.6 * math.exp(-9 * (i / rate)) * (math.sin(2 * math.pi * freq * i / rate)
            + 0.3 * math.sin(2 * math.pi * freq * 3.9 * i / rate) * math.exp(-30 * i / rate))
            for i in range(_n(dur, rate))]


def piano(freq, dur=0.7, rate=RATE):
    return [0.5 * math.exp(-4 * (i / rate)) * sum(math.sin(2 * math.pi * freq * k * i / rate) / k
            for k in (1, 2, 3)) * min(1, i / 40) for i in range(_n(dur, rate))]


def bell(freq, dur=0.45, rate=RATE, decay=7.0):
    """A small bright bell: the feedback's voice."""
    return [0.5 * math.exp(-decay * i / rate) * (math.sin(2 * math.pi * freq * i / rate)
            + 0.25 * math.sin(2 * math.pi * 2.01 * freq * i / rate)) for i in range(_n(dur, rate))]


def brass(freq, dur=0.5, rate=RATE):
    """A horn-like tone: five harmonics, a quick onset and a short release, for fanfares."""
    s = []
    for i in range(_n(dur, rate)):
        t = i / rate
        a = min(1.0, t / 0.02) * min(1.0, (dur - t) / 0.08)
        s.append(0.16 * a * sum(math.sin(2 * math.pi * freq * h * t) / h for h in range(1, 6)))
    return s


def triangle(dur=0.9, rate=RATE):
    parts = ((1870, 1.0), (2610, 0.6), (3720, 0.4), (5140, 0.25))
    return [0.4 * math.exp(-3.5 * i / rate) * sum(a * math.sin(2 * math.pi * f * i / rate) for f, a in parts)
            for i in range(_n(dur, rate))]


def school_bell(dur=0.9, rate=RATE):
    parts = ((660, 1.0), (1320, 0.5), (1750, 0.35), (2470, 0.2))
    return [0.45 * math.exp(-3 * i / rate) * (0.7 + 0.3 * math.sin(2 * math.pi * 9 * i / rate))
            * sum(a * math.sin(2 * math.pi * f * i / rate) for f, a in parts) for i in range(_n(dur, rate))]


def _noise_hit(dur, decay, tone, tone_mix, seed, rate=RATE, jingles=0):
    rnd = random.Random(seed)
    s, lp = [], 0.0
    for i in range(_n(dur, rate)):
        t = i / rate
        n = rnd.random() * 2 - 1
        lp += 0.35 * (n - lp)
        v = (1 - tone_mix) * (n - lp if tone > 2000 else lp) + tone_mix * math.sin(2 * math.pi * tone * t)
        env = math.exp(-decay * t)
        if jingles:
            env *= 0.6 + 0.4 * abs(math.sin(2 * math.pi * jingles * t))
        s.append(0.8 * env * v)
    return s


def tambourine(rate=RATE):
    return _noise_hit(0.5, 8, 5200, 0.25, 3, rate, jingles=23)


def snare(rate=RATE):
    return _noise_hit(0.35, 14, 190, 0.45, 5, rate)


def bass_drum(rate=RATE):
    return [0.9 * math.exp(-9 * i / rate) * math.sin(2 * math.pi * (55 + 60 * math.exp(-30 * i / rate)) * i / rate)
            for i in range(_n(0.45, rate))]


def tom(rate=RATE):
    """A big low drum (the Chinese drum): the pitch falls a little after the hit."""
    return [0.9 * math.exp(-7 * i / rate) * math.sin(2 * math.pi * (110 + 30 * math.exp(-20 * i / rate)) * i / rate)
            for i in range(_n(0.6, rate))]


def castanets(rate=RATE):
    one = _noise_hit(0.06, 60, 2600, 0.5, 7, rate)
    gap = [0.0] * _n(0.07, rate)
    return one + gap + one


def wood_block(rate=RATE):
    return [0.8 * math.exp(-28 * i / rate) * (math.sin(2 * math.pi * 880 * i / rate)
            + 0.4 * math.sin(2 * math.pi * 1320 * i / rate)) for i in range(_n(0.3, rate))]


# --- body percussion -----------------------------------------------------------------------------

def clap(seed=11, rate=RATE):
    """Hands clapping; another seed gives another clap, so that a run of claps is not one copy."""
    rnd = random.Random(seed)
    s, prev = [], 0.0
    for i in range(_n(0.12, rate)):
        t = i / rate
        n = rnd.random() * 2 - 1
        hp = n - prev
        prev = n
        s.append(0.8 * math.exp(-38 * t) * hp * (1 if t > 0.004 or i % 40 < 20 else 0.5))
    return s


def stamp(rate=RATE):
    """A foot on a wooden floor: a low thump with a little noise."""
    rnd = random.Random(21)
    return [0.9 * math.exp(-16 * i / rate) * (math.sin(2 * math.pi * (70 + 40 * math.exp(-40 * i / rate)) * i / rate)
            + 0.15 * (rnd.random() - 0.5)) for i in range(_n(0.3, rate))]


def pat(rate=RATE):
    """Hands on the knees: a dull mid thud."""
    rnd = random.Random(31)
    s, lp = [], 0.0
    for i in range(_n(0.16, rate)):
        lp += 0.2 * ((rnd.random() * 2 - 1) - lp)
        s.append(0.9 * math.exp(-30 * i / rate) * (0.6 * lp * 3 + 0.4 * math.sin(2 * math.pi * 180 * i / rate)))
    return s


def snap(rate=RATE):
    return [0.9 * math.exp(-120 * i / rate) * math.sin(2 * math.pi * 3100 * i / rate) for i in range(_n(0.06, rate))]


# --- cues ----------------------------------------------------------------------------------------

def chime(rate=RATE):
    """The explanation cue: three soft bell notes going up."""
    s = [0.0] * _n(1.2, rate)
    for k, f in enumerate((NOTE["C5"], NOTE["E5"], NOTE["G5"])):
        at = _n(0.22 * k, rate)
        for i in range(_n(0.75, rate)):
            if at + i < len(s):
                s[at + i] += 0.35 * math.exp(-5 * i / rate) * math.sin(2 * math.pi * f * i / rate)
    return s


# --- laying sounds out ---------------------------------------------------------------------------

def place(track, at, sound, rate=RATE):
    """Adds `sound` into `track` from `at` seconds, lengthening the track as needed."""
    i0 = _n(at, rate)
    if len(track) < i0 + len(sound):
        track.extend([0.0] * (i0 + len(sound) - len(track)))
    for i, v in enumerate(sound):
        track[i0 + i] += v
    return track


def tune(notes, beat, voice=recorder, rate=RATE, gap=0.03):
    """A melody: (note name or None for a rest, beats) pairs, each note in the given voice."""
    s = []
    for name, beats in notes:
        dur = beats * beat
        if name is None:
            s += [0.0] * _n(dur, rate)
            continue
        body = voice(NOTE[name], dur - gap, rate) if voice is not triangle else voice(dur, rate)
        s += body + [0.0] * _n(gap, rate)
    return s


def pattern(hit, beats, beat=0.5, repeats=1, rate=RATE):
    """A rhythm: beats is a list of lengths in beats (a negative length is a rest)."""
    s = []
    for _ in range(repeats):
        at = len(s) / rate
        for b in beats:
            if b > 0:
                place(s, at, hit(), rate)
            at += abs(b) * beat
        s.extend([0.0] * max(0, _n(at, rate) - len(s)))
    return s


def song(melody, beat, voice=xylophone, hits=None, hit=None, rate=RATE):
    """A melody in the given voice; `hits` lists the beats (from 0) where `hit` sounds too."""
    s = tune(melody, beat, voice, rate)
    for b in hits or ():
        place(s, b * beat, hit(), rate)
    return s
