# The exercise pages of chapter 3, each the page of one controller: the clapping song that goes
# round (EventImport), the body instruments to colour (opActivity), marching with a praise
# button (custom8), rhythm cards to arrange with the magnifier (custom13), notes paired with
# steps (WaterGame), the chain of rhythm cards (custom15), the band's stickers (custom5) and the
# drums to circle in the band (CircleGame).
import art
import feedback
import pics
import songs
import synth
from kit import (CHAPTERS, INK, MUTED, button, darken, escape, header, hidden, instruction, lighten,
                 module, nav3, note_text, panel, text, write_module, zoom_box)

GREEN = CHAPTERS[2][1]
DARK = darken(GREEN, 0.3)
SEC = {1: "3-1  拍拍手", 2: "3-2  踏步走", 3: "3-3  節奏接龍", 4: "3-4  我是小鼓手"}
FPS, BEAT = 24, 0.5  # a beat of 12 frames


def page(book, rel, title, sec, how, body, attribute, load, sounds, wavs, library="", comment="", tail=()):
    """A content page: header, panel, one or two instruction lines, the activity's art, the
    hidden fields and the three ways back; `tail` goes on top of everything (cursors)."""
    lines = how if isinstance(how, (list, tuple)) else [how]
    parts = [header(title, SEC[sec], GREEN), panel(40, 114, 720, 404, GREEN)]
    parts += [instruction(s, 60, 124 + 26 * k, 680, GREEN, 18) for k, s in enumerate(lines)]
    parts += list(body)
    parts += [hidden("loadTxt", load), hidden("attributeTxt", attribute)]
    parts += nav3(GREEN) + list(tail)
    xml = module(parts, {"form": "C"}, sounds, library, comment)
    write_module(book, rel, xml, wavs)


def card_clip(name, x, y, w, h, frames, extra=""):
    """A clip of len(frames) frames, each (fill, edge, art) on a card w x h."""
    out = [f'<clip name="{name}" x="{x}" y="{y}" length="{len(frames)}"{extra}>']
    for k, (fill, edge, inner) in enumerate(frames, start=1):
        out.append(f'<shape frames="{k}" fill="{fill}" stroke="{edge}" strokeWidth="3" rect="0 0 {w} {h}" radius="14"/>')
        out.append(f'<clip frames="{k}">{inner}</clip>')
    return "".join(out) + "<stop/></clip>"


def speaker_label(name, x, y, w, label, color=GREEN):
    """A read-aloud clip: a speaker and its label on a rounded button face."""
    edge = darken(color, 0.25)
    return (f'<clip name="{name}" x="{x}" y="{y}"><shape fill="{edge}" rect="0 3 {w} 44" radius="12"/>'
            f'<shape fill="{color}" stroke="{edge}" strokeWidth="2" rect="0 0 {w} 44" radius="12"/>'
            f'<shape fill="#ffffff" d="M12 15 L20 15 L30 7 L30 37 L20 29 L12 29 Z"/>'
            f'<shape fill="none" stroke="#ffffff" strokeWidth="3" caps="round" d="M35 14 Q41 22 35 30"/>'
            + text(label, 40, 10, w - 46, 20, "#ffffff", "center", True) + "</clip>")


def answer_toggle(x, y, h):
    """The answer button `btn_ans`: frame 1 offers the answer, frame 2 puts it away."""
    looks = "".join(f'<shape frames="{k}" fill="{c}" rect="0 0 150 {h}" radius="12"/>'
                    f'<text frames="{k}" x="0" y="{(h - 30) / 2:.0f}" width="150" size="20" color="#ffffff" align="center" bold="true">{t}</text>'
                    for k, c, t in ((1, "#5b8fb9", "看答案"), (2, "#e67e22", "收起答案")))
    return f'<clip name="btn_ans" x="{x}" y="{y}" length="2">{looks}<stop/></clip>'


def frames_of(beat_from, beat_to):
    return f"{int(beat_from * 12) + 1}-{int(beat_to * 12)}"


# ---- 3-1 activity 1: the clapping song, going round (EventImport) ----

