# Flat drawings of chapters 1 and 2 (children, the school, instruments, notes and staves), as
# timeline children of the module format. Each takes its place and scale; origins are noted.
import math

from kit import darken, lighten

SKIN, HAIR = "#f6d2b0", "#3b2a20"
NOTE_D = "M0 30 a10 8 0 1 0 0.1 0 Z M9 30 L9 0 L24 5 L24 12 L12 8 L12 30 Z"


def g(inner, x=0, y=0, scale=1, name=None, extra=""):
    n = f' name="{name}"' if name else ""
    return f'<clip{n} x="{x}" y="{y}" scale="{scale}"{extra}>{inner}</clip>'


def _held_recorder():
    """A small recorder from the mouth at (0, -100) down and forward, held with the left hand
    over the upper holes and the right hand over the lower ones (the child faces us, so the left
    hand is on our right)."""
    k, dx, dy = 0.2, math.cos(math.radians(75)), math.sin(math.radians(75))
    cx, cy = 180 * k * dx, -100 + 180 * k * dy
    at = lambda axis: (round(cx + axis * k * dx, 1), round(cy + axis * k * dy, 1))
    (ux, uy), (lx, ly) = at(-36), at(62)
    arms = (f'<shape fill="none" stroke="{SKIN}" strokeWidth="9" caps="round" d="M22 -70 Q40 -44 {ux} {uy}"/>'
            f'<shape fill="none" stroke="{SKIN}" strokeWidth="9" caps="round" d="M-22 -70 Q-30 -34 {lx} {ly}"/>')
    hands = (f'<shape fill="{SKIN}" stroke="{darken(SKIN, 0.15)}" strokeWidth="1.5" ellipse="{ux} {uy} 8 6"/>'
             f'<shape fill="{SKIN}" stroke="{darken(SKIN, 0.15)}" strokeWidth="1.5" ellipse="{lx} {ly} 8 6"/>')
    return recorder(round(cx, 1), round(cy, 1), k, rotation=75) + arms + hands


def child(x, y, shirt, scale=1.0, girl=False, mouth_open=False, arms_up=False, name=None, extra="",
          playing_recorder=False):
    """A child standing, feet at (x, y), about 150 units tall at scale 1; with `playing_recorder`
    the child holds a recorder to the mouth with both hands."""
    hair = (f'<shape fill="{HAIR}" d="M-30 -118 Q-32 -150 0 -152 Q32 -150 30 -118 L34 -80 L22 -84 L24 -112 L-24 -112 L-22 -84 L-34 -80 Z"/>'
            if girl else f'<shape fill="{HAIR}" d="M-28 -116 Q-30 -150 0 -150 Q30 -150 28 -116 Q20 -132 0 -130 Q-20 -132 -28 -116 Z"/>')
    arm_l = "M-22 -70 Q-48 -96 -44 -118" if arms_up else "M-22 -70 Q-40 -50 -36 -30"
    arm_r = "M22 -70 Q48 -96 44 -118" if arms_up else "M22 -70 Q40 -50 36 -30"
    mouth = ('<shape fill="#c0392b" ellipse="0 -100 6 5"/>' if mouth_open else
             '<shape fill="none" stroke="#8e3b2e" strokeWidth="2" caps="round" d="M-6 -102 Q0 -96 6 -102"/>')
    skirt = (f'<shape fill="{darken(shirt, 0.25)}" d="M-24 -36 L24 -36 L32 -8 L-32 -8 Z"/>' if girl else
             f'<shape fill="#3f5f8a" rect="-20 -38 40 30" radius="4"/>')
    body = (f'<shape fill="#5b4a3a" rect="-16 -10 12 10" radius="3"/><shape fill="#5b4a3a" rect="4 -10 12 10" radius="3"/>'
            f'<shape fill="{SKIN}" rect="-14 -20 8 12"/><shape fill="{SKIN}" rect="6 -20 8 12"/>' + skirt
            + ("" if playing_recorder else
               f'<shape fill="none" stroke="{SKIN}" strokeWidth="9" caps="round" d="{arm_l}"/>'
               f'<shape fill="none" stroke="{SKIN}" strokeWidth="9" caps="round" d="{arm_r}"/>')
            + f'<shape fill="{shirt}" d="M-24 -80 Q0 -88 24 -80 L26 -36 L-26 -36 Z"/>'
            f'<shape fill="{SKIN}" circle="0 -112 30"/>' + hair +
            '<shape fill="#3b2a20" circle="-10 -112 3.5"/><shape fill="#3b2a20" circle="10 -112 3.5"/>'
            '<shape fill="#f4a6a0" alpha="0.7" circle="-18 -102 5"/><shape fill="#f4a6a0" alpha="0.7" circle="18 -102 5"/>'
            + mouth + (_held_recorder() if playing_recorder else ""))
    return g(body, x, y, scale, name, extra)


