# Drawings of chapter 3: rhythm notes, the body as an instrument, the instruments the earlier
# chapters did not draw, and the tool cursors. Each is drawn around its origin.
import art
from art import SKIN, g
from kit import darken, lighten

LINE = "#3b3b3b"


# ---- rhythm notes: about 60 units tall, the note heads on y = 0 ----

def quarter(x, y, color=LINE, s=1.0):
    return g(f'<shape fill="{color}" ellipse="0 0 11 8" rotation="-20"/><shape fill="{color}" rect="8 -52 3.5 52"/>', x, y, s)


def eighths(x, y, color=LINE, s=1.0):
    return g(f'<shape fill="{color}" ellipse="-16 0 11 8" rotation="-20"/><shape fill="{color}" rect="-8 -52 3.5 52"/>'
             f'<shape fill="{color}" ellipse="22 0 11 8" rotation="-20"/><shape fill="{color}" rect="30 -52 3.5 52"/>'
             f'<shape fill="{color}" rect="-8 -54 41.5 8"/>', x, y, s)


def half(x, y, color=LINE, s=1.0):
    return g(f'<shape fill="none" stroke="{color}" strokeWidth="3.5" ellipse="0 0 10 7" rotation="-20"/>'
             f'<shape fill="{color}" rect="8 -52 3.5 52"/>', x, y, s)


def rest(x, y, color=LINE, s=1.0):
    return g(f'<shape fill="none" stroke="{color}" strokeWidth="5" caps="round" joints="round" '
             f'd="M-4 -50 L8 -36 L-6 -22 L8 -8 Q-8 -10 -2 6"/>', x, y, s)


NOTES = {"quarter": (quarter, "走", 1), "eighths": (eighths, "跑跑", 1), "half": (half, "走—", 2),
         "rest": (rest, "休", 1)}


def beat_strip(x, y, beats, w=90, color="#6aab3c", lit=None):
    """A row of rhythm beats, each note in a box w wide; `lit` marks one box."""
    out = []
    for k, kind in enumerate(beats):
        fill = lighten(color, 0.55) if lit == k else "#ffffff"
        out.append(f'<shape fill="{fill}" stroke="{color}" strokeWidth="3" rect="{x + k * w} {y} {w - 8} 96" radius="12"/>')
        out.append(NOTES[kind][0](x + k * w + (w - 8) / 2 - (3 if kind != "eighths" else 8), y + 66))
    return "".join(out)


# ---- the body as an instrument: plain (outline to colour in) or coloured ----

def _style(coloured, fill):
    return (f'fill="{fill}" stroke="{darken(fill, 0.45)}"' if coloured else f'fill="#ffffff" stroke="{LINE}"') + ' strokeWidth="3"'


def _hand(x, y, rot, coloured, scale=1.0):
    st = _style(coloured, SKIN)
    fingers = "".join(f'<shape {st} rect="{-22 + k * 12} -58 11 40" radius="5"/>' for k in range(4))
    return g(fingers + f'<shape {st} d="M-24 -24 L24 -24 L26 16 Q0 30 -24 16 Z"/>'
             f'<shape {st} rect="24 -22 11 30" radius="5" rotation="30"/>'
             f'<shape {_style(coloured, "#4a90d9")} rect="-20 16 40 30" radius="4"/>', x, y, scale,
             extra=f' rotation="{rot}"')


def motion(coloured, x, y, color="#f0a030"):
    c = color if coloured else LINE
    return "".join(f'<shape fill="none" stroke="{c}" strokeWidth="3" caps="round" d="M{x + dx} {y + dy} l{lx} {ly}"/>'
                   for dx, dy, lx, ly in ((-34, -20, -16, -8), (-36, 0, -18, 0), (-34, 20, -16, 8),
                                          (34, -20, 16, -8), (36, 0, 18, 0), (34, 20, 16, 8)))


def clapping(coloured):
    return _hand(-22, 10, 20, coloured) + _hand(22, 10, -20, coloured) + motion(coloured, 0, -30)


def stamping(coloured):
    """A leg in shorts coming down hard: the knee, the shin, a sock and a shoe on the floor."""
    skin = _style(coloured, SKIN)
    shorts = _style(coloured, "#3f5f8a")
    sock = _style(coloured, "#ffffff")
    shoe = _style(coloured, "#c0392b")
    floor = "#8e6b3a" if coloured else "#ffffff"
    return (f'<shape {shorts} d="M-34 -96 L18 -96 L22 -62 L-30 -62 Z"/>'
            f'<shape {skin} d="M-26 -62 L16 -62 L14 -22 L-22 -22 Z"/>'
            f'<shape {sock} rect="-24 -24 38 14" radius="3"/>'
            f'<shape {shoe} d="M-28 -10 L14 -10 Q48 -8 54 8 L54 12 L-30 12 Z"/>'
            f'<shape fill="none" stroke="{LINE}" strokeWidth="3" d="M-30 12 L54 12"/>'
            f'<shape fill="{floor}" stroke="{LINE}" strokeWidth="3" rect="-70 14 150 10" radius="3"/>'
            + "".join(f'<shape fill="none" stroke="{"#f0a030" if coloured else LINE}" strokeWidth="3" caps="round" d="M{x} 32 l{dx} 12"/>'
                      for x, dx in ((-50, -8), (10, 0), (66, 8)))
            + f'<shape fill="none" stroke="{"#f0a030" if coloured else LINE}" strokeWidth="3" caps="round" '
              f'd="M-48 -40 l-14 0 M-46 -24 l-16 6 M36 -40 l14 0 M34 -24 l16 6"/>')


