#!/usr/bin/env python3
# Writes the sample book's page sources into book/.
import math, os, re, struct, sys, wave
from xml.sax.saxutils import escape

BOOK = sys.argv[1]
VOL = "5"
CHAPTERS = [
    ("歌聲滿校園", "#e8736c", ["早安歌", "我們的學校"]),
    ("美妙的樂器", "#f0a030", ["認識直笛", "打擊樂器", "樂器家族"]),
    ("節奏遊戲", "#6aab3c", ["拍拍手", "踏步走", "節奏接龍", "我是小鼓手"]),
    ("世界的音樂", "#4a90d9", ["亞洲的歌", "唱唱玩玩"]),
    ("歡樂慶典", "#9b6bc6", ["慶祝會", "新年遊戲", "遊戲樂園"]),
]
NUMS = "一二三四五六七"
ACTIVITIES = {1: "聆聽欣賞", 2: "跟著唱", 3: "節奏拍拍", 4: "動手做", 5: "小測驗"}
LAYOUTS = [[1, 2, 3, 4, 5], [1, 2, 3, 4], [2, 3, 4, 5], [2, 3, 5]]
INK = "#3b3b3b"
PAPER = "#fdf6e3"
# Height of one line of text in em (the book's first font, Noto Sans CJK TC); a text box of one
# line is this plus the 4 px gutter.
LINE = 1.45


def line_box(size):
    return size * LINE + 4


def hover_wav(path):
    rate, n = 22050, 1400
    frames = bytearray()
    for i in range(n):
        t = i / rate
        env = math.exp(-t * 55)
        v = 0.35 * env * math.sin(2 * math.pi * (880 + 600 * env) * t)
        frames += struct.pack("<h", int(v * 32767))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def lighten(c, f):
    r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (int(v + (255 - v) * f) for v in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def darken(c, f):
    r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (int(v * (1 - f)) for v in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def text(s, x, y, w, size, color=INK, align="left", bold=False, name=None, extra=""):
    a = f' name="{name}"' if name else ""
    b = ' bold="true"' if bold else ""
    return (f'<text{a} x="{x}" y="{y}" width="{w}" size="{size}" color="{color}" '
            f'align="{align}"{b}{extra}>{escape(s)}</text>')


def look(w, h, fill, edge, label, size, color, dy=0):
    ty = (h - line_box(size)) / 2 + dy
    return (f'<shape fill="{edge}" rect="0 {3 + dy} {w} {h}" radius="14"/>'
            f'<shape fill="{fill}" stroke="{edge}" strokeWidth="2" rect="0 {dy} {w} {h}" radius="14"/>'
            + text(label, 0, round(ty, 1), w, size, color, "center", True))


def button(name, x, y, w, h, label, color, size=22, fg="#ffffff"):
    edge = darken(color, 0.25)
    return (f'<button name="{name}" x="{x}" y="{y}">'
            f'<up>{look(w, h, color, edge, label, size, fg)}</up>'
            f'<over>{look(w, h, lighten(color, 0.22), edge, label, size, fg, -2)}</over>'
            f'<down>{look(w, h, darken(color, 0.1), edge, label, size, fg, 2)}</down>'
            f'</button>')


def clip_button(name, x, y, w, h, title, sub, color):
    edge = darken(color, 0.25)
    return (f'<clip name="{name}" x="{x}" y="{y}" length="2">'
            f'<shape frames="1" fill="{darken(color, 0.2)}" rect="0 5 {w} {h}" radius="18"/>'
            f'<shape frames="1" fill="#ffffff" stroke="{color}" strokeWidth="4" rect="0 0 {w} {h}" radius="18"/>'
            f'<shape frames="2" fill="{darken(color, 0.3)}" rect="0 7 {w} {h}" radius="18"/>'
            f'<shape frames="2" fill="{lighten(color, 0.75)}" stroke="{edge}" strokeWidth="5" rect="0 -3 {w} {h}" radius="18"/>'
            f'<shape fill="{color}" circle="44 {h / 2} 28"/>'
            + text(sub, 16, round((h - line_box(26)) / 2, 1), 56, 26, "#ffffff", "center", True)
            + text(title, 86, round((h - line_box(28)) / 2, 1), w - 100, 28, INK, "left", True)
            + '<stop/></clip>')


def notes(color, positions):
    out = []
    for (x, y, s) in positions:
        out.append(f'<shape fill="{color}" alpha="0.35" x="{x}" y="{y}" scale="{s}" '
                   f'd="M0 30 a10 8 0 1 0 0.1 0 Z M9 30 L9 0 L24 5 L24 12 L12 8 L12 30 Z"/>')
    return "".join(out)


def header(title, sub, color):
    return (f'<shape name="paper" fill="{PAPER}" rect="0 0 800 600"/>'
            f'<shape name="band" fill="{color}" rect="0 0 800 104"/>'
            f'<shape fill="{darken(color, 0.15)}" rect="0 104 800 6"/>'
            + notes("#ffffff", [(650, 18, 1.6), (720, 40, 1.1)])
            + text(title, 40, 18, 720, 40, "#ffffff", "left", True)
            + text(sub, 42, 70, 720, 20, lighten(color, 0.8)))


def module(cls, form, body, extra_lib=""):
    opts = f'\n  <options form="{form}"/>' if form else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<module class="{cls}" width="800" '
            f'height="600" fps="24">{opts}\n  <library>\n    <sound id="sound_btn" '
            f'src="sounds/hover.wav"/>{extra_lib}\n  </library>\n  '
            + "\n  ".join(body) + "\n</module>\n")


HAND_MADE = [
    line.strip()
    for line in open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "hand_made.txt"),
                     encoding="utf-8")
    if line.strip() and not line.startswith("#")
]