def clap_song(book):
    song = synth.song(songs.CLAP_SONG, BEAT, synth.recorder, songs.CLAP_BEATS, synth.clap)
    length = int(sum(b for _, b in songs.CLAP_SONG) * 12)  # 192 frames, the song's 8 seconds
    kids = [(150, "#e8736c", True), (260, "#4a90d9", False), (370, "#f0a030", True)]
    claps = [(6, 8), (14, 16)]
    scene = ['<shape fill="#dff1ff" rect="56 170 440 330" radius="12"/>', art.cloud(90, 210, 0.7), art.sun(440, 220, 30),
             '<shape fill="#7cc46a" rect="56 420 440 80" radius="12"/>']
    anim = []
    for x, shirt, girl in kids:
        anim.append(art.child(x, 470, shirt, 1.1, girl=girl, mouth_open=True, extra=' frames="1-72"'))
        anim.append(art.child(x, 470, shirt, 1.1, girl=girl, arms_up=True, extra=' frames="73-96"'))
        anim.append(art.child(x, 470, shirt, 1.1, girl=girl, mouth_open=True, extra=' frames="97-168"'))
        anim.append(art.child(x, 470, shirt, 1.1, girl=girl, arms_up=True, extra=' frames="169-192"'))
    for b0, b1 in claps:
        for k in range(2):
            f = frames_of(b0 + k, b0 + k + 1)
            anim.append(f'<text frames="{f}" x="{120 + 200 * k}" y="200" width="120" size="44" color="#c0392b" align="center" bold="true">啪!</text>')
            # A burst between the raised hands of each child on the clap.
            anim += [f'<shape frames="{f}" fill="#ffd166" stroke="#f0a030" strokeWidth="2" x="{kx}" y="286" '
                     'd="M0 -16 L5 -5 L16 -4 L7 3 L10 15 L0 8 L-10 15 L-7 3 L-16 -4 L-5 -5 Z"/>' for kx, _, _ in kids]
    # Notes rise from the children while they sing.
    for k in range(5):
        for half_ in (0, 8):
            f0 = int((half_ + k) * 12) + 1
            anim.append(f'<shape frames="{f0}-{f0 + 20}" fill="{GREEN}" x="{150 + 60 * k}" y="330" scale="1.1" '
                        f'd="{art.NOTE_D}" tween="linear"><key frame="{f0 + 20}" y="240" alpha="0"/></shape>')
    body = scene + [f'<clip name="singing" x="0" y="0" length="{length}">' + "".join(anim) + "</clip>"]
    # The words, the line being sung lit.
    rows = [("我們來拍手", "啪 啪", 0, 8), ("大家都快樂", "啪 啪", 8, 16)]
    body.append(f'<shape fill="#ffffff" stroke="{lighten(GREEN, 0.4)}" strokeWidth="2" rect="516 170 228 330" radius="12"/>')
    body.append(text("〈拍手歌〉", 516, 184, 228, 24, DARK, "center", True))
    lit = "".join(f'<shape frames="{frames_of(b0, b1)}" fill="{lighten(GREEN, 0.7)}" rect="528 {232 + 90 * k} 204 76" radius="10"/>'
                  for k, (_, _, b0, b1) in enumerate(rows))
    body.append(f'<clip name="lyricLight" x="0" y="0" length="{length}">{lit}</clip>')
    for k, (words, clapw, _, _) in enumerate(rows):
        body.append(text(words, 528, 240 + 90 * k, 204, 26, INK, "center", True))
        body.append(text(clapw, 528, 276 + 90 * k, 204, 22, "#c0392b", "center", True))
    body.append(note_text("歌會一直唱,多唱幾遍!", 528, 440, 204, 40, 16))
    page(book, "page/5-3-1-1", "活動一  聽〈拍手歌〉", 1, "聽〈拍手歌〉:唱到「啪 啪」的地方,跟著拍兩下手!", body,
         "EventImport", "content1", [("sound_story", "story.wav")], {"story.wav": synth.wav(song)},
         comment="The clapping song that goes round while the page is shown (EventImport).")


# ---- 3-1 activity 4: the body as an instrument, coloured in (opActivity) ----