def school(x, y, scale=1.0):
    """The school: a building with a clock tower and a flag, bottom left at (x, y), 360 wide."""
    win = "".join(f'<shape fill="#bfe3f5" stroke="#8a6d4d" strokeWidth="2" rect="{20 + c * 56} {-150 + r * 60} 36 34" radius="3"/>'
                  for r in range(2) for c in range(6) if not (r == 1 and c in (2, 3)))
    inner = ('<shape fill="#f3e2c4" rect="0 -190 340 190"/><shape fill="#c0533f" d="M-14 -190 L354 -190 L340 -210 L0 -210 Z"/>'
             '<shape fill="#f3e2c4" rect="130 -270 80 80"/><shape fill="#c0533f" d="M120 -270 L170 -310 L220 -270 Z"/>'
             '<shape fill="#ffffff" stroke="#8a6d4d" strokeWidth="3" circle="170 -236 22"/>'
             '<shape fill="none" stroke="#3b3b3b" strokeWidth="3" caps="round" d="M170 -236 L170 -250 M170 -236 L180 -232"/>'
             + win + '<shape fill="#8a6d4d" rect="140 -62 60 62" radius="4"/><shape fill="#a9855e" rect="146 -56 22 56"/>'
             '<shape fill="#a9855e" rect="172 -56 22 56"/>'
             '<shape fill="#9a9a9a" rect="380 -260 5 260"/><shape fill="#e8736c" d="M385 -258 L440 -244 L385 -230 Z"/>')
    return g(inner, x, y, scale)


def sun(x, y, r=46, name=None, extra=""):
    rays = "".join(f'<shape fill="#ffd166" rotation="{a}" d="M-5 {-r - 26} L5 {-r - 26} L0 {-r - 8} Z"/>' for a in range(0, 360, 30))
    return g(rays + f'<shape fill="#ffd166" circle="0 0 {r}"/><shape fill="#ffe29a" circle="-12 -12 {r * 0.45}"/>', x, y, 1, name, extra)


def hills(color="#7cc46a"):
    return (f'<shape fill="{lighten(color, 0.25)}" d="M0 430 Q200 360 420 420 T800 400 L800 600 L0 600 Z"/>'
            f'<shape fill="{color}" d="M0 470 Q260 430 520 470 T800 460 L800 600 L0 600 Z"/>')


def cloud(x, y, s=1.0):
    return g('<shape fill="#ffffff" d="M0 0 a24 24 0 0 1 40 -18 a30 30 0 0 1 54 6 a20 20 0 0 1 16 32 L-6 20 a14 14 0 0 1 6 -20 Z"/>', x, y, s)


def note(x, y, color, scale=1.0, extra=""):
    return f'<shape fill="{color}" x="{x}" y="{y}" scale="{scale}" d="{NOTE_D}"{extra}/>'


def staff(x, y, w, gap=14, color="#5b4a3a"):
    lines = "".join(f'<shape fill="{color}" rect="{x} {y + k * gap} {w} 2"/>' for k in range(5))
    x0, t = x + 26, y
    clef = (f'<shape fill="none" stroke="{color}" strokeWidth="3" caps="round" joints="round" d="'
            f'M{x0 - 6} {t + 5.4 * gap} Q{x0 - 2} {t + 6 * gap} {x0 + 1} {t + 5.4 * gap} L{x0 + 2} {t - 1.2 * gap} '
            f'Q{x0 + 12} {t - 0.2 * gap} {x0 + 4} {t + 1.2 * gap} Q{x0 - 14} {t + 2.6 * gap} {x0 - 10} {t + 3.6 * gap} '
            f'Q{x0 - 4} {t + 4.6 * gap} {x0 + 8} {t + 4 * gap} Q{x0 + 12} {t + 3 * gap} {x0 + 2} {t + 2.8 * gap} '
            f'Q{x0 - 6} {t + 3.2 * gap} {x0} {t + 3.6 * gap}"/>')
    return lines + clef