def hand_made(rel):
    return any(rel.startswith(p[:-1]) if p.endswith("*") else rel == p for p in HAND_MADE)


# Chinese text takes full-width punctuation: a comma, colon, semicolon, exclamation or question
# mark next to a Chinese character becomes its full-width form.
CJK_RANGE = "\u3000-\u9fff\uff00-\uffef"
FULL_MARKS = {",": "，", ":": "：", ";": "；", "!": "！", "?": "？"}


def cjk_text(s):
    # A character reference (&#10;) keeps its semicolon.
    return re.sub(f"&#?\\w+;|(?<=[{CJK_RANGE}])[,:;!?]|[,:;!?](?=[{CJK_RANGE}])",
                  lambda c: FULL_MARKS.get(c.group(0), c.group(0)), s)


def cjk_marks(xml):
    """The same for every text element of a module's markup (text only, never attributes)."""
    return re.sub(r">([^<>]*)</text>", lambda m: ">" + cjk_text(m.group(1)) + "</text>", xml)


def write(rel, xml):
    if hand_made(rel):
        return
    xml = cjk_marks(xml)
    d = os.path.join(BOOK, rel)
    os.makedirs(os.path.join(d, "sounds"), exist_ok=True)
    with open(os.path.join(d, "module.xml"), "w", encoding="utf-8") as f:
        f.write(xml)
    hover_wav(os.path.join(d, "sounds", "hover.wav"))


def nav_row(buttons):
    # Right-aligned row of navigation buttons along the bottom.
    out, x = [], 780
    for name, label, color in reversed(buttons):
        w = 124
        x -= w
        out.append(button(name, x, 526, w, 52, label, color, 22))
        x -= 14
    return out


HOME_BLUE, BACK_GREY, EXIT_RED, WB_TEAL = "#4a90d9", "#7a8793", "#d9534f", "#2aa198"


