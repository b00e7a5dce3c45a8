#!/usr/bin/env python3
"""The sample book's sounds, synthesised: feedback (right, wrong, praise, win, ...), the games'
background music (run_music, bug_music) and short instrument notes. Every sound is a pure
function of its name, so writing it again gives the same file.

    python3 sounds.py OUTDIR [NAME ...]    writes OUTDIR/NAME.wav (all sounds without a NAME)
    python3 sounds.py --list               prints the names, with how long each one lasts

From Python: `import sounds; sounds.write("right", "book/page/x/sounds/right.wav")`.

Instrument names take a note: "piano_c4", "xylophone_g5", "recorder_a4" (a note name a to g, an
optional "s" for sharp, an octave); "drum", "triangle", "woodblock" and "tambourine" have none.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def note_hz(note):
    """'c4' -> 261.63; 'fs4' is F sharp."""
    steps = {"c": -9, "d": -7, "e": -5, "f": -4, "g": -2, "a": 0, "b": 2}
    name, rest = note[0], note[1:]
    semis = steps[name]
    if rest.startswith("s"):
        semis, rest = semis + 1, rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def samples(seconds):
    return [0.0] * int(seconds * RATE)


def add(buf, start, voice):
    """Mixes the list `voice` into `buf` from `start` seconds on."""
    at = int(start * RATE)
    for i, v in enumerate(voice):
        if at + i < len(buf):
            buf[at + i] += v


def env(t, attack, decay):
    """A struck envelope: a short linear attack, then an exponential decay (time constant)."""
    return (t / attack if t < attack else math.exp(-(t - attack) / decay))


def partials(hz, seconds, parts, attack=0.004, decay=0.3):
    """A struck tone: (ratio, gain, decay factor) partials, each decaying on its own."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        v = 0.0
        for ratio, gain, df in parts:
            v += gain * env(t, attack, decay * df) * math.sin(2 * math.pi * hz * ratio * t)
        out.append(v)
    return out


def fade_out(buf, seconds=0.02):
    n = min(len(buf), int(seconds * RATE))
    for i in range(n):
        buf[len(buf) - 1 - i] *= i / n
    return buf


# --- instruments -------------------------------------------------------------------------

def piano(hz, seconds=0.9):
    return fade_out(partials(hz, seconds, [(1, 0.6, 1), (2, 0.25, 0.6), (3, 0.12, 0.4),
                                           (4, 0.05, 0.3)], attack=0.003, decay=0.35))


def xylophone(hz, seconds=0.5):
    # Wooden bars: a bright fundamental and the bar's high, quickly fading partials.
    return fade_out(partials(hz, seconds, [(1, 0.7, 1), (3.93, 0.2, 0.25), (9.5, 0.06, 0.1)],
                             attack=0.001, decay=0.14))


def bell(hz, seconds=0.6):
    return fade_out(partials(hz, seconds, [(1, 0.5, 1), (2.76, 0.2, 0.5), (5.4, 0.1, 0.3)],
                             attack=0.002, decay=0.22))


def recorder(hz, seconds=0.8):
    # A breathy, nearly pure tone with a soft start, a little vibrato and a short release.
    rnd = random.Random(7)
    out = []
    n = int(seconds * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        a = min(1.0, t / 0.06) * min(1.0, (seconds - t) / 0.08)
        f = hz * (1 + 0.004 * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.3))
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) + 0.18 * math.sin(2 * phase) + 0.06 * math.sin(3 * phase)
        breath = (rnd.random() * 2 - 1) * 0.05 * (1.5 if t < 0.05 else 0.6)
        out.append(0.45 * a * (v + breath))
    return out


def drum(seconds=0.5):
    # A membrane: a sine falling from 160 to 60 Hz, with a burst of noise for the stick.
    rnd = random.Random(11)
    out = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = 60 + 100 * math.exp(-t / 0.04)
        phase += 2 * math.pi * f / RATE
        body = 0.9 * env(t, 0.002, 0.16) * math.sin(phase)
        stick = 0.35 * env(t, 0.001, 0.012) * (rnd.random() * 2 - 1)
        out.append(body + stick)
    return fade_out(out)


def triangle(seconds=1.2):
    # A steel triangle: high inharmonic partials ringing long.
    return fade_out(partials(1650, seconds, [(1, 0.3, 1), (2.43, 0.2, 0.8), (3.7, 0.14, 0.6),
                                             (5.1, 0.08, 0.4)], attack=0.001, decay=0.45))


def woodblock(seconds=0.25):
    return fade_out(partials(820, seconds, [(1, 0.7, 1), (2.6, 0.25, 0.5)], attack=0.0008,
                             decay=0.035))


def tambourine(seconds=0.5):
    # Jingles: bright noise in a few quick bursts.
    rnd = random.Random(13)
    out = []
    prev = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        a = sum(env(t - s, 0.002, 0.05) if t >= s else 0 for s in (0, 0.035, 0.07)) / 2
        noise = rnd.random() * 2 - 1
        hp = noise - prev  # a plain high-pass: the jingles are all treble
        prev = noise
        out.append(0.5 * a * hp)
    return fade_out(out)