def body_instruments(book):
    names = [("拍手", pics.clapping), ("踏腳", pics.stamping), ("拍腿", pics.patting), ("彈指", pics.snapping)]
    body = []
    for n, (label, draw) in enumerate(names, start=1):
        frames = [("#ffffff", "#9a8f7a", g_at(draw(False), 80, 90, 0.74) + text(label, 0, 150, 160, 24, INK, "center", True)),
                  (lighten(GREEN, 0.8), GREEN, g_at(draw(True), 80, 90, 0.74) + text(label, 0, 150, 160, 24, DARK, "center", True))]
        body.append(card_clip(f"click{n}", 64 + 172 * (n - 1), 184, 160, 190, frames))
    body += [speaker_label("mc_read1", 64, 396, 150, "聽一聽 1"), speaker_label("mc_read2", 228, 396, 150, "聽一聽 2"),
             button("bucketBtn", 430, 396, 140, 46, "油漆桶", "#e67e22", 20),
             button("eraserBtn", 588, 396, 140, 46, "橡皮擦", "#d9534f", 20),
             note_text("「聽一聽 1」和「聽一聽 2」各是一種身體樂器。先選工具,再按圖片。", 64, 458, 660, 40, 16)]
    tail = [f'<clip name="mc_bucket" x="0" y="0">{pics.bucket_cursor()}</clip>',
            f'<clip name="mc_eraser" x="0" y="0">{pics.eraser_cursor()}</clip>']
    wavs = {"clap.wav": synth.wav(synth.pattern(synth.clap, [1, 1, 0.5, 0.5, 1], BEAT)),
            "stamp.wav": synth.wav(synth.pattern(synth.stamp, [1, 1, 1, -1], BEAT))}
    page(book, "page/5-3-1-4", "活動四  身體樂器", 1,
         ["按「聽一聽」,聽聽是哪一種身體樂器在打節奏?", "選「油漆桶」把聽到的樂器塗上顏色;塗錯了,用「橡皮擦」擦掉。"],
         body, "opActivity", "content4", [("sound_3", "clap.wav"), ("sound_4", "stamp.wav")], wavs, tail=tail,
         comment="The body as an instrument: hear a rhythm, colour the part of the body that played it (opActivity).")


def g_at(inner, x, y, s=1.0):
    return f'<clip x="{x}" y="{y}" scale="{s}">{inner}</clip>'


# ---- 3-2 activity 3: march to the drum, then the praise (custom8) ----

MARCH = ["quarter", "quarter", "eighths", "quarter", "eighths", "eighths", "quarter", "rest"]


def march(book):
    length = 96  # eight beats
    hits = []
    for k, kind in enumerate(MARCH):
        hits += [k] if kind == "quarter" else [k, k + 0.5] if kind == "eighths" else []
    loop = []
    for k in range(8):
        loop.append(f'<shape frames="{frames_of(k, k + 1)}" fill="#ffd166" alpha="0.45" rect="{70 + 84 * k} 182 76 96" radius="12"/>')
    # The child steps on every hit and stands still on the rest.
    # A hop on every hit: down on the beat, up three frames later (frame 1 is the element's own value).
    keys = "".join((f'<key frame="{int(b * 12) + 1}" x="{100 + 36 * i}" y="462" tween="linear"/>' if b else "")
                   + f'<key frame="{int(b * 12) + 4}" x="{118 + 36 * i}" y="452" tween="linear"/>' for i, b in enumerate(hits))
    walker = ('<clip x="100" y="462" tween="linear">' + art.child(0, 0, "#4a90d9", 0.95) + keys
              + f'<key frame="{length}" x="{100 + 36 * len(hits)}" y="462"/></clip>')
    drum = art.drum(620, 420, 0.45, sticks=True)
    sound = synth.song([], BEAT)
    for b in hits:
        synth.place(sound, b * BEAT, synth.snare() if (b % 1) else synth.bass_drum())
    synth.place(sound, 8 * BEAT - 0.01, [0.0])
    body = [pics.beat_strip(70, 182, MARCH, 84, GREEN),
            f'<clip name="marching" x="0" y="0" length="{length}"><sound symbol="sound_march" frames="1-{length}"/>'
            + "".join(loop) + "</clip>",
            '<shape fill="#e3d9c6" rect="60 462 440 10" radius="5"/>',
            f'<clip name="walker" x="0" y="0" length="{length}">{walker}</clip>',
            drum, note_text("走:踏一步 跑跑:踏兩小步 休:停一下", 250, 290, 300, 40, 15),
            button("goodBtn", 560, 300, 170, 56, "我踏對了!", "#e67e22", 24)]
    page(book, "page/5-3-2-3", "活動三  跟著節奏踏步", 2,
         ["跟著鼓聲和亮起來的節奏卡踏步;「休」的時候要停下來。", "踏完一遍,按「我踏對了!」給自己拍拍手。"], body, "custom8", "content3",
         [("sound_march", "march.wav"), ("sound_good", "good.wav")],
         {"march.wav": synth.wav(sound), "good.wav": synth.wav(feedback.praise())},
         comment="Marching to a rhythm that goes round, and the praise button (custom8).")