def home():
    body = [header("快樂學音樂 第五冊", "點選單元,開始今天的音樂課", HOME_BLUE)]
    for i, (title, color, _) in enumerate(CHAPTERS):
        y = 128 + i * 76
        body.append(
            f'<button name="dir{i + 1}" x="170" y="{y}">'
            + "".join(f'<{tag}>' + (
                f'<shape fill="{darken(color, 0.25)}" rect="0 {4 + dy} 460 62" radius="16"/>'
                f'<shape fill="{fill}" stroke="{darken(color, 0.2)}" strokeWidth="2" rect="0 {dy} 460 62" radius="16"/>'
                f'<shape fill="#ffffff" alpha="0.9" circle="36 {31 + dy} 22"/>'
                + text(NUMS[i], 14, 14 + dy, 44, 24, color, "center", True)
                + text(f"第{NUMS[i]}單元  {title}", 74, 14 + dy, 370, 26, "#ffffff", "left", True))
                + f'</{tag}>' for tag, fill, dy in
                (("up", color, 0), ("over", lighten(color, 0.2), -2), ("down", darken(color, 0.1), 2)))
            + '</button>')
    body.append(button("open_wb", 20, 526, 140, 52, "白板", WB_TEAL))
    body.append(button("exitBtn", 656, 526, 124, 52, "離開", EXIT_RED))
    body.append(text("版本號:", 250, 560, 300, 14, "#9a8f7a", "center", name="versionTxt"))
    write("HomePage", module("Page", "A", body))


# The whiteboard's page source (book/WhiteBoard) is written by hand: its art is its own.


def chapter(d):
    title, color, sections = CHAPTERS[d - 1]
    body = [header(f"第{NUMS[d - 1]}單元  {title}", "選一個小節", color)]
    n = len(sections)
    cols = 1 if n == 1 else 2
    for i, s in enumerate(sections):
        col, row = i % cols, i // cols
        w, h = 330, 88 if n > 4 else 110
        x = 55 + col * 360
        y = 140 + row * (h + 26)
        body.append(clip_button(f"section{i + 1}", x, y, w, h, s, f"{d}-{i + 1}", color))
    body += nav_row([("backBook", "回首頁", HOME_BLUE)])
    write(f"dir/dir{d}", module("Page", "A", body))


section_index = 0


def section(d, s):
    global section_index
    title, color, sections = CHAPTERS[d - 1]
    layout = LAYOUTS[section_index % len(LAYOUTS)]
    section_index += 1
    form = "B" if layout[0] == 1 else "A"
    body = [header(f"{d}-{s}  {sections[s - 1]}", f"第{NUMS[d - 1]}單元  {title}", color)]
    w, gap = 128, 16
    total = len(layout) * w + (len(layout) - 1) * gap
    x0 = (800 - total) / 2
    for i, n in enumerate(layout):
        x = x0 + i * (w + gap)
        edge = darken(color, 0.25)
        card = lambda fill, dy: (
            f'<shape fill="{edge}" rect="0 {5 + dy} {w} 200" radius="18"/>'
            f'<shape fill="{fill}" stroke="{edge}" strokeWidth="2" rect="0 {dy} {w} 200" radius="18"/>'
            f'<shape fill="{color}" circle="{w / 2} {62 + dy} 38"/>'
            + text(str(n), 0, 40 + dy, w, 34, "#ffffff", "center", True)
            + text(f"活動{NUMS[n - 1]}", 0, 116 + dy, w, 22, INK, "center", True)
            + text(ACTIVITIES[n], 0, 150 + dy, w, 20, darken(color, 0.2), "center"))
        body.append(f'<button name="content{n}" x="{x:.0f}" y="190">'
                    f'<up>{card("#ffffff", 0)}</up><over>{card(lighten(color, 0.78), -3)}</over>'
                    f'<down>{card(lighten(color, 0.6), 2)}</down></button>')
    row = [("backDir", "回單元", color), ("backBook", "回首頁", HOME_BLUE)]
    body += nav_row(row)
    if d == 1:
        body.append(button("pdfBtn", 20, 526, 140, 52, "課本PDF", "#b5651d"))
    write(f"dir/section{d}{s}", module("Page", form, body))
    return layout


content_index = 0