def patting(coloured):
    """A child's lap seen from the front: two knees, a hand coming down flat on each."""
    leg = _style(coloured, "#3f5f8a")
    shoe = _style(coloured, "#c0392b")
    out = ""
    for dx in (-30, 30):
        out += (f'<shape {leg} rect="{dx - 24} -10 48 40" radius="14"/><shape {leg} rect="{dx - 18} 26 36 30" radius="6"/>'
                f'<shape {shoe} rect="{dx - 22} 52 44 12" radius="6"/>')
    return (out + _hand(-30, -40, 180, coloured, 0.75) + _hand(30, -40, 180, coloured, 0.75)
            + motion(coloured, 0, -64, "#6aab3c"))


def snapping(coloured):
    """A hand snapping its fingers: the thumb and the middle finger meet with a spark, the other
    fingers curled into the palm, the sleeve below."""
    st = _style(coloured, SKIN)
    spark = "#ffd166" if coloured else "#ffffff"
    curled = "".join(f'<shape {st} rect="-24 {y} 46 13" radius="6"/>' for y in (-10, 4, 18))
    return g(f'<shape {_style(coloured, "#4a90d9")} rect="-34 52 60 20" radius="4"/>'
             f'<shape {st} d="M-32 56 L-34 -4 Q-32 -24 -12 -24 L14 -24 Q30 -22 30 -4 L26 56 Z"/>'
             + curled +
             f'<shape {st} rect="-30 -76 16 56" radius="8" rotation="8"/>'
             f'<shape {st} rect="-2 -60 16 44" radius="8" rotation="-40"/>'
             f'<shape fill="{spark}" stroke="{LINE}" strokeWidth="2" d="M-12 -92 L-6 -80 L6 -78 L-4 -71 L-1 -58 L-12 -65 L-23 -58 L-20 -71 L-30 -78 L-18 -80 Z"/>'
             f'<shape fill="none" stroke="{"#f0a030" if coloured else LINE}" strokeWidth="3" caps="round" '
             f'd="M10 -86 l14 -8 M14 -70 l16 0 M-34 -86 l-14 -8"/>', 0, 4)


# ---- more instruments, about 180 units wide at scale 1 ----

def trumpet(x, y, scale=1.0):
    brass, dark = "#f1c40f", "#b7950b"
    return g(f'<shape fill="{brass}" stroke="{dark}" strokeWidth="3" d="M-90 -6 L40 -6 L90 -40 L90 40 L40 6 L-90 6 Z"/>'
             f'<shape fill="none" stroke="{dark}" strokeWidth="6" d="M-40 6 Q-40 36 -10 36 L20 36 Q40 36 40 6"/>'
             + "".join(f'<shape fill="{dark}" rect="{-30 + k * 18} -30 8 24" radius="3"/>' for k in range(3))
             + f'<shape fill="{dark}" rect="-100 -10 14 20" radius="4"/>', x, y, scale)


def maracas(x, y, scale=1.0):
    one = lambda dx, rot, c: (f'<clip x="{dx}" y="0" rotation="{rot}"><shape fill="#8e6b3a" rect="-6 10 12 70" radius="5"/>'
                              f'<shape fill="{c}" stroke="{darken(c, 0.3)}" strokeWidth="3" ellipse="0 -20 34 42"/>'
                              f'<shape fill="#ffffff" alpha="0.5" ellipse="-10 -34 8 12"/></clip>')
    return g(one(-36, -16, "#e74c3c") + one(36, 16, "#27ae60"), x, y, scale)


def guitar(x, y, scale=1.0):
    body = 'fill="#d08a45" stroke="#8e5a2a" strokeWidth="3"'
    return g(f'<shape fill="#5b3d1e" rect="-8 -170 16 130"/><shape fill="#3b2a20" rect="-12 -196 24 30" radius="4"/>'
             f'<shape {body} ellipse="0 40 56 50"/><shape {body} ellipse="0 -26 42 38"/>'
             f'<shape fill="#d08a45" ellipse="0 8 44 30"/>'
             '<shape fill="#3b2a20" circle="0 4 16"/><shape fill="#3b2a20" rect="-16 54 32 8" radius="3"/>'
             + "".join(f'<shape fill="#eeeeee" rect="{-5 + k * 3.4} -190 1 248"/>' for k in range(4)), x, y, scale)