# ---- 3-2 activity 4: rhythm cards laid out freely, with the magnifier (custom13) ----

def rhythm_cards(book):
    kinds = ["quarter", "quarter", "eighths", "eighths", "half", "rest", "quarter", "eighths"]
    body = [f'<shape fill="{lighten(GREEN, 0.85)}" stroke="{GREEN}" strokeWidth="2" rect="196 182 548 112" radius="14"/>',
            text("我的踏步節奏", 196, 185, 548, 16, DARK, "center", True)]
    body += [f'<shape fill="#ffffff" stroke="{lighten(GREEN, 0.3)}" strokeWidth="2" rect="{212 + 132 * k} 212 120 76" radius="10"/>'
             + text(str(k + 1), 212 + 132 * k, 266, 120, 14, MUTED, "center") for k in range(4)]
    # The legend on the left, under the hot spots of the magnifier; the boxes stand clear of the
    # second instruction line.
    legend = [("quarter", "走", 196), ("eighths", "跑跑", 262), ("half", "走—", 328)]
    body.append(f'<shape fill="#ffffff" stroke="{lighten(GREEN, 0.3)}" strokeWidth="2" rect="56 182 126 212" radius="14"/>')
    for kind, say, y in legend:
        body.append(g_at(pics.NOTES[kind][0](0, 0, DARK, 0.6), 84 if kind != "eighths" else 90, y + 44))
        body.append(text(say, 118, y + 18, 64, 20, INK, "left", True))
    body.append(text("放大鏡看這裡", 56, 398, 126, 14, MUTED, "center"))
    # The pieces at home along the bottom, each centred on its origin.
    for k, kind in enumerate(kinds, start=1):
        x, y = 236 + 66 * (k - 1), 362
        inner = (f'<shape fill="#ffffff" stroke="{GREEN}" strokeWidth="3" rect="-30 -36 60 72" radius="8"/>'
                 + g_at(pics.NOTES[kind][0](0, 0, INK, 0.6), 0 if kind != "eighths" else 2, 20))
        body.append(f'<clip name="photo{k}" x="{x}" y="{y}">{inner}</clip>')
    spots = "".join(f'<clip name="touch{n}" x="58" y="{y}"><shape fill="#ffffff" alpha="0.01" rect="0 0 122 64"/></clip>'
                    for n, (_, _, y) in enumerate(legend, start=1))
    views = [("四分音符:走", "一拍走一步:走、走、走、走。", "quarter"),
             ("八分音符:跑跑", "一拍裡跑兩小步:跑跑、跑跑。", "eighths"),
             ("二分音符:走—", "一步走兩拍長:走——、走——。", "half")]
    def view(name, say, kind):
        return lambda f, k: [f'<text {f} x="0" y="14" width="440" size="24" color="{DARK}" align="center" bold="true">{escape(name)}</text>',
                             f'<clip {f}>{g_at(pics.NOTES[kind][0](0, 0, INK, 1.5), 220 if kind != "eighths" else 206, 160)}</clip>',
                             f'<text {f} x="0" y="186" width="440" size="18" color="{INK}" align="center">{escape(say)}</text>']
    big = zoom_box(200, 180, 440, 276, GREEN, "#4caf73", [view(*v) for v in views])
    tools = [button("btn_mouse", 196, 418, 96, 40, "移動", "#5b8fb9", 18), button("eraserBtn", 304, 418, 96, 40, "橡皮擦", "#d9534f", 18),
             button("clearBtn", 412, 418, 96, 40, "全部收回", "#9a8f7a", 18), button("btn_mag", 520, 418, 96, 40, "放大鏡", "#2aa198", 18),
             note_text("用「橡皮擦」按一張卡,它會回到原來的地方。", 196, 466, 540, 30, 15)]
    tail = [spots, big, f'<clip name="mag" x="0" y="0">{pics.glass()}</clip>',
            f'<clip name="eraserCursor" x="0" y="0">{pics.eraser_cursor()}</clip>']
    page(book, "page/5-3-2-4", "活動四  排節奏卡", 2,
         ["把下面的節奏卡拖到上面的四個格子裡,排出你自己的踏步節奏,再踏踏看。",
          "不認得的音符,按「放大鏡」再按左邊的音符看一看。"], body + tools, "custom13", "content4", [], {}, tail=tail,
         comment="Rhythm cards laid out freely, with the eraser, clear and the magnifier's views (custom13).")


