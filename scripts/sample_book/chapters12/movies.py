# The animation movies of chapters 1 and 2 (book/swf/...): the morning song, the school band
# of the sectioned page, and a child playing the recorder.
import art
import synth
from kit import escape, write_module

RATE = synth.RATE
# The morning song of section 1-1 (our own tune), in 4/4: four bars of two phrases.
MORNING = [("C4", 1), ("E4", 1), ("G4", 1), ("E4", 1), ("F4", 1), ("A4", 1), ("G4", 2),
           ("E4", 1), ("G4", 1), ("C5", 1), ("A4", 1), ("G4", 1), ("E4", 1), ("C4", 2)]


def movie(w, h, length, body, sounds=(), props="", comment=""):
    lib = "".join(f'\n    <sound id="{sid}" src="sounds/{f}"/>' for sid, f in sounds)
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n<module width="{w}" height="{h}" '
            f'fps="24" length="{length}">{props}\n  <library>{lib}\n  </library>\n  ' + "\n  ".join(body) + "\n</module>\n")


def caption(s, frames, y=532, w=800, size=34, color="#ffffff", name=None):
    n = f' name="{name}"' if name else ""
    return (f'<clip{n} frames="{frames}" x="0" y="{y}"><shape fill="#000000" alpha="0.35" rect="{w * 0.1} -6 {w * 0.8} {size * 1.5 + 14}" radius="14"/>'
            f'<text x="0" y="0" width="{w}" size="{size}" color="{color}" align="center" bold="true">{escape(s)}</text></clip>')


def floating_notes(start, end, xs, colors, y0=360, rise=220):
    out = []
    for k, (x, c) in enumerate(zip(xs, colors)):
        f0 = start + k * 10
        if f0 >= end:
            break
        out.append(f'<shape frames="{f0}-{end}" fill="{c}" x="{x}" y="{y0}" scale="1.4" d="{art.NOTE_D}" tween="linear">'
                   f'<key frame="{min(end, f0 + 40)}" y="{y0 - rise}" x="{x + 30}" alpha="0"/></shape>')
    return out


def sway(frames, period=24, angle=6):
    """Keys that rock a placed clip to and fro over the frame span."""
    a, b = frames
    keys, f, s = [], a, 1
    while f + period // 2 <= b:
        f += period // 2
        keys.append(f'<key frame="{f}" rotation="{angle * s}" tween="linear"/>')
        s = -s
    if keys:
        keys[-1] = keys[-1].replace(' tween="linear"', "")
    return "".join(keys)


def morning(book):
    """Sunrise over the school; three children sing the morning song, its words below."""
    L = 192
    body = ['<shape fill="#bfe6ff" rect="0 0 800 600"/>',
            '<shape fill="#ffe9c2" rect="0 0 800 600" alpha="1" tween="linear"><key frame="60" alpha="0"/></shape>',
            art.sun(640, 330, extra=' tween="linear"') .replace('tween="linear">', 'tween="linear"><key frame="72" y="120"/>', 1),
            art.cloud(90, 90, 1.1), art.cloud(420, 60, 0.8),
            art.hills(), art.school(40, 470, 0.9)]
    colors = ["#e8736c", "#4a90d9", "#6aab3c"]
    for k, (x, girl) in enumerate([(470, True), (580, False), (690, True)]):
        c = art.child(x, 505, colors[k], 1.1, girl=girl, mouth_open=True, extra=' tween="linear"')
        body.append(c.replace(' tween="linear">', ' tween="linear">' + sway((1, L), 24, 4), 1))
    body += floating_notes(30, L, [470, 580, 690, 520, 640, 480, 700, 560, 600, 660, 500, 620, 540, 680, 580, 470],
                           ["#e8736c", "#f0a030", "#4a90d9", "#9b6bc6"] * 4, 320, 200)
    body += [caption("早安歌", "1-24", 30, size=40, color="#c0533f").replace('alpha="0.35"', 'alpha="0"'),
             caption("早安!早安!太陽公公早安!", "25-96"), caption("早安!早安!老師同學早安!", "97-168"),
             caption("大家一起唱,天天好心情!", f"169-{L}")]
    body.append('<sound symbol="song" frames="1-192"/>')
    wavs = {"song.wav": synth.wav(synth.tune(MORNING, 0.5, rate=RATE), RATE)}
    xml = movie(800, 600, L, body, [("song", "song.wav")],
                comment="The morning song: the sun rises over the school while three children sing.")
    write_module(book, "swf/ch1morning", xml, wavs, hover=False)


