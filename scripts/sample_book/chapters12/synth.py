# Small synthesised sounds of chapters 1 and 2: instrument notes, effects and tunes, as mono
# 16-bit WAV bytes. Short on purpose: the book ships them.
import io
import math
import random
import struct
import wave

RATE = 22050
NOTE = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.0, "A4": 440.0,
        "B4": 493.88, "C5": 523.25, "D5": 587.33, "E5": 659.25, "F5": 698.46, "G5": 783.99}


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


def castanets(rate=RATE):
    one = _noise_hit(0.06, 60, 2600, 0.5, 7, rate)
    gap = [0.0] * _n(0.07, rate)
    return one + gap + one


def wood_block(rate=RATE):
    return [0.8 * math.exp(-28 * i / rate) * (math.sin(2 * math.pi * 880 * i / rate)
            + 0.4 * math.sin(2 * math.pi * 1320 * i / rate)) for i in range(_n(0.3, rate))]


def click(rate=RATE, high=False):
    f = 2400 if high else 1600
    return [0.8 * math.exp(-90 * i / rate) * math.sin(2 * math.pi * f * i / rate) for i in range(_n(0.08, rate))]


def chime(rate=RATE):
    """The explanation cue: three soft bell notes going up."""
    s = [0.0] * _n(1.2, rate)
    for k, f in enumerate((NOTE["C5"], NOTE["E5"], NOTE["G5"])):
        at = _n(0.22 * k, rate)
        for i in range(_n(0.75, rate)):
            if at + i < len(s):
                s[at + i] += 0.35 * math.exp(-5 * i / rate) * math.sin(2 * math.pi * f * i / rate)
    return s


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


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


# The morning song of section 1-1 (our own tune), in 4/4: four bars of two phrases.
MORNING = [("C4", 1), ("E4", 1), ("G4", 1), ("E4", 1), ("F4", 1), ("A4", 1), ("G4", 2),
           ("E4", 1), ("G4", 1), ("C5", 1), ("A4", 1), ("G4", 1), ("E4", 1), ("C4", 2)]
