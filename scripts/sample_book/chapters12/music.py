# The music of the 2-3 drawing pages: the pieces the children listen to while they draw, and the
# buttons that play them, written into the pages' own folders.
import os
import re

import synth

RATE = synth.RATE


def _mix(*tracks):
    out = []
    for at, track in tracks:
        synth.place(out, at, track, RATE)
    return out


def bright_piece():
    """A cheerful piece in C for 畫出音樂: a xylophone tune over a piano bass, twice (26 s)."""
    tune = [("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("F5", 1), ("D5", 1), ("G5", 2),
            ("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1), ("F5", 1), ("E5", 1), ("D5", 2),
            ("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("F5", 1), ("D5", 1), ("B4", 2),
            ("C5", 1), ("D5", 1), ("E5", 1), ("D5", 1), ("C5", 4)]
    beat = 0.4
    melody = synth.tune(tune * 2, beat, synth.xylophone, RATE)
    bass_notes = ["C4", "G3", "C4", "G3", "C4", "G3", "G3", "C4"] * 2
    bass = []
    for k, n in enumerate(bass_notes):
        for b in (0, 2):
            synth.place(bass, (4 * k + b) * beat, synth.piano(synth.NOTE[n], 0.7, RATE), RATE)
    bell = []
    for k in range(0, 64, 4):
        synth.place(bell, k * beat, synth.triangle(0.6, RATE), RATE)
    return _mix((0, melody), (0, [0.5 * v for v in bass]), (0, [0.25 * v for v in bell]))


def long_and_short():
    """For 節奏塗鴉: a recorder that holds long notes and plays quick short ones in turn, a wood
    block on every note, so that the lengths are easy to hear and to draw (16 s)."""
    bar_long = [("C5", 2), ("G4", 2)]
    bar_short = [("E4", 0.5), ("F4", 0.5), ("G4", 0.5), ("A4", 0.5), ("G4", 0.5), ("F4", 0.5), ("E4", 0.5), ("D4", 0.5)]
    tune = (bar_long + bar_short) * 3 + bar_long + [("C4", 4)]
    beat = 0.5
    melody = synth.tune(tune, beat, synth.recorder, RATE)
    at, knocks = 0.0, []
    for _, b in tune:
        synth.place(knocks, at * beat, synth.wood_block(RATE), RATE)
        at += b
    return _mix((0, melody), (0, [0.4 * v for v in knocks]))


def overture():
    """For the concert poster: a short brass fanfare that opens a concert (6 s)."""
    tune = [("C4", 0.5), ("E4", 0.5), ("G4", 0.5), ("C5", 1.5), ("G4", 0.5), ("C5", 2),
            ("E5", 1), ("D5", 0.5), ("C5", 0.5), ("G4", 1), ("C5", 3)]
    melody = synth.tune(tune, 0.5, synth.brass, RATE)
    drums = []
    for b in (0, 1.5, 3, 3.5, 5, 7, 9):
        synth.place(drums, b * 0.5, synth.snare(RATE), RATE)
    return _mix((0, melody), (0, [0.35 * v for v in drums]))


def _button_label(s, old, new):
    assert f">{old}</text>" in s or f">{new}</text>" in s, old
    return s.replace(f">{old}</text>", f">{new}</text>")


def _edit(book, rel, change, wavs):
    path = os.path.join(book, rel, "module.xml")
    with open(path, encoding="utf-8") as f:
        s = f.read()
    s = change(s)
    with open(path, "w", encoding="utf-8") as f:
        f.write(s)
    for name, data in wavs.items():
        with open(os.path.join(book, rel, "sounds", name), "wb") as f:
            f.write(data)


def write_all(book):
    # The button that plays a page's own sound says what it plays; 5-2-3-5's also gets a sound.
    _edit(book, "page/5-2-3-1", lambda s: _button_label(s, "朗讀", "聽一聽"), {})
    _edit(book, "page/5-2-3-3",
          lambda s: _button_label(s, "朗讀", "聽音樂").replace(">聽音樂，用顏色畫出你的感覺。<", ">按「聽音樂」，用顏色畫出你的感覺。<"),
          {"explain1.wav": synth.wav(bright_piece(), RATE)})

    # The poster page's button plays its explanation sound: the concert's opening fanfare.
    _edit(book, "page/5-2-3-5", lambda s: _button_label(s, "朗讀題目", "聽開場曲"),
          {"explain.wav": synth.wav(overture(), RATE)})

    music = long_and_short()
    frames = 2 + int(len(music) / RATE * 24 + 0.999)
    _edit(book, "page/5-2-3-4",
          lambda s: re.sub(r'<clip name="sound_bgm" length="\d+"><sound symbol="page_music" frames="2-\d+"/>',
                           f'<clip name="sound_bgm" length="{frames}"><sound symbol="page_music" frames="2-{frames}"/>', s),
          {"bgm.wav": synth.wav(music, RATE)})
