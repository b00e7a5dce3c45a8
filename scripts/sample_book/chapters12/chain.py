# Activity 4 of section 2-1, a little recorder book paged with 上一頁 and 下一頁: the recorder
# and its parts, a drawing board with the magnifier, the recorder animation (players.py) and a
# colouring page. The two boards take the drawing board page of 2-2 as their pattern.
import os
import re

import art
import synth
from kit import (CHAPTERS, INK, MUTED, button, darken, escape, header, hidden, instruction,
                 lighten, module, nav3, note_text, panel, text, write_module, zoom_box)

RATE = synth.RATE
ORANGE = CHAPTERS[1][1]
SEC = "2-1  認識直笛"
PAGE_GREEN = "#4caf73"


def paging(up=True, down=True, up_name="btn_up", down_name="btn_down"):
    out = []
    if up:
        out.append(button(up_name, 40, 526, 124, 52, "上一頁", PAGE_GREEN, 22))
    if down:
        out.append(button(down_name, 180, 526, 124, 52, "下一頁", PAGE_GREEN, 22))
    return out


def label(x, y, s, tx, ty, color=ORANGE):
    """A name tag at (tx, ty) with a line to the point (x, y), wide enough for its words with room
    either side."""
    w = max(120, 18 * len(s) + 32)
    return (f'<shape fill="none" stroke="{darken(color, 0.2)}" strokeWidth="2" d="M{x} {y} L{tx + w / 2:g} {ty + 36}"/>'
            f'<shape fill="#ffffff" stroke="{color}" strokeWidth="2" rect="{tx} {ty} {w} 36" radius="10"/>'
            + text(s, tx, ty + 7, w, 18, darken(color, 0.3), "center", True))


def leaf(book, n, title, how, drawing, up, down):
    rel = "page/5-2-1-4" + ("" if n == 0 else str(n))
    name = "content4" + ("" if n == 0 else str(n))
    body = [header(f"活動四  直笛小書 ({n + 1})", SEC, ORANGE), panel(40, 122, 720, 392, ORANGE),
            text(title, 60, 136, 680, 28, darken(ORANGE, 0.3), "center", True),
            f'<clip name="picture" mask="pictureMask">{drawing}</clip>',
            '<shape name="pictureMask" fill="#000000" rect="44 176 712 254"/>',
            note_text(how, 70, 440, 660, 70, 18), hidden("loadTxt", name), hidden("attributeTxt", "BtnOnly")]
    body += paging(up, down) + nav3(ORANGE)
    write_module(book, rel, module(body, {"form": "C"}, comment=f"Page {n + 1} of the recorder book, paged by btnOnly."), {})


def board_pattern(book):
    return open(os.path.join(book, "page/5-2-2-3/module.xml"), encoding="utf-8").read()


