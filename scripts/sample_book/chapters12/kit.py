# The page kit of chapters 1 and 2: the look of gen.py (its helpers are read from it, so both
# stay one style) plus the controls that the activity pages carry.
import ast
import os
from xml.sax.saxutils import escape

_GEN = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "gen.py")


def _gen_helpers():
    # gen.py writes the book when it runs; take only its functions and literal constants.
    tree = ast.parse(open(_GEN, encoding="utf-8").read())
    keep = []
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.Import, ast.ImportFrom)):
            keep.append(node)
        elif isinstance(node, ast.Assign):
            try:
                ast.literal_eval(node.value)
                keep.append(node)
            except ValueError:
                pass
    space = {}
    exec(compile(ast.Module(body=keep, type_ignores=[]), _GEN, "exec"), space)
    return space


G = _gen_helpers()
text, button, lighten, darken, notes, hover_wav, cjk_text, cjk_marks = (
    G[n] for n in ("text", "button", "lighten", "darken", "notes", "hover_wav", "cjk_text", "cjk_marks"))
CHAPTERS, NUMS, INK, PAPER = G["CHAPTERS"], G["NUMS"], G["INK"], G["PAPER"]
HOME_BLUE, BACK_GREY = G["HOME_BLUE"], G["BACK_GREY"]
MUTED = "#9a8f7a"


def header(title, sub, color):
    return G["header"](title, sub, color)


def nav3(color):
    """The three ways back of a content page: section, chapter, home."""
    return G["nav_row"]([("backPrev", "回小節", BACK_GREY), ("backDir", "回單元", color),
                         ("backBook", "回首頁", HOME_BLUE)])


def hidden(name, value):
    return f'<text name="{name}" x="0" y="0" width="10" size="10" visible="false">{escape(value)}</text>'


def sounds_lib(sounds):
    return "".join(f'\n    <sound id="{sid}" src="sounds/{f}"/>' for sid, f in sounds)


def module(body, options, sounds=(), library="", comment=""):
    opts = " ".join(f'{k}="{v}"' for k, v in options.items())
    note = f"\n<!-- {comment} -->" if comment else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>{note}\n<module class="ContentPage" width="800" '
            f'height="600" fps="24">\n  <options {opts}/>\n  <library>\n    <sound id="sound_btn" '
            f'src="sounds/hover.wav"/>{sounds_lib(sounds)}{library}\n  </library>\n  '
            + "\n  ".join(body) + "\n</module>\n")


def write_module(book, rel, xml, wavs, hover=True):
    """Writes book/rel/module.xml, its hover sound and its WAVs ({file: bytes})."""
    xml = cjk_marks(xml)
    d = os.path.join(book, rel)
    os.makedirs(os.path.join(d, "sounds"), exist_ok=True)
    for old in os.listdir(os.path.join(d, "sounds")):
        os.remove(os.path.join(d, "sounds", old))
    with open(os.path.join(d, "module.xml"), "w", encoding="utf-8") as f:
        f.write(xml)
    if hover:
        hover_wav(os.path.join(d, "sounds", "hover.wav"))
    for name, data in wavs.items():
        with open(os.path.join(d, "sounds", name), "wb") as f:
            f.write(data)


def panel(x, y, w, h, color):
    return f'<shape fill="#ffffff" stroke="{lighten(color, 0.4)}" strokeWidth="3" rect="{x} {y} {w} {h}" radius="16"/>'


def instruction(s, x, y, w, color, size=20):
    return text(s, x, y, w, size, darken(color, 0.3), "left", True)


def note_text(s, x, y, w, h, size=16):
    return (f'<text x="{x}" y="{y}" width="{w}" height="{h}" size="{size}" color="{MUTED}" '
            f'align="left" multiline="true">{escape(s)}</text>')


# ---- round icon buttons of the media bar ----