def band(book):
    """The sectioned movie: the drum, the bells, then the whole school band, 4 s a section."""
    S = 96
    L = 3 * S
    body = ['<shape name="sky" fill="#dff1ff" rect="0 0 800 600"/>',
            '<shape name="ground" fill="#7cc46a" d="M0 470 Q400 420 800 470 L800 600 L0 600 Z"/>',
            art.school(440, 440, 0.7)]
    # Section 1: a drummer, sticks beating twice a second.
    drummer = art.child(200, 520, "#4a90d9", 1.2, mouth_open=True)
    body.append(drummer.replace("<clip", '<clip name="drummer"', 1))
    hits = "".join(f'<key frame="{f}" scaleY="0.72" tween="linear"/><key frame="{f + 6}" scaleY="0.8" tween="linear"/>'
                   for f in range(13, L - 12, 12)) + f'<key frame="{L}" scaleY="0.8"/>'
    body.append(f'<clip name="drum" x="200" y="470" scale="0.8" tween="linear">{art.drum(0, 0)}{hits}</clip>')
    # Section 2 on: a girl shakes the tambourine.
    girl = art.child(560, 540, "#e8736c", 1.1, girl=True, arms_up=True)
    body.append(f'<clip name="dancer" frames="{S + 1}-{L}" x="0" y="0" tween="linear">{girl}{sway((S + 1, L), 12, 3)}</clip>')
    body.append(f'<clip name="tambourine" frames="{S + 1}-{L}" x="610" y="380" scale="0.5" tween="linear">'
                f'{art.tambourine(0, 0)}{sway((S + 1, L), 12, 14)}</clip>')
    # Section 3: notes from everyone.
    body += floating_notes(2 * S + 1, L, [180, 260, 560, 620, 220, 600, 300, 520], ["#e8736c", "#f0a030", "#4a90d9", "#9b6bc6"] * 2, 380, 240)
    body += [caption("第一段:小鼓咚咚咚", f"1-{S}", 40), caption("第二段:鈴鼓鈴鈴鈴", f"{S + 1}-{2 * S}", 40),
             caption("第三段:大家一起來合奏", f"{2 * S + 1}-{L}", 40)]
    for f in range(1, S, 12):
        body.append(f'<sound symbol="sound_drum" frames="{f}-{f + 5}"/>')
    for f in range(S + 1, 2 * S, 12):
        body.append(f'<sound symbol="sound_jingle" frames="{f}-{f + 5}"/>')
    for f in range(2 * S + 1, L, 12):
        body.append(f'<sound symbol="sound_drum" frames="{f}-{f + 5}"/>')
        body.append(f'<sound symbol="sound_jingle" frames="{f + 6}-{f + 11}"/>')
    body += ['<label name="second" frame="97"/>', f'<dispatch frame="{S}" event="sectionEnd"/>']
    props = (f'\n  <prop name="startFrameAry" numbers="1 {S + 1} {2 * S + 1}"/>'
             f'\n  <prop name="endFrameAry" numbers="{S} {2 * S} {L}"/>')
    wavs = {"drum.wav": synth.wav(synth.snare(RATE), RATE), "jingle.wav": synth.wav(synth.tambourine(RATE), RATE)}
    xml = movie(800, 600, L, body, [("sound_drum", "drum.wav"), ("sound_jingle", "jingle.wav")], props,
                "The school band in three sections of four seconds: the drum, the tambourine, all together.")
    write_module(book, "swf/demo", xml, wavs, hover=False)


def recorder_player(book):
    """A child plays the recorder; notes float up and the fingers' holes light in turn."""
    L = 144
    body = ['<shape fill="#fff4d6" rect="0 0 640 480"/>', '<shape fill="#f6c682" rect="0 400 640 80"/>',
            art.staff(40, 40, 560, 16, "#c08026")]
    body.append(art.child(220, 392, "#6aab3c", 1.5, playing_recorder=True))
    tune = [("G4", 2), ("A4", 2), ("B4", 2), ("A4", 2), ("G4", 4)]
    ys = {"G4": 88, "A4": 80, "B4": 72}  # the second line, the space above it, the middle line
    f, x = 1, 140
    for name, beats in tune:
        body.append(f'<shape frames="{f}-" fill="#c0533f" x="{x}" y="{ys[name] - 30}" d="{art.NOTE_D}" alpha="0" tween="linear"><key frame="{f + 6}" alpha="1"/></shape>')
        f += beats * 6
        x += 90
    body += floating_notes(10, L, [360, 400, 380, 420, 370, 410, 390], ["#c0533f", "#f0a030", "#6aab3c"] * 3, 300, 160)
    body += [caption("吹直笛:Sol La Si La Sol", f"1-{L}", 420, 640, 28)]
    body.append(f'<sound symbol="tune" frames="1-{L}"/>')
    wavs = {"tune.wav": synth.wav(synth.tune(tune, 0.5, rate=RATE), RATE)}
    xml = movie(640, 480, L, body, [("tune", "tune.wav")], comment="A child plays Sol La Si La Sol on the recorder.")
    write_module(book, "swf/ch2recorder", xml, wavs, hover=False)


def drummer(book):
    """Three seconds of a snare drum played with two sticks, a stroke every quarter second."""
    L = 72
    body = ['<shape fill="#fff4d6" rect="0 0 640 400"/>', '<shape fill="#f6c682" rect="0 330 640 70"/>',
            art.drum(320, 260, 1.3, sticks=False)]
    for side, sx in ((-1, 250), (1, 390)):
        keys = "".join(f'<key frame="{f}" rotation="{-side * 25}" tween="linear"/><key frame="{f + 3}" rotation="0" tween="linear"/>'
                       for f in range(7 if side > 0 else 13, L - 6, 12))
        body.append(f'<shape fill="#8e6b3a" x="{sx}" y="150" d="M-6 -110 L6 -110 L4 40 L-4 40 Z" rotation="0" tween="linear">{keys}<key frame="{L}" rotation="0"/></shape>')
    for f in range(4, L - 4, 6):
        body.append(f'<text frames="{f}-{f + 4}" x="{200 + (f * 37) % 240}" y="40" width="80" size="36" color="#c0533f" align="center" bold="true">咚</text>')
        body.append(f'<sound symbol="hit" frames="{f}-{f + 4}"/>')
    body.append(caption("小鼓:咚咚咚咚,一拍打一下", f"1-{L}", 344, 640, 26))
    xml = movie(640, 400, L, body, [("hit", "hit.wav")], comment="Three seconds of snare drum strokes.")
    write_module(book, "swf/ch2drum", xml, {"hit.wav": synth.wav(synth.snare(RATE), RATE)}, hover=False)


def write_all(book):
    drummer(book)
    morning(book)
    band(book)
    recorder_player(book)
