# The photo pages of chapters 1 and 2, one for each edition of the photo viewer that the book
# did not yet show: instruments and school places drawn as photos, their sounds synthesised.
import art
import synth
from kit import (CHAPTERS, INK, MUTED, arrow_clip, darken, escape, header, hidden, instruction,
                 lighten, module, nav3, panel, speaker_clip, text, two_state_clip, write_module)

RATE = synth.RATE
PX, PY = 130, 148  # where photoFrame stands; a photo is 540 x 270 with its caption below


def photo_frame(photos, color):
    """photos: (background, drawing, caption, top clips) for each frame."""
    parts = []
    for k, (bg, drawing, caption, clips) in enumerate(photos, start=1):
        f = f'frames="{k}"'
        parts.append(f'<shape {f} fill="{bg}" rect="0 0 540 270" radius="12"/>')
        parts.append(f'<clip {f}>{drawing}</clip>')
        parts.append(f'<text {f} x="0" y="278" width="540" size="22" color="{darken(color, 0.3)}" align="center" bold="true">{escape(caption)}</text>')
        for c in clips:
            parts.append(c.replace("<clip", f"<clip {f}", 1))
    return f'<clip name="photoFrame" x="{PX}" y="{PY}" length="{len(photos)}">' + "".join(parts) + "<stop/></clip>"


def vocal(sound_id, frames=24, label=""):
    """A narration clip: its timeline carries the photo's sound; a speech bubble while it runs."""
    bubble = (f'<shape fill="#ffffff" stroke="#9a8f7a" strokeWidth="2" rect="0 0 120 44" radius="16"/>'
              f'<text x="0" y="10" width="120" size="18" color="{INK}" align="center">{escape(label)}</text>') if label else ""
    return (f'<clip name="mc_vocal" x="20" y="20" length="{frames}">{bubble}'
            f'<sound symbol="{sound_id}" frames="2-{frames}"/></clip>')


def wiggle(name="shine", x=270, y=135):
    """The photo's top clip, restarted at frame 2 on every showing: sparkles around the picture."""
    return (f'<clip name="{name}" x="{x}" y="{y}" length="24">'
            + "".join(f'<shape frames="{a}-{a + 7}" fill="#ffffff" alpha="0.85" d="M0 -10 L3 -3 L10 0 L3 3 L0 10 L-3 3 L-10 0 L-3 -3 Z" x="{dx}" y="{dy}"/>'
                      for a, dx, dy in ((2, -150, -80), (9, 150, -70), (16, 130, 80)))
            + '<stop frame="24"/></clip>')


def question_card(color):
    """A question card over the picture: listen and guess before turning to the answer."""
    return (f'<shape fill="{lighten(color, 0.6)}" stroke="{color}" strokeWidth="3" rect="6 6 528 258" radius="12"/>'
            f'<text x="0" y="70" width="540" size="96" color="{darken(color, 0.2)}" align="center" bold="true">?</text>'
            f'<text x="0" y="196" width="540" size="22" color="{darken(color, 0.3)}" align="center">聽完了嗎？按右邊的箭頭看答案</text>')


def answer_badge(color, answer, width=160):
    x = 270 - width // 2
    return (f'<shape fill="{color}" rect="{x} 222 {width} 42" radius="12"/>'
            f'<text x="{x}" y="226" width="{width}" size="22" color="#ffffff" align="center" bold="true">答案：{escape(answer)}</text>')


def quiz_photos(color, questions, badge_width=160):
    """questions: (drawing, answer, sound file) each. Every question takes two photos, the
    question card and then the answer, and both carry the question's sound, so the answer is
    seen only after the child has chosen to turn to it."""
    photos, sounds = [], []
    for n, (drawing, answer, wav) in enumerate(questions, 1):
        photos.append((soft(color), drawing + question_card(color), f"第 {n} 題", []))
        photos.append((soft(color), drawing + answer_badge(color, answer, badge_width), f"第 {n} 題的答案", [wiggle()]))
        sounds += [(f"image_sound_{2 * n - 1}", wav), (f"image_sound_{2 * n}", wav)]
    return photos, sounds