# ---- 3-2 activity 5: each note with its step (WaterGame) ----

def steps_icon(kind):
    toes = "".join(f'<shape fill="#8e6b3a" circle="{tx} {ty} {r}"/>' for tx, ty, r in ((-7, -24, 4), (-1, -28, 3.4), (5, -27, 3), (10, -23, 2.6)))
    foot = lambda x, y, s=1.0: f'<clip x="{x}" y="{y}" scale="{s}"><shape fill="#8e6b3a" ellipse="0 0 10 17" rotation="8"/>{toes}</clip>'
    if kind == "quarter":
        return foot(0, 10)
    if kind == "eighths":
        return foot(-22, 10, 0.7) + foot(22, -2, 0.7)
    if kind == "half":
        return foot(-34, 10) + '<shape fill="#8e6b3a" rect="-14 -10 60 6" radius="3"/>'
    return ('<shape fill="#e74c3c" d="M-22 -30 L22 -30 L32 -12 L32 12 L22 30 L-22 30 L-32 12 L-32 -12 Z"/>'
            '<shape fill="#ffffff" rect="-20 -5 40 10" radius="3"/>')


def note_pairs(book):
    kinds = ["quarter", "eighths", "half", "rest"]
    order = [3, 1, 4, 2]
    notes = []
    for k, kind in enumerate(kinds, start=1):
        note = g_at(pics.NOTES[kind][0](0, 0, INK, 1.0), 70 if kind != "eighths" else 66, 92)
        # A matched note draws the pair: a line down to its step card and a tick on that card, as
        # the step card itself keeps its look. The step cards lie below the notes, so it shows.
        dx = 172 * (order.index(k) - (k - 1))
        pair = (f'<shape fill="none" stroke="#2e7d32" strokeWidth="5" caps="round" d="M70 116 L{dx + 70} 152"/>'
                f'<shape fill="#2e7d32" stroke="#ffffff" strokeWidth="3" circle="{dx + 122} 170 16"/>'
                f'<shape fill="none" stroke="#ffffff" strokeWidth="4" caps="round" joints="round" d="M{dx + 114} 170 L{dx + 120} 177 L{dx + 131} 162"/>')
        frames = [("#ffffff", GREEN, note), ("#fff3c4", "#f0a030", note),
                  (lighten(GREEN, 0.75), DARK, note + '<shape fill="none" stroke="#2e7d32" strokeWidth="6" caps="round" joints="round" d="M96 18 L108 32 L130 6"/>' + pair)]
        notes.append(card_clip(f"wate{k}", 64 + 172 * (k - 1), 188, 140, 116, frames))
    body = []
    for col, k in enumerate(order):
        kind = kinds[k - 1]
        face = g_at(steps_icon(kind), 70, 52) + text(pics.NOTES[kind][1], 0, 80, 140, 24, INK, "center", True)
        frames = [("#ffffff", "#9a8f7a", face), ("#fff3c4", "#f0a030", face)]
        body.append(card_clip(f"pool{k}", 64 + 172 * col, 340, 140, 116, frames))
    body += notes
    body.append(button("clearBtn", 596, 462, 150, 44, "重新配對", "#9a8f7a", 20))
    body.append(note_text("聽完說明的鈴聲後就可以開始。", 64, 468, 500, 30, 15))
    wavs = {"explain.wav": synth.wav(synth.chime()), "right.wav": synth.wav(feedback.right()),
            "wrong.wav": synth.wav(feedback.wrong()), "end.wav": synth.wav(feedback.fanfare())}
    page(book, "page/5-3-2-5", "活動五  音符和腳步", 2,
         ["先按一個音符，再按它的腳步動作，配成一對；", "全部配對好，會聽到一段音樂。"], body, "WaterGame", "content5",
         [("sound_explain", "explain.wav"), ("sound_right", "right.wav"), ("sound_wrong", "wrong.wav"), ("sound_end", "end.wav")], wavs,
         comment="Each rhythm note paired with its step (WaterGame).")