def _round(name, x, y, fill, glyph):
    edge = darken(fill, 0.25)
    looks = []
    for tag, f, dy in (("up", fill, 0), ("over", lighten(fill, 0.25), -1), ("down", darken(fill, 0.08), 1)):
        looks.append(f'<{tag}><shape fill="{edge}" circle="18 {20 + dy} 18"/><shape fill="{f}" '
                     f'stroke="{edge}" strokeWidth="2" circle="18 {18 + dy} 18"/><shape fill="#ffffff" '
                     f'y="{dy}" d="{glyph}"/></{tag}>')
    return f'<button name="{name}" x="{x}" y="{y}">' + "".join(looks) + "</button>"


PLAY = "M13 9 L27 18 L13 27 Z"
PAUSE = "M11 10 L16 10 L16 26 L11 26 Z M20 10 L25 10 L25 26 L20 26 Z"
STOP = "M11 11 L25 11 L25 25 L11 25 Z"
SPEAKER = "M9 14 L14 14 L20 9 L20 27 L14 22 L9 22 Z M23 13 Q27 18 23 23 L22 22 Q25 18 22 14 Z"
MAXIMISE = "M9 9 L16 9 L16 12 L12 12 L12 16 L9 16 Z M27 27 L20 27 L20 24 L24 24 L24 20 L27 20 Z"
RESTORE = "M16 16 L9 16 L9 13 L13 13 L13 9 L16 9 Z M20 20 L27 20 L27 23 L23 23 L23 27 L20 27 Z"


def _timebar(x, y, w, color, frames=30):
    fills = "".join(f'<shape frames="{k}" fill="{color}" rect="0 0 {w * k / frames:.1f} 8" radius="4"/>'
                    for k in range(1, frames + 1))
    return (f'<clip name="mc_timebar" x="{x}" y="{y}" length="{frames}"><shape fill="#e3d9c6" '
            f'rect="0 0 {w} 8" radius="4"/>{fills}<stop/></clip>'
            f'<clip name="btn_timeline" x="{x}" y="{y + 4}" length="1"><shape fill="#ffffff" '
            f'stroke="{darken(color, 0.3)}" strokeWidth="3" circle="0 0 10"/></clip>')


def _volume(x, y, color):
    return (f'<clip name="btn_volume" x="{x}" y="{y}" length="2"><shape frames="2" fill="#ffffff" '
            f'stroke="#c9c2ad" strokeWidth="2" rect="0 -112 36 104" radius="10"/><shape frames="2" '
            f'fill="#e3d9c6" rect="15 -100 6 72" radius="3"/><clip name="slideBar" frames="2" x="12" '
            f'y="0"><shape fill="#000000" alpha="0.01" rect="0 -104 12 80"/></clip><clip name="volSlider" '
            f'frames="2" x="18" y="-100"><shape fill="{color}" stroke="{darken(color, 0.3)}" '
            f'strokeWidth="2" rect="-13 -5 26 10" radius="4"/></clip>'
            + _round("btn_vol", 0, 0, "#5b8fb9", SPEAKER) + "<stop/></clip>")


def media_bar(color, holder, cover="", backdrop=False):
    """A player's holder `mc_ani` (x, y, art: what spans its box) in a dark frame, the page bar under it and
    the full-screen bar `maxBar`. The frame is 472 x 356 at (36, 114)."""
    x, y, art = holder
    out = ['<shape fill="#333333" rect="36 114 472 356" radius="6"/>',
           f'<clip name="mc_ani" x="{x}" y="{y}" length="1">{art}</clip>']
    if cover:
        out.append(cover)
    out.append('<shape fill="#ffffff" stroke="#e3d9c6" strokeWidth="2" rect="36 474 472 44" radius="12"/>')
    out.append(_round("btn_play", 44, 478, "#4caf50", PLAY) + _round("btn_pause", 84, 478, "#f0a030", PAUSE)
               + _round("btn_stop", 124, 478, "#d9534f", STOP))
    out.append(_timebar(176, 492, 250, color))
    out.append(_volume(430, 478, color))
    out.append(_round("btn_max", 468, 478, "#5b8fb9", MAXIMISE))
    if backdrop:
        out.append('<clip name="maxBg" x="0" y="0" length="1"><shape fill="#000000" rect="0 0 800 600"/></clip>')
    out.append('<clip name="maxBar" x="0" y="540"><shape fill="#000000" alpha="0.55" rect="0 0 800 60"/>'
               + _round("btn_play", 16, 12, "#4caf50", PLAY) + _round("btn_pause", 56, 12, "#f0a030", PAUSE)
               + _round("btn_stop", 96, 12, "#d9534f", STOP) + _timebar(150, 26, 420, color)
               + _volume(590, 12, color) + _round("btn_min", 748, 12, "#5b8fb9", RESTORE) + "</clip>")
    return out