def overlay(length, body, bg="#1f2d4a"):
    """The page's overlay animation over the photo and its caption; it says "overAni" at its end."""
    return (f'<clip name="mc_ani" x="{PX}" y="{PY}" length="{length}"><shape fill="{bg}" rect="0 0 540 314" radius="12"/>'
            + body + f'<dispatch frame="{length}" event="overAni"/><stop frame="{length}"/></clip>')


def photo_page(book, rel, title, section, color, edition, photos, how, load, sounds, wavs,
               controls=(), overlay_clip="", comment=""):
    body = [header(title, section, color), panel(40, 114, 720, 404, color),
            instruction(how, 60, 120, 680, color, 17), photo_frame(photos, color),
            arrow_clip("btn_left", 60, 270, color, True), arrow_clip("btn_right", 696, 270, color, False)]
    body += list(controls)
    if overlay_clip:
        body.append(overlay_clip)
    body += [hidden("loadTxt", load), hidden("attributeTxt", "PhotoViewer")]
    body += nav3(color)
    xml = module(body, {"form": "C", "photoEdition": edition}, [("sound_explain", "explain.wav")] + sounds,
                 comment=comment)
    wavs = dict(wavs)
    wavs["explain.wav"] = synth.wav(synth.chime(RATE), RATE)
    write_module(book, rel, xml, wavs)


def w(samples):
    return synth.wav(samples, RATE)


INSTR = {
    "piano": (lambda: art.piano(270, 120, 1.0), "鋼琴", lambda: w(synth.piano(synth.NOTE["C4"], 0.8, RATE))),
    "xylophone": (lambda: art.xylophone(270, 130, 1.2), "木琴", lambda: w(synth.tune([("C5", 1), ("E5", 1), ("G5", 1)], 0.25, synth.xylophone, RATE))),
    "recorder": (lambda: art.recorder(270, 135, 1.2), "直笛", lambda: w(synth.recorder(synth.NOTE["G4"], 0.8, RATE))),
    "triangle": (lambda: art.triangle(270, 130, 1.0), "三角鐵", lambda: w(synth.triangle(0.9, RATE))),
    "tambourine": (lambda: art.tambourine(270, 135, 1.2), "鈴鼓", lambda: w(synth.tambourine(RATE))),
    "castanets": (lambda: art.castanets(270, 130, 1.3), "響板", lambda: w(synth.castanets(RATE))),
    "woodblock": (lambda: art.wood_block(260, 150, 1.3), "木魚", lambda: w(synth.wood_block(RATE))),
    "snare": (lambda: art.drum(270, 150, 1.0), "小鼓", lambda: w(synth.snare(RATE))),
    "bassdrum": (lambda: art.drum(270, 150, 1.3, color="#b5651d"), "大鼓", lambda: w(synth.bass_drum(RATE))),
    "bell": (lambda: art.hand_bell(270, 160, 1.2), "手搖鈴", lambda: w(synth.school_bell(0.9, RATE))),
}


def soft(color):
    return lighten(color, 0.85)