# ---- 3-3 activity 3: the chain of rhythm cards (custom15, sub-pages 31 and 32) ----

# Each card has four beats and begins with the last beat of the card before it.
CHAIN = [["quarter", "quarter", "eighths", "quarter"], ["quarter", "eighths", "half"],
         ["half", "eighths", "rest"]]


def chain_cards(book):
    from chain import paging
    for n, beats in enumerate(CHAIN):
        rel = "page/5-3-3-3" + (str(n) if n else "")
        load = "content3" + (str(n) if n else "")
        hits = []
        at = 0.0
        for kind in beats:
            hits += [at] if kind == "quarter" else [at, at + 0.5] if kind == "eighths" else [at] if kind == "half" else []
            at += 2 if kind == "half" else 1
        sound = []
        for b in hits:
            synth.place(sound, b * BEAT, synth.wood_block())
        w = 130
        x0 = 400 - w * len(beats) / 2
        # Four beats to hear, four to clap back: the ball hops over the boxes, then the turn is yours.
        ball, b = [], 0
        for k, kind in enumerate(beats):
            span = 2 if kind == "half" else 1
            ball.append(f'<shape frames="{frames_of(b, b + span)}" fill="#ffd166" alpha="0.45" rect="{x0 + w * k} 210 {w - 8} 96" radius="12"/>')
            ball.append(f'<shape frames="{frames_of(b, b + span)}" fill="#e74c3c" circle="{x0 + w * k + (w - 8) / 2} 196 10"/>')
            b += span
        ball.append(f'<text frames="49-96" x="0" y="330" width="800" size="30" color="#c0392b" align="center" bold="true">換你拍！</text>')
        ball.append('<text frames="1-48" x="0" y="330" width="800" size="30" color="#5b8fb9" align="center" bold="true">聽一聽……</text>')
        body = [pics.beat_strip(x0, 210, beats, w, GREEN),
                f'<clip name="echo" x="0" y="0" length="96"><sound symbol="sound_card" frames="1-48"/>' + "".join(ball) + "</clip>",
                text(f"節奏卡 {n + 1} / {len(CHAIN)}", 60, 440, 680, 18, MUTED, "center")]
        if n:
            body.append(f'<shape fill="none" stroke="#e74c3c" strokeWidth="4" rect="{x0 - 6} 204 {w + 4} 108" radius="14"/>')
            body.append(text("接上一張的最後一拍", x0 - 40, 380, w + 80, 15, "#c0392b", "center"))
        up, down = n > 0, n < len(CHAIN) - 1
        how = ["聽節奏卡怎麼拍，再換你拍一遍。", "按「下一頁」接下一張：它的第一拍就是這一張的最後一拍。" if down
               else "這是最後一張了，三張連起來拍拍看！"]
        page(book, rel, f"活動三  節奏接龍 ({n + 1})", 3, how, body + paging(up, down), "custom15", load,
             [("sound_card", "card.wav")], {"card.wav": synth.wav(sound)},
             comment=f"Rhythm card {n + 1} of the chain, paged by custom15.")


# ---- 3-4 activity 4: stickers of the band (custom5, the answer keys of "content4" and "content41") ----