def two_state_clip(name, x, y, w, h, label, color, size=18):
    """A clip of two frames: 1 normal, 2 chosen or under the pointer."""
    edge = darken(color, 0.25)
    return (f'<clip name="{name}" x="{x}" y="{y}" length="2">'
            f'<shape frames="1" fill="#ffffff" stroke="{color}" strokeWidth="2" rect="0 0 {w} {h}" radius="10"/>'
            f'<shape frames="2" fill="{color}" stroke="{edge}" strokeWidth="2" rect="0 0 {w} {h}" radius="10"/>'
            f'<text frames="1" x="0" y="{(h - size * 1.3) / 2:.1f}" width="{w}" size="{size}" color="{edge}" align="center" bold="true">{escape(label)}</text>'
            f'<text frames="2" x="0" y="{(h - size * 1.3) / 2:.1f}" width="{w}" size="{size}" color="#ffffff" align="center" bold="true">{escape(label)}</text>'
            '<stop/></clip>')


def arrow_clip(name, x, y, color, left):
    d = "M44 0 L44 64 L0 32 Z" if left else "M0 0 L0 64 L44 32 Z"
    edge = darken(color, 0.25)
    return (f'<clip name="{name}" x="{x}" y="{y}" length="2"><shape frames="1" fill="{color}" stroke="{edge}" '
            f'strokeWidth="2" d="{d}"/><shape frames="2" fill="{lighten(color, 0.25)}" stroke="{edge}" '
            f'strokeWidth="2" d="{d}"/><stop/></clip>')


def speaker_clip(name, x, y, color):
    edge = darken(color, 0.25)
    return (f'<clip name="{name}" x="{x}" y="{y}" length="2"><shape frames="1" fill="{color}" stroke="{edge}" '
            f'strokeWidth="2" rect="0 0 80 36" radius="10"/><shape frames="2" fill="{lighten(color, 0.25)}" '
            f'stroke="{edge}" strokeWidth="2" rect="0 0 80 36" radius="10"/><shape fill="#ffffff" '
            f'd="M22 12 L30 12 L40 4 L40 32 L30 24 L22 24 Z"/><shape fill="none" stroke="#ffffff" strokeWidth="3" '
            f'caps="round" d="M46 10 Q54 18 46 26 M52 6 Q64 18 52 30"/><stop/></clip>')


def zoom_box(x, y, w, h, edge, button_color, views):
    """The magnifier's big box `bigMc`: one frame for each view, 上一個/下一個 between the views and
    關閉 on every one. Each view is a function of its frames attribute and its number, giving the
    view's parts."""
    by = h - 54
    parts = []
    for k, view in enumerate(views, start=1):
        f = f'frames="{k}"'
        parts += view(f, k)
        if k < len(views):
            parts.append(button("nextBtn", w - 120, by, 100, 40, "下一個", button_color, 18).replace("<button", f"<button {f}", 1))
        if k > 1:
            parts.append(button("upBtn", 20, by, 100, 40, "上一個", button_color, 18).replace("<button", f"<button {f}", 1))
    return (f'<clip name="bigMc" x="{x}" y="{y}" length="{len(views)}"><shape fill="#000000" alpha="0.2" rect="6 8 {w} {h}" radius="16"/>'
            f'<shape fill="#fffaf0" stroke="{edge}" strokeWidth="4" rect="0 0 {w} {h}" radius="16"/>'
            + "".join(parts) + button("closeBtn", w // 2 - 50, by, 100, 40, "關閉", "#d9534f", 18) + "<stop/></clip>")