# ---- instruments: each drawn around its origin, about 200 units at scale 1 ----

def recorder(x, y, scale=1.0, rotation=0, name=None, extra="", highlight=None):
    """A soprano recorder lying from the mouthpiece (left) to the bell (right), centred at the
    origin, 360 long. `highlight` marks one part: "head", "holes" or "foot"."""
    wood, dark = "#e8c48c", "#a77b43"
    mark = {"head": "M-190 -22 L-80 -22 L-80 22 L-190 22 Z", "holes": "M-80 -24 L110 -24 L110 24 L-80 24 Z",
            "foot": "M110 -26 L190 -26 L190 26 L110 26 Z"}
    inner = ""
    if highlight:
        inner += f'<shape fill="#ffd166" alpha="0.55" d="{mark[highlight]}" />'
    inner += (f'<shape fill="{wood}" stroke="{dark}" strokeWidth="2" d="M-180 -9 Q-186 0 -180 9 L-90 14 L-90 -14 Z"/>'
              f'<shape fill="{dark}" rect="-150 -6 22 5" radius="2"/>'
              f'<shape fill="{darken(wood, 0.1)}" stroke="{dark}" strokeWidth="2" rect="-92 -16 14 32" radius="4"/>'
              f'<shape fill="{wood}" stroke="{dark}" strokeWidth="2" d="M-78 -13 L110 -11 L110 11 L-78 13 Z"/>'
              f'<shape fill="{darken(wood, 0.1)}" stroke="{dark}" strokeWidth="2" rect="106 -15 14 30" radius="4"/>'
              f'<shape fill="{wood}" stroke="{dark}" strokeWidth="2" d="M120 -12 L170 -14 Q186 -20 188 -22 L188 22 Q186 20 170 14 L120 12 Z"/>')
    # Six holes on the body and the seventh, a double hole, on the foot.
    inner += "".join(f'<shape fill="#5b3d1e" circle="{-50 + k * 28} 0 5"/>' for k in range(6))
    inner += '<shape fill="#5b3d1e" circle="140 -3 3.5"/><shape fill="#5b3d1e" circle="147 3 3"/>'
    return g(inner, x, y, scale, name, f' rotation="{rotation}"' + extra)


def tambourine(x, y, scale=1.0, name=None, extra=""):
    jingles = "".join(
        f'<shape fill="#d8dde2" stroke="#7f8c8d" strokeWidth="2" rotation="{a}" d="M-12 -86 L12 -86 L12 -70 L-12 -70 Z"/>'
        for a in range(0, 360, 60))
    return g('<shape fill="#c0392b" circle="0 0 80"/><shape fill="#f7e7c4" circle="0 0 66"/>'
             '<shape fill="none" stroke="#e0c890" strokeWidth="2" circle="0 0 52"/>' + jingles, x, y, scale, name, extra)


def triangle(x, y, scale=1.0, name=None, extra=""):
    return g('<shape fill="none" stroke="#b0b8bf" strokeWidth="9" joints="round" d="M-10 -90 L-80 60 L80 60 L14 -82"/>'
             '<shape fill="none" stroke="#7a8793" strokeWidth="2" d="M-10 -90 L-7 -106"/>'
             '<shape fill="#7a8793" rect="70 -40 70 6" radius="3" rotation="-30"/>', x, y, scale, name, extra)


def drum(x, y, scale=1.0, name=None, extra="", color="#2f6db5", sticks=True):
    zig = "M-80 -30 L-50 40 L-20 -30 L10 40 L40 -30 L70 40"
    pair = ('<shape fill="#8e6b3a" rect="20 -120 8 90" radius="4" rotation="30"/>'
            '<shape fill="#8e6b3a" rect="-30 -120 8 90" radius="4" rotation="-30"/>') if sticks else ""
    return g(f'<shape fill="{darken(color, 0.2)}" ellipse="0 40 90 26"/><shape fill="{color}" rect="-90 -40 180 80"/>'
             f'<shape fill="none" stroke="#f5cd79" strokeWidth="4" d="{zig}"/>'
             '<shape fill="#f1ede3" stroke="#9a8f7a" strokeWidth="3" ellipse="0 -40 90 26"/>' + pair, x, y, scale, name, extra)