# Page 1 takes the instruments played with sticks (stickers 1, 6, 12, 13), page 2 those that
# are blown (stickers 2, 7, 11, 15): the two answer keys of the sticker exercise.
STAGES = [("page/5-3-4-4", "content4", "敲打樂器上台", ["snare", "bassdrum", "xylophone", "woodblock"],
           ["小鼓手的樂隊先請「敲」的樂器上台:把要用棒子敲的樂器,", "從右邊拖到舞台上（按 ▲▼ 看更多樂器）。"]),
          ("page/5-3-4-41", "content41", "吹奏樂器上台", ["trumpet", "flute", "harmonica", "recorder"],
           ["接著請「吹」的樂器上台:把要用嘴巴吹的樂器,", "從右邊拖到舞台上（按 ▲▼ 看更多樂器）。"])]


def band_stickers(book):
    from chain import paging
    names = list(pics.INSTRUMENTS)
    library, shelf = [], []
    # The tall pictures (sticks, mallet, neck) are drawn smaller on the shelf to stay inside their cards.
    shelf_fit = {"snare": (0.46, -5), "bassdrum": (0.45, 8), "guitar": (0.42, -6), "violin": (0.5, 0)}
    for k, key in enumerate(names, start=1):
        label, draw = pics.INSTRUMENTS[key]
        fit, dy = shelf_fit.get(key, (0.6, 0))
        library.append(f'\n    <clip id="sticker{k}"><shape fill="#ffffff" alpha="0.7" stroke="{GREEN}" strokeWidth="2" '
                       f'rect="-50 -40 100 80" radius="12"/>{draw(1.0)}</clip>')
        shelf.append(f'<clip name="photo{k}" x="6" y="{8 + 74 * (k - 1)}"><shape fill="#ffffff" stroke="{lighten(GREEN, 0.3)}" '
                     f'strokeWidth="2" rect="0 0 132 66" radius="10"/>{g_at(draw(fit), 36, 33 + dy)}'
                     + text(label, 66, 22, 64, 17, INK, "center", True) + "</clip>")
    for n, (rel, load, title, key, how) in enumerate(STAGES):
        stage = ('<shape fill="#8e44ad" rect="0 0 460 270" radius="12"/><shape fill="#c39bd3" d="M0 0 L70 0 Q40 120 0 200 Z M460 0 L390 0 Q420 120 460 200 Z"/>'
                 '<shape fill="#b5651d" rect="0 200 460 70"/><shape fill="#8e5a2a" rect="0 200 460 8"/>'
                 + text(f"小鼓手樂隊的舞台:{title}", 0, 14, 460, 20, "#ffffff", "center", True))
        answer = "".join(g_at(pics.INSTRUMENTS[k][1](1.0), 100 + 90 * i, 150 + (i % 2) * 50) for i, k in enumerate(key))
        # The shelf's window is as tall as one scroll step, so that ▲▼ pass no instrument by.
        body = [f'<clip name="hitMc" x="64" y="180">{stage}</clip>',
                f'<clip name="ans" x="64" y="180">{answer}<shape fill="#ffffff" rect="150 226 160 34" radius="10"/>'
                + text("答案在這裡", 150, 230, 160, 18, DARK, "center", True) + "</clip>",
                '<shape fill="#ffffff" stroke="#c9c2ad" strokeWidth="2" rect="588 114 156 400" radius="10"/>',
                f'<clip name="itemGroup" x="594" y="118">{"".join(shelf)}</clip>',
                '<clip name="displayZone" x="590" y="118"><shape fill="#000000" rect="0 0 152 392"/></clip>',
                button("arrowUp", 534, 190, 46, 40, "▲", "#5b8fb9", 18), button("arrowDown", 534, 400, 46, 40, "▼", "#5b8fb9", 18),
                answer_toggle(64, 458, 44),
                note_text("按「看答案」會把舞台上的貼紙收起來。", 228, 468, 350, 30, 15)]
        sounds = [("sound_right", "right.wav"), ("sound_wrong", "wrong.wav"), ("sound_ans", "ans.wav")]
        wavs = {"right.wav": synth.wav(feedback.right()), "wrong.wav": synth.wav(feedback.wrong()), "ans.wav": synth.wav(synth.bell(synth.NOTE["C6"], 0.5))}
        if n == 0:  # the explanation belongs to the first page only
            sounds.insert(0, ("sound_explain", "explain.wav"))
            wavs["explain.wav"] = synth.wav(synth.chime())
        page(book, rel, f"活動四  樂隊的舞台 ({n + 1})", 4, how, body + paging(n > 0, n == 0), "custom5", load, sounds, wavs,
             library="".join(library), comment=f"Stage {n + 1} of the band: stickers judged by the answer key of {load} (custom5).")