# --- feedback ----------------------------------------------------------------------------

def sequence(notes, voice, gap, tail):
    """Notes one after another: `voice(hz)` for each, `gap` seconds apart."""
    buf = samples(gap * (len(notes) - 1) + tail)
    for k, n in enumerate(notes):
        hz = n if isinstance(n, float) else note_hz(n)
        add(buf, k * gap, voice(hz))
    return buf


def right():
    # A bright two-note chime going up.
    return sequence(["e6", "a6"], lambda hz: bell(hz, 0.3), 0.1, 0.32)


def wrong():
    # A low buzz, falling: two detuned square-ish tones.
    out = []
    seconds = 0.4
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = 150 - 40 * t / seconds
        a = min(1.0, t / 0.01) * min(1.0, (seconds - t) / 0.06)
        v = 0.0
        for detune in (1.0, 1.03):
            s = math.sin(2 * math.pi * f * detune * t)
            v += math.copysign(abs(s) ** 0.3, s)  # rounded square
        out.append(0.22 * a * v)
    return out


def praise():
    # A quick rising arpeggio.
    return sequence(["c5", "e5", "g5", "c6"], lambda hz: xylophone(hz, 0.35), 0.08, 0.4)


def answer():
    # The answer shown: two soft notes, a fourth apart.
    return sequence(["g5", "c6"], lambda hz: piano(hz, 0.4), 0.14, 0.45)


def question():
    # A question begins: a "ding-dong" going up, then asking.
    return sequence(["g5", "e5", "g5", "d6"], lambda hz: bell(hz, 0.35), 0.16, 0.4)


def win():
    # A short fanfare: three quick notes and a held chord.
    buf = samples(1.3)
    for k, n in enumerate(["g4", "c5", "e5"]):
        add(buf, k * 0.12, brass(note_hz(n), 0.14))
    for n in ["c5", "e5", "g5", "c6"]:
        add(buf, 0.36, brass(note_hz(n), 0.9))
    return buf


def brass(hz, seconds):
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        a = min(1.0, t / 0.02) * min(1.0, (seconds - t) / 0.08)
        v = sum(math.sin(2 * math.pi * hz * h * t) / h for h in range(1, 6))
        out.append(0.16 * a * v)
    return out


def end():
    # The last right answer of a search: a longer rising run.
    return sequence(["c5", "d5", "e5", "g5", "c6"], lambda hz: xylophone(hz, 0.4), 0.09, 0.5)


# --- background music ----------------------------------------------------------------------
# Loops of exactly four seconds (eight beats at 120 a minute): a game plays them again from the
# start at their end, so that each note that rings past the end is cut there.

def loop(melody, voice, beat_voice):
    buf = samples(4.0)
    for k, n in enumerate(melody):
        if n:
            add(buf, k * 0.25, voice(note_hz(n)))
    for k in range(8):
        add(buf, k * 0.5, [0.6 * v for v in beat_voice()])
    return fade_out(buf, 0.01)


def run_music():
    # A running tune: xylophone eighths over a drum on every beat.
    return loop(["c5", "e5", "g5", "e5", "c5", "e5", "g5", "c6",
                 "b4", "d5", "g5", "d5", "b4", "d5", "g5", "b5"],
                lambda hz: xylophone(hz, 0.3), lambda: drum(0.3))


def bug_music():
    # A sneaking tune for the insects: staccato bells over a woodblock.
    return loop(["a4", None, "c5", "a4", "e5", None, "d5", "c5",
                 "a4", None, "c5", "a4", "b4", None, "gs4", None],
                lambda hz: bell(hz, 0.22), lambda: woodblock(0.2))


FEEDBACK = {
    "right": right,
    "wrong": wrong,
    "praise": praise,
    "answer": answer,
    "question": question,
    "win": win,
    "end": end,
    "run_music": run_music,
    "bug_music": bug_music,
}
PITCHED = {"piano": piano, "xylophone": xylophone, "recorder": recorder, "bell": bell}
UNPITCHED = {"drum": drum, "triangle": triangle, "woodblock": woodblock,
             "tambourine": tambourine}
# The pitched instruments listed by --list and written without names: do re mi ... do.
SCALE = ["c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"]


def render(name):
    """The samples (floats, -1..1) of the sound `name`."""
    if name in FEEDBACK:
        return FEEDBACK[name]()
    if name in UNPITCHED:
        return UNPITCHED[name]()
    instrument, _, note = name.partition("_")
    if instrument in PITCHED and note:
        return PITCHED[instrument](note_hz(note))
    raise ValueError(f"no sound called {name!r}")


def names():
    return (list(FEEDBACK) + list(UNPITCHED)
            + [f"{i}_{n}" for i in PITCHED for n in SCALE])


def write(name, path):
    """Writes the sound `name` as a 16-bit mono WAV file at `path`."""
    buf = render(name)
    peak = max(1e-9, max(abs(v) for v in buf))
    gain = min(1.0, 0.9 / peak)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * gain * 32767))) for v in buf))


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