def board_page(book, rel, title, load, kind, dispatch, extra_lib, on_board, extra, up, down, how, comment,
               swatches=27, swatch_name=lambda k: f"cBox_{k}"):
    s = board_pattern(book)
    s = s.replace("活動三  畫出節奏", title).replace("2-2  打擊樂器", SEC)
    s = s.replace('rect="1.5 1.5 567 357" radius="12"/>', 'rect="1.5 1.5 567 307" radius="12"/>' + on_board)
    s = s.replace('<shape fill="#ffffff" alpha="0" rect="0 0 550 340"/>', '<shape fill="#ffffff" alpha="0" rect="0 0 550 290"/>')
    s = s.replace('<clip name="clrBoard" x="36" y="494">', '<clip name="clrBoard" x="36" y="444">')
    s = re.sub(r'\s*<text x="300" y="500"[^<]*</text>', "", s)
    s = re.sub(r'\s*<text x="350" y="484"[^<]*</text>', "", s)  # the pattern's own instruction
    # The palette: the first `swatches` boxes, named for the page.
    def box(m):
        k = int(m.group(1))
        return "" if k > swatches else m.group(0).replace(f'name="cBox_{k}"', f'name="{swatch_name(k)}"')
    s = re.sub(r'<clip name="cBox_(\d+)".*?</clip>', box, s)
    s = s.replace(">content3<", f">{load}<").replace(">DrawBoard<", f">{kind}<")
    s = s.replace('<options form="C" dispatch="3"/>', f'<options form="C" dispatch="{dispatch}"/>')
    s = s.replace("  </library>", extra_lib + "\n  </library>")
    s = s.replace('  <text name="loadTxt"', "  " + "\n  ".join(extra + paging(up, down)) + "\n  " + note_text(how, 300, 446, 290, 70, 15) + '\n  <text name="loadTxt"')
    s = s.replace("<!--", "<!--").replace('<?xml version="1.0" encoding="UTF-8"?>\n', f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n', 1)
    d = os.path.join(book, "page/5-2-2-3/sounds")
    wavs = {f: open(os.path.join(d, f), "rb").read() for f in ("explain.wav", "bgm.wav")}
    write_module(book, rel, s, wavs)


def magnifier():
    """The glass, the three hot spots over the recorder on the board and the zoom views."""
    glass = ('<clip name="mag"><shape fill="#ffffff" alpha="0.25" circle="0 0 34"/>'
             '<shape fill="none" stroke="#5b656e" strokeWidth="6" circle="0 0 34"/>'
             '<shape fill="#5b656e" rect="22 22 14 40" radius="6" rotation="-45"/></clip>')
    # Over the recorder that the board shows (centred at 320, 302 on the page, 1.45 times).
    spots = "".join(f'<clip name="touch{n}" x="{x}" y="272"><shape fill="#ffffff" alpha="0.01" rect="0 0 {w} 60"/></clip>'
                    for n, x, w in ((1, 44, 160), (2, 204, 276), (3, 480, 116)))
    views = [("吹口和風口", "嘴唇輕輕含住吹口，氣從風口出來，直笛就響了。", art.recorder(288, 150, 1.6, highlight="head").replace('x="288"', 'x="508"')),
             ("指孔", "中部前面有六個孔，背面還有一個拇指孔；第七個孔在尾部。手指要按緊。", art.recorder(288, 150, 1.1, highlight="holes")),
             ("尾部", "尾部的雙孔是第七個孔，要用右手小指按住。", art.recorder(288, 150, 1.6, highlight="foot").replace('x="288"', 'x="68"'))]
    def view(name, say, pic):
        return lambda f, k: [f'<clip {f} mask="lens{k}">{pic}</clip><shape name="lens{k}" {f} fill="#000000" rect="10 50 556 190"/>',
                             f'<text {f} x="0" y="12" width="576" size="24" color="{darken(ORANGE, 0.3)}" align="center" bold="true">放大看：{escape(name)}</text>',
                             f'<text {f} x="0" y="248" width="576" size="17" color="{INK}" align="center">{escape(say)}</text>']
    # The box covers the whole board, so that no part of the board's recorder shows beside it.
    big = zoom_box(26, 116, 576, 330, ORANGE, PAGE_GREEN, [view(*v) for v in views])
    tool = button("btn_mag", 692, 268, 68, 40, "放大鏡", "#2aa198", 17)
    return spots, [tool, big, glass]


# The frame of the colouring picture that each palette entry's box names. The bucket shows frame
# 10 before any box is chosen while the board's colour is entry 2 (red): so frame 10 is the red
# picture, and entry 10's colour moves to frame 2.
PICTURE_FRAME = {2: 10, 10: 2}


def picture_frame(entry):
    return PICTURE_FRAME.get(entry, entry)


def cake():
    """The colouring picture: a big recorder, coloured in frame picture_frame(k) with palette
    colour k; frame 18, where it starts and where clear brings it back, is the outline alone."""
    pattern = open(os.path.join(os.path.dirname(__file__), "..", "..", "..", "book", "page", "5-2-2-3", "module.xml"), encoding="utf-8").read()
    colours = dict((int(k), c) for k, c in re.findall(r'name="cBox_(\d+)"[^>]*><shape fill="(#[0-9a-fA-F]+)"', pattern))
    outline = ('M40 130 Q30 150 40 170 L180 176 L180 124 Z M186 118 L212 118 L212 182 L186 182 Z '
               'M218 122 L440 126 L440 174 L218 178 Z M446 118 L472 118 L472 182 L446 182 Z '
               'M478 126 L520 124 Q540 112 546 108 L546 192 Q540 188 520 176 L478 174 Z')
    holes = "".join(f'<shape fill="#ffffff" stroke="#5b3d1e" strokeWidth="2" circle="{x} 150 7"/>'
                    for x in [250 + k * 34 for k in range(6)] + [505])
    fills = {picture_frame(k): colours[k] for k in range(1, 18)}
    frames = "".join(f'<shape frames="{k}" fill="{fills.get(k, "#ffffff")}" d="{outline}"/>' for k in range(1, 19))
    return (f'<clip name="cake" x="0" y="0" length="18">{frames}<shape fill="none" stroke="#3b3b3b" strokeWidth="3" '
            f'joints="round" d="{outline}"/><shape fill="#3b3b3b" rect="80 138 40 8" radius="3"/>{holes}<stop/></clip>'
            + text("幫直笛著色", 0, 250, 567, 22, MUTED, "center"))


def write_all(book):
    leaf(book, 0, "直笛的樣子", "直笛有三個部分:頭部、中部和尾部。按「下一頁」一部分一部分看。",
         art.recorder(400, 300, 1.7) + label(160, 300, "頭部", 120, 200) + label(420, 300, "中部", 360, 200)
         + label(660, 300, "尾部", 600, 200), False, True)
    leaf(book, 1, "頭部:吹口和風口", "嘴唇輕輕含住吹口,不要咬;吹出的氣從風口出來,直笛就會響。",
         art.recorder(560, 300, 2.4, highlight="head") + label(150, 300, "吹口", 110, 200)
         + label(250, 290, "風口", 250, 370), True, True)
    leaf(book, 2, "中部:指孔", "左手按上面三個孔和背面的拇指孔,右手按下面四個孔（最後一個在尾部）。",
         art.recorder(400, 290, 1.7, highlight="holes") + label(330, 290, "左手", 250, 200)
         + label(500, 290, "右手", 470, 200) + label(316, 300, "拇指孔在背面", 246, 360), True, True)
    spots, tools = magnifier()
    board_page(book, "page/5-2-1-43", "活動四  直笛小書 (4)", "content43", "DrawBoard", "2", "",
               art.recorder(290, 180, 1.45), [spots] + tools, True, True,
               "按「放大鏡」,再按直笛的吹口、指孔或尾部,看放大的樣子;也可以在板子上畫一畫。",
               "Page 4 of the recorder book: a drawing board of the second form with the magnifier.")
    board_page(book, "page/5-2-1-45", "活動四  直笛小書 (6)", "content45", "FakeBucket", "3", "",
               cake(), [], True, False,
               "先按「油漆桶」,再選一個顏色,按一下直笛,直笛就換上那個顏色。",
               "Page 6 of the recorder book: the colouring board.", swatches=17,
               swatch_name=lambda k: f"cBox_{k}_c_{picture_frame(k)}")