def content(d, s, n):
    global content_index
    title, color, sections = CHAPTERS[d - 1]
    form = "ABC"[content_index % 3]
    content_index += 1
    body = [header(f"活動{NUMS[n - 1]}  {ACTIVITIES[n]}", f"{d}-{s}  {sections[s - 1]}", color),
            f'<shape fill="#ffffff" stroke="{lighten(color, 0.4)}" strokeWidth="3" rect="40 130 720 370" radius="16"/>',
            notes(color, [(90, 170, 2.6), (640, 360, 2.2), (600, 170, 1.4)]),
            text(f"「{sections[s - 1]}」", 60, 220, 680, 40, darken(color, 0.2), "center", True),
            text(f"這是第{NUMS[d - 1]}單元第{NUMS[s - 1]}節的{ACTIVITIES[n]}活動。", 60, 300, 680, 24,
                 INK, "center"),
            text("活動內容會在這一頁出現。", 60, 344, 680, 20, "#9a8f7a", "center")]
    if n == 5:
        row = [("backBook", "回首頁", HOME_BLUE)]
    else:
        row = [("backPrev", "回小節", BACK_GREY), ("backDir", "回單元", color),
               ("backBook", "回首頁", HOME_BLUE)]
    body += nav_row(row)
    write(f"page/{VOL}-{d}-{s}-{n}", module("Page", form, body))


home()
for d in range(1, len(CHAPTERS) + 1):
    chapter(d)
    for s in range(1, len(CHAPTERS[d - 1][2]) + 1):
        for n in section(d, s):
            content(d, s, n)


def shell():
    L = 48
    title_color = "#c0392b"
    init = (
        f'<clip name="initAni" length="{L}">'
        f'<shape fill="{PAPER}" rect="0 0 800 600"/>'
        f'<shape frames="2-" fill="#4a90d9" rect="0 0 800 600" alpha="0" tween="linear"><key frame="10" alpha="1"/></shape>'
        f'<shape frames="2-" fill="#ffd166" circle="650 150 40" scale="0.2" tween="linear"><key frame="18" scale="1.6"/></shape>'
        f'<shape frames="2-" fill="{PAPER}" d="M0 470 Q200 420 400 470 T800 470 L800 600 L0 600 Z" y="140" tween="linear"><key frame="14" y="0"/></shape>'
        + "".join(
            f'<shape frames="{2 + i * 3}-" fill="{c}" x="{-60}" y="{y}" scale="2" tween="linear" '
            f'd="M0 30 a10 8 0 1 0 0.1 0 Z M9 30 L9 0 L24 5 L24 12 L12 8 L12 30 Z">'
            f'<key frame="{22 + i * 3}" x="{x}" rotation="{-10 + i * 8}"/></shape>'
            for i, (c, x, y) in enumerate([("#e8736c", 120, 380), ("#f0a030", 240, 420),
                                           ("#6aab3c", 560, 415), ("#9b6bc6", 680, 375)]))
        + f'<text frames="8-" x="0" y="210" width="800" size="64" color="#ffffff" align="center" bold="true" alpha="0" tween="linear">快樂學音樂<key frame="22" y="180" alpha="1"/></text>'
        + f'<text frames="20-" x="0" y="290" width="800" size="30" color="#fff4d6" align="center" alpha="0" tween="linear">第五冊<key frame="32" alpha="1"/></text>'
        + '</clip>')
    load = (
        '<clip name="loadAni" x="310" y="262" length="24" visible="false">'
        '<shape fill="#000000" alpha="0.18" rect="4 6 180 64" radius="18"/>'
        '<shape fill="#ffffff" stroke="#4a90d9" strokeWidth="3" rect="0 0 180 64" radius="18"/>'
        + text("載入中", 20, 19, 90, 22, INK, "left", True)
        + "".join(f'<shape fill="#cfdff2" circle="{118 + i * 18} 33 6"/>' for i in range(3))
        + "".join(
            f'<shape frames="{1 + i * 8}-{8 + i * 8}" fill="#4a90d9" circle="{118 + i * 18} 33 7"/>'
            for i in range(3))
        + '</clip>')
    body = [init, load]
    write("shell", module("Main", None, body))


shell()