def write_all(book):
    red, orange = CHAPTERS[0][1], CHAPTERS[1][1]
    sec11, sec12 = "1-1  早安歌", "1-2  我們的學校"
    sec21, sec22 = "2-1  認識直笛", "2-2  打擊樂器"

    # 1-1 activity 5, the sound-button edition: hear a sound, guess, and the card lifts.
    quiz = ["piano", "xylophone", "recorder", "triangle"]
    shown, sounds = quiz_photos(red, [(INSTR[k][0](), INSTR[k][1], f"quiz{n}.wav") for n, k in enumerate(quiz, 1)])
    photo_page(book, "page/5-1-1-5", "活動五  聽聲音猜樂器", sec11, red, "soundButton", shown,
               "按喇叭聽一聽，猜猜是什麼樂器？猜好了，按右邊的箭頭看答案，再按一次換下一題。", "content5",
               sounds, {f"quiz{n}.wav": INSTR[k][2]() for n, k in enumerate(quiz, 1)},
               [speaker_clip("btn_sound", 360, 462, red)],
               comment="A photo page of the sound-button edition: a four-question listening quiz.")

    # 1-2 activity 1, plain with fixed arrows on overlay pages: a walk round the school.
    bgm = w(synth.tune([("C5", 1), ("G4", 1), ("E4", 1), ("G4", 1), ("C5", 2), (None, 2)], 0.3, synth.xylophone, RATE))
    places = [
        ("#dff1ff", art.school(90, 250, 0.62), "校門口:早安,我們的學校!"),
        ("#fff4d6", art.piano(180, 150, 0.9) + art.xylophone(400, 190, 0.8) + art.staff(300, 40, 200, 12), "音樂教室:鋼琴和木琴"),
        ("#e3f5d8", '<shape fill="#c0533f" rect="40 200 460 50" radius="25"/><shape fill="none" stroke="#ffffff" strokeWidth="3" rect="60 210 420 30" radius="15"/>'
         + art.child(170, 200, "#4a90d9", 0.9, arms_up=True) + art.child(330, 200, "#e8736c", 0.9, girl=True, arms_up=True), "操場:一起做早操"),
        ("#f3e5f5", '<shape fill="#8e44ad" rect="40 180 460 30"/><shape fill="#c39bd3" d="M20 20 L80 20 L80 180 L20 180 Z M460 20 L520 20 L520 180 L460 180 Z"/>'
         + art.child(200, 180, "#f0a030", 0.9, mouth_open=True) + art.child(270, 180, "#6aab3c", 0.9, girl=True, mouth_open=True)
         + art.child(340, 180, "#4a90d9", 0.9, mouth_open=True), "禮堂:合唱團練唱"),
    ]
    walk = (art.cloud(60, 60) + art.school(330, 270, 0.5) + '<shape fill="#7cc46a" rect="0 270 540 36"/>'
            + '<clip x="-60" y="0" tween="linear">' + art.child(0, 280, "#4a90d9", 0.8) + '<key frame="96" x="300"/></clip>'
            + '<text x="0" y="20" width="540" size="26" color="#c0533f" align="center" bold="true">上學去!</text>'
            + '<clip frames="97-120" x="410" y="80">' + art.hand_bell(0, 0, 0.5) + '</clip>'
            + '<text frames="97-120" x="0" y="60" width="540" size="24" color="#c0533f" align="center" bold="true">噹噹噹,上課囉!</text>')
    photo_page(book, "page/5-1-2-1", "活動一  校園巡禮", sec12, red, "plainFixedOnOverlay",
               [(bg, d, cap, [wiggle()]) for bg, d, cap in places],
               "按箭頭參觀學校的地方;按「上學去」看動畫,看完再從校門口出發。", "content1",
               [("sound_bell", "bell.wav"), ("sound_tour", "tour.wav")],
               {"bell.wav": w(synth.school_bell(0.9, RATE)), "tour.wav": bgm},
               [two_state_clip("btn_ani", 560, 462, 140, 36, "上學去", red),
                '<clip name="bgm2" x="0" y="0" length="48"><sound symbol="sound_tour" frames="1-48"/></clip>'],
               overlay(120, walk.replace('<clip frames="97-120" x="410" y="80">', '<sound symbol="sound_bell" frames="97-120"/><clip frames="97-120" x="410" y="80">', 1), "#bfe6ff"),
               comment="A photo page of the plain edition with fixed arrows on overlay pages: a school tour.")

    # 1-2 activity 4, the plain edition: the music room, each instrument heard as it is shown.
    room = ["piano", "xylophone", "snare", "bell"]
    photo_page(book, "page/5-1-2-4", "活動四  音樂教室裡的樂器", sec12, red, "plain",
               [(soft(red), INSTR[k][0](), INSTR[k][1], [vocal(f"sound_{k}", 24, "聽我的聲音")]) for k in room],
               "按箭頭看音樂教室裡的樂器,每一種樂器都會發出自己的聲音。", "content4",
               [(f"sound_{k}", f"{k}.wav") for k in room], {f"{k}.wav": INSTR[k][2]() for k in room},
               comment="A photo page of the plain edition: instruments of the music room, each heard.")

    # 2-1 activity 2, arrows always shown: the recorder family, the bigger the lower.
    fam = [("高音直笛", 0.9, "C5"), ("中音直笛", 1.1, "F4"), ("次中音直笛", 1.3, "C4"), ("低音直笛", 1.45, "C4")]
    fam_wavs = {f"fam{n}.wav": w(synth.recorder(synth.NOTE[nt] / (2 if n == 4 else 1), 0.7, RATE)) for n, (_, _, nt) in enumerate(fam, 1)}
    photo_page(book, "page/5-2-1-2", "活動二  直笛家族", sec21, orange, "plainArrowsShown",
               [(soft(orange), art.recorder(270, 130, s * 0.8), cap, [vocal(f"sound_fam{n}", 24, "嘟——")])
                for n, (cap, s, _) in enumerate(fam, 1)],
               "直笛有大有小:越大的直笛,聲音越低。按箭頭聽聽四種直笛。", "content2",
               [(f"sound_fam{n}", f"fam{n}.wav") for n in range(1, 5)], fam_wavs,
               comment="A photo page of the plain edition with both arrows always shown: the recorder family.")

    # 2-1 activity 3, both arrows after the overlay: fingering of Sol, La, Si.
    fingers = [("Sol", 4, "G4"), ("La", 3, "A4"), ("Si", 2, "B4")]
    def fingering(closed):
        holes = "".join(f'<shape fill="{"#3b2a20" if k < closed - 1 else "#ffffff"}" stroke="#5b3d1e" strokeWidth="2" circle="270 {40 + k * 28} 10"/>'
                        for k in range(7))
        return ('<shape fill="#e8c48c" stroke="#a77b43" strokeWidth="2" rect="250 10 40 230" radius="14"/>'
                f'<shape fill="{"#3b2a20" if closed else "#ffffff"}" stroke="#e8c48c" strokeWidth="4" circle="330 40 10"/>'
                '<text x="346" y="30" width="120" size="14" color="#7a8793">背面的拇指孔</text>' + holes)
    anim = "".join(f'<clip frames="{1 + 36 * k}-{36 + 36 * k}">{fingering(c)}<text x="20" y="120" width="200" size="40" color="#ffd166" align="center" bold="true">{n}</text></clip>'
                   + f'<sound symbol="sound_{n}" frames="{1 + 36 * k}-{30 + 36 * k}"/>' for k, (n, c, _) in enumerate(fingers))
    photo_page(book, "page/5-2-1-3", "活動三  直笛的指法", sec21, orange, "plainBothAfterOverlay",
               [("#fff4d6", fingering(c), f"{n}:按住拇指孔和上面 {c - 1} 個孔" if c > 1 else n, [vocal(f"sound_{n}", 30, n)])
                for n, c, _ in fingers],
               "黑色的孔要用手指按住。按箭頭看 Sol、La、Si 的按法,再按「吹吹看」。", "content3",
               [(f"sound_{n}", f"{n}.wav") for n, _, _ in fingers],
               {f"{n}.wav": w(synth.recorder(synth.NOTE[nt], 1.0, RATE)) for n, _, nt in fingers},
               [two_state_clip("btn_ani", 560, 462, 140, 36, "吹吹看", orange)],
               overlay(108, anim), comment="A photo page of the plain edition with both arrows after the overlay: fingering.")

    # 2-1 activity 5, one photo with the overlay: how to hold the recorder.
    pose = (art.child(200, 258, "#6aab3c", 1.6, playing_recorder=True)
            + "".join(f'<shape fill="#ffffff" stroke="{orange}" strokeWidth="2" rect="330 {30 + k * 62} 190 46" radius="12"/>'
                      + text(t, 330, 42 + k * 62, 190, 18, INK, "center") for k, t in enumerate(["背挺直，站好", "左手在上，右手在下", "輕輕吹，像說「嘟」"])))
    # Breathe in (the balloon of air grows), then blow "doo" (notes come out of the recorder).
    breath = (art.child(150, 290, "#6aab3c", 1.5, playing_recorder=True)
              + '<shape fill="#ffffff" alpha="0.3" x="390" y="150" circle="0 0 70" scale="0.5" tween="linear">'
              + "".join(f'<key frame="{f}" scale="{v}" tween="linear"/>' for f, v in ((24, 1.1), (48, 0.5), (72, 1.1)))
              + '<key frame="96" scale="0.5"/></shape>'
              + "".join(f'<text frames="{1 + 24 * k}-{24 + 24 * k}" x="290" y="130" width="200" size="32" color="#ffffff" align="center" bold="true">{t}</text>'
                        for k, t in enumerate(["吸氣", "嘟——", "吸氣", "嘟——"]))
              + "".join(f'<shape frames="{f0}-{f0 + 20}" fill="#ffd166" x="200" y="240" d="{art.NOTE_D}" tween="linear"><key frame="{f0 + 20}" x="{260 + 20 * k}" y="{150 - 10 * k}" alpha="0"/></shape>'
                        for k, f0 in enumerate((26, 34, 68, 74))))
    photo_page(book, "page/5-2-1-5", "活動五  吹直笛的姿勢", sec21, orange, "plainFixedOnOverlayOnePhoto",
               [("#fff4d6", pose, "正確的姿勢", [wiggle("shine", 200, 130)])],
               "看看圖中小朋友的姿勢,再按「練呼吸」跟著吸氣、吹氣。", "content5",
               [("sound_doo", "doo.wav")], {"doo.wav": w(synth.recorder(synth.NOTE["G4"], 0.9, RATE))},
               [two_state_clip("btn_ani", 560, 462, 140, 36, "練呼吸", orange)],
               overlay(96, breath + '<sound symbol="sound_doo" frames="25-48"/><sound symbol="sound_doo" frames="73-96"/>'),
               comment="A photo page of the plain edition with fixed arrows on overlay pages and the one-photo rule.")

    # 2-2 activity 2, auto mode on overlay pages: each percussion instrument sounds as shown.
    perc = ["tambourine", "triangle", "castanets", "woodblock", "snare"]
    bounce = lambda k: "".join(f'<key frame="{f}" rotation="{8 if (f // 12 + k) % 2 else -8}" tween="linear"/>' for f in range(12, 96, 12)) + '<key frame="96" rotation="0"/>'
    # All five instruments of the album play in turn.
    ens = ("".join(f'<clip x="{70 + k * 100}" y="170" scale="0.38" tween="linear"><clip x="-270" y="-135">{INSTR[p][0]()}</clip>{bounce(k)}</clip>'
                   for k, p in enumerate(perc))
           + '<text x="0" y="30" width="540" size="28" color="#ffffff" align="center" bold="true">打擊樂器一起合奏</text>'
           + "".join(f'<sound symbol="image_sound_{1 + (k % 5)}" frames="{1 + 9 * k}-{8 + 9 * k}"/>' for k in range(10)))
    photo_page(book, "page/5-2-2-2", "活動二  打擊樂器相簿", sec22, orange, "autoOnOverlay",
               [(soft(orange), INSTR[k][0](), INSTR[k][1], [wiggle()]) for k in perc],
               "翻到一種打擊樂器,它就會自己發出聲音;按喇叭再聽,按「合奏」看表演。", "content2",
               [(f"image_sound_{n}", f"{k}.wav") for n, k in enumerate(perc, 1)], {f"{k}.wav": INSTR[k][2]() for k in perc},
               [speaker_clip("btn_Sound", 360, 462, orange), '<text name="autoText" x="0" y="0" width="40" size="10" visible="false">auto</text>',
                two_state_clip("btn_ani", 560, 462, 140, 36, "合奏", orange)],
               overlay(96, ens), comment="A photo page of the full edition with auto mode on overlay pages: percussion.")

    # 2-2 activity 5, untracked photo sounds: drums, big and small.
    drums = ["snare", "bassdrum", "tambourine", "triangle", "castanets"]
    photo_page(book, "page/5-2-2-5", "活動五  比一比樂器的聲音", sec22, orange, "untrackedSounds",
               [(soft(orange), INSTR[k][0](), INSTR[k][1], [wiggle()]) for k in drums],
               "按喇叭聽樂器的聲音:小鼓和大鼓哪一個比較低?三角鐵的聲音是不是最長?", "content5",
               [(f"image_sound_{n}", f"{k}.wav") for n, k in enumerate(drums, 1)], {f"{k}.wav": INSTR[k][2]() for k in drums},
               [speaker_clip("btn_Sound", 360, 462, orange)],
               comment="A photo page of the full edition with untracked photo sounds: comparing sounds.")