def castanets(x, y, scale=1.0, name=None, extra=""):
    return g('<shape fill="#8b2c1f" d="M-70 10 Q-70 -60 0 -60 Q70 -60 70 10 Z"/>'
             '<shape fill="#a8402f" d="M-70 22 Q-70 80 0 80 Q70 80 70 22 Z"/>'
             '<shape fill="#e74c3c" ellipse="-20 -30 18 10"/><shape fill="#f1c40f" rect="-6 -8 12 36" radius="3"/>',
             x, y, scale, name, extra)


def wood_block(x, y, scale=1.0, name=None, extra=""):
    return g('<shape fill="#b5651d" d="M-80 0 Q-80 -60 0 -64 Q80 -60 80 0 Q80 50 0 54 Q-80 50 -80 0 Z"/>'
             '<shape fill="#5b3d1e" d="M-60 -4 Q0 14 60 -4 L60 4 Q0 22 -60 4 Z"/>'
             '<shape fill="#d08a45" ellipse="-26 -30 22 10"/>'
             '<shape fill="none" stroke="#8e6b3a" strokeWidth="8" d="M96 -20 L70 -96"/><shape fill="#5b3d1e" circle="68 -102 13"/>',
             x, y, scale, name, extra)


def xylophone(x, y, scale=1.0, name=None, extra=""):
    colors = ["#e74c3c", "#e67e22", "#f1c40f", "#2ecc71", "#1abc9c", "#3498db", "#9b59b6", "#e84393"]
    bars = "".join(f'<shape fill="{c}" stroke="{darken(c, 0.3)}" strokeWidth="2" rect="{-112 + k * 28} {-60 + k * 4} 22 {120 - k * 8}" radius="4"/>'
                   for k, c in enumerate(colors))
    return g('<shape fill="#8e6b3a" d="M-124 -40 L118 -20 L118 -10 L-124 -28 Z"/><shape fill="#8e6b3a" d="M-124 40 L118 28 L118 38 L-124 52 Z"/>'
             + bars, x, y, scale, name, extra)


def piano(x, y, scale=1.0, name=None, extra=""):
    whites = "".join(f'<shape fill="#ffffff" stroke="#5b5b5b" strokeWidth="1.5" rect="{-105 + k * 30} 0 30 70"/>' for k in range(7))
    blacks = "".join(f'<shape fill="#222222" rect="{-105 + k * 30 + 21} 0 18 42"/>' for k in (0, 1, 3, 4, 5))
    return g('<shape fill="#3b2a20" rect="-120 -100 240 110" radius="8"/><shape fill="#5b4030" rect="-110 -90 220 70" radius="4"/>'
             '<shape fill="#f3e2c4" rect="-40 -80 80 40"/>' + whites + blacks +
             '<shape fill="#3b2a20" rect="-116 70 14 50"/><shape fill="#3b2a20" rect="102 70 14 50"/>', x, y, scale, name, extra)


def hand_bell(x, y, scale=1.0, name=None, extra=""):
    return g('<shape fill="#8e6b3a" rect="-8 -110 16 50" radius="6"/><shape fill="#f1c40f" stroke="#b7950b" strokeWidth="3" '
             'd="M-14 -62 Q-50 -50 -56 30 L56 30 Q50 -50 14 -62 Z"/><shape fill="#b7950b" circle="0 40 12"/>',
             x, y, scale, name, extra)


def metronome(x, y, scale=1.0, name=None, extra=""):
    return g('<shape fill="#8e4a2a" d="M-60 80 L-30 -100 L30 -100 L60 80 Z"/><shape fill="#f3e2c4" d="M-40 40 L-20 -80 L20 -80 L40 40 Z"/>'
             '<shape fill="#3b3b3b" rect="-3 -90 6 130" rotation="18"/>', x, y, scale, name, extra)


def baton_hand(x, y, scale=1.0, name=None, extra=""):
    return g(f'<shape fill="#ffffff" rect="0 -3 120 6" radius="3"/><shape fill="#5b4a3a" rect="-8 -6 26 12" radius="5"/>'
             f'<shape fill="{SKIN}" circle="-16 0 16"/>', x, y, scale, name, extra)