def flute(x, y, scale=1.0):
    return g('<shape fill="#d8dde2" stroke="#7f8c8d" strokeWidth="3" rect="-110 -9 220 18" radius="8"/>'
             '<shape fill="#7f8c8d" ellipse="-84 0 6 4"/>'
             + "".join(f'<shape fill="#b0b8bf" stroke="#7f8c8d" strokeWidth="1.5" circle="{-30 + k * 20} 0 6"/>' for k in range(6)),
             x, y, scale)


def violin(x, y, scale=1.0):
    return g('<shape fill="#b5651d" stroke="#6e3b10" strokeWidth="3" d="M0 -80 Q44 -80 40 -40 Q30 -20 40 0 Q52 40 0 60 Q-52 40 -40 0 Q-30 -20 -40 -40 Q-44 -80 0 -80 Z"/>'
             '<shape fill="#3b2a20" rect="-6 -150 12 120"/><shape fill="#3b2a20" rect="-8 -170 16 24" radius="6"/>'
             '<shape fill="#3b2a20" d="M-16 26 L16 26 L12 34 L-12 34 Z"/>'
             '<shape fill="#3b2a20" d="M-22 -20 q-6 10 0 20 M22 -20 q6 10 0 20" stroke="#3b2a20" strokeWidth="3"/>'
             '<shape fill="#8e6b3a" rect="-110 -4 200 5" rotation="-30"/>', x, y, scale)


def harmonica(x, y, scale=1.0):
    return g('<shape fill="#c0c6cc" stroke="#6d7984" strokeWidth="3" rect="-90 -26 180 52" radius="8"/>'
             '<shape fill="#2e86c1" rect="-84 -8 168 16"/>'
             + "".join(f'<shape fill="#1b4f72" rect="{-80 + k * 16.5} -5 11 10"/>' for k in range(10)), x, y, scale)


INSTRUMENTS = {
    "snare": ("小鼓", lambda s: art.drum(0, 20, 0.5 * s, sticks=True)),
    "trumpet": ("小喇叭", lambda s: trumpet(0, 0, 0.5 * s)),
    "tambourine": ("鈴鼓", lambda s: art.tambourine(0, 0, 0.42 * s)),
    "maracas": ("沙鈴", lambda s: maracas(0, 8, 0.55 * s)),
    "guitar": ("吉他", lambda s: guitar(0, 24, 0.3 * s)),
    "bassdrum": ("大鼓", lambda s: art.drum(0, 8, 0.45 * s, color="#b5651d", sticks=False)
                 + f'<shape fill="none" stroke="#8e6b3a" strokeWidth="{5 * s:g}" d="M{44 * s:g} {-4 * s:g} L{22 * s:g} {-42 * s:g}"/>'
                 f'<shape fill="#f1ede3" stroke="#c9c2ad" strokeWidth="1" circle="{20 * s:g} {-46 * s:g} {9 * s:g}"/>'),
    "flute": ("長笛", lambda s: flute(0, 0, 0.4 * s)),
    "violin": ("小提琴", lambda s: violin(0, 16, 0.36 * s)),
    "piano": ("鋼琴", lambda s: art.piano(0, 0, 0.32 * s)),
    "castanets": ("響板", lambda s: art.castanets(0, 0, 0.45 * s)),
    "harmonica": ("口琴", lambda s: harmonica(0, 0, 0.42 * s)),
    "xylophone": ("木琴", lambda s: art.xylophone(0, 0, 0.32 * s)),
    "woodblock": ("木魚", lambda s: art.wood_block(-6, 10, 0.4 * s)),
    "bell": ("手搖鈴", lambda s: art.hand_bell(0, 20, 0.42 * s)),
    "recorder": ("直笛", lambda s: art.recorder(0, 0, 0.24 * s, rotation=-30)),
}


# ---- tool cursors, centred on the pointer ----

def bucket_cursor():
    return ('<shape fill="#5b8fb9" stroke="#2f5573" strokeWidth="2" d="M-14 -10 L14 -10 L10 16 L-10 16 Z"/>'
            '<shape fill="#e74c3c" ellipse="0 -10 14 5"/><shape fill="none" stroke="#2f5573" strokeWidth="2" d="M-12 -10 Q0 -30 12 -10"/>'
            '<shape fill="#e74c3c" d="M14 -8 Q22 0 18 10 Q12 4 14 -8 Z"/>')


def eraser_cursor():
    return ('<shape fill="#f4a6a0" stroke="#a8332c" strokeWidth="2" d="M-16 4 L2 -16 L18 -2 L0 18 Z"/>'
            '<shape fill="#ffffff" stroke="#a8332c" strokeWidth="2" d="M-16 4 L-6 -7 L10 7 L0 18 Z"/>')


def glass():
    return ('<shape fill="#ffffff" alpha="0.25" circle="0 0 30"/><shape fill="none" stroke="#5b656e" strokeWidth="6" circle="0 0 30"/>'
            '<shape fill="#5b656e" rect="20 20 12 36" radius="6" rotation="-45"/>')