# ---- 3-4 activity 5: circle the drums of the band (CircleGame) ----

def circle_drums(book):
    scene = ('<shape fill="#dff1ff" rect="0 0 680 290" radius="12"/><shape fill="#7cc46a" rect="0 230 680 60" radius="12"/>'
             + art.cloud(40, 40, 0.7) + art.cloud(520, 30, 0.6) + '<shape fill="#9a9a9a" rect="600 40 5 200"/>'
             '<shape fill="#e8736c" d="M605 42 L660 56 L605 70 Z"/>')
    kids = [(90, "#e8736c", True), (210, "#4a90d9", False), (330, "#f0a030", True), (450, "#6aab3c", False), (570, "#9b6bc6", True)]
    held = {0: pics.trumpet(36, -70, 0.32), 3: pics.maracas(0, -78, 0.4), 4: art.recorder(30, -72, 0.16, rotation=-50)}
    art_kids = []
    for i, (x, shirt, girl) in enumerate(kids):
        art_kids.append(art.child(x, 262, shirt, 0.9, girl=girl) + (g_at(held[i], x, 262) if i in held else ""))
    # The scene stands clear of the second instruction line.
    top = 182
    body = [f'<clip x="60" y="{top}">{scene}{"".join(art_kids)}</clip>',
            f'<clip name="wrongAns" x="60" y="{top}"><shape fill="#ffffff" alpha="0.01" rect="0 0 680 290"/></clip>']
    places = [(210, -52, 0.34, "#2f6db5", True), (330, -48, 0.46, "#b5651d", False), (640, -30, 0.3, "#c0392b", True)]
    # The third drum stands on the grass by the flag.
    for n, (x, dy, s, color, sticks) in enumerate(places, start=1):
        px, py = 60 + x, top + 262 + dy
        body.append(f'<clip name="rightAns{n}" x="{px}" y="{py}">{art.drum(0, 0, s, color=color, sticks=sticks)}</clip>')
    for n, (x, dy, s, _, _) in enumerate(places, start=1):
        px, py = 60 + x, top + 262 + dy
        body.append(f'<clip name="ans{n}" x="{px}" y="{py}"><shape fill="none" stroke="#e74c3c" strokeWidth="5" ellipse="0 {-6 * s / 0.34:.0f} {120 * s:.0f} {84 * s:.0f}"/></clip>')
    body += [answer_toggle(60, 478, 36),
             button("clearBtn", 224, 477, 150, 38, "重新找", "#9a8f7a", 20)]
    wavs = {"explain.wav": synth.wav(synth.chime()), "right.wav": synth.wav(synth.snare() + feedback.right()),
            "wrong.wav": synth.wav(feedback.wrong()), "end.wav": synth.wav(feedback.fanfare())}
    page(book, "page/5-3-4-5", "活動五  找一找樂隊的鼓", 4, ["聽完鈴聲後,在圖裡找出所有的鼓,按一下把它圈起來。", "一共有三個鼓,有一個不在小朋友身上喔!"],
         body, "CircleGame", "content5",
         [("sound_explain", "explain.wav"), ("sound_right", "right.wav"), ("sound_wrong", "wrong.wav"), ("sound_end", "end.wav")],
         wavs, comment="Find the drums in the band and circle them (CircleGame).")


def write_all(book):
    clap_song(book)
    body_instruments(book)
    march(book)
    rhythm_cards(book)
    note_pairs(book)
    chain_cards(book)
    band_stickers(book)
    circle_drums(book)
