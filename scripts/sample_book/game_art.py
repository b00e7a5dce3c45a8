#!/usr/bin/env python3
"""Draws the pictures of the sample book's game modules as SVG files and puts them into the
modules' art: the four puzzle pictures (whole, as reference, and cut into twelve fragments), the
scenes that the stamps games ask about, the four steps of the stepper's paper lantern, the
instruments of the matching and finding games (and of the page 5-3-1-3) and the fire game's pail,
fan, newspapers and tap. Writes the games' sounds too, synthesised by sounds.py.

    python3 game_art.py BOOK        (BOOK is the book/ folder)

The modules keep everything else they hold; only the clips named below are written anew.
"""
import math
import os
import re
import shutil
import sys

import sounds

# The sound files of each game (sounds/<file>.wav) and the synthesised sound each one holds.
FEEDBACK = {"right": "right", "wrong": "wrong", "win": "win"}
GAME_SOUNDS = {
    "dice": {"right": "right", "win": "win"},
    "drag3": FEEDBACK, "fire": dict(FEEDBACK, bgm="fire_music"), "match5": FEEDBACK, "pairs": FEEDBACK, "pick": FEEDBACK,
    "spotdiff": FEEDBACK,
    "puzzle": dict(FEEDBACK, question="question"),
    "stamps": dict(FEEDBACK, question="question"),
    "runner": {"wrong": "wrong", "win": "win", "bg": "run_music"},
    "spray": dict(FEEDBACK, bg="bug_music"),
}

SKIN = "#f6cfa8"
SKIN_EDGE = "#c98b5e"
INK = "#3b3b3b"


def darken(color, f=0.2):
    r, g, b = (int(int(color[i:i + 2], 16) * (1 - f)) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (r, g, b)


def svg(w, h, body, view=None):
    box = view or (0, 0, w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{box[0]} {box[1]} {box[2]} {box[3]}">{body}</svg>\n')


def rect(x, y, w, h, fill, stroke=None, sw=2, r=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{s}{extra}/>'


def circle(cx, cy, r, fill, stroke=None, sw=2):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=2):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{s}/>'


def path(d, fill="none", stroke=None, sw=2, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"' \
        if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def line(x1, y1, x2, y2, stroke, sw=2):
    return path(f"M{x1} {y1} L{x2} {y2}", stroke=stroke, sw=sw)


def group(body, tx=0, ty=0, s=1, rot=0):
    return f'<g transform="translate({tx} {ty}) rotate({rot}) scale({s})">{body}</g>'


# --- People -------------------------------------------------------------------------------------

def person(x, y, h, shirt, hair="#3e2723", face="smile", arms=(-30, 30), legs=True, old=False,
           facing=0):
    """A child (or, with `old`, a grandparent) standing with the feet at (x, y), `h` tall.
    `arms` are the angles of the left and right arm from hanging down (degrees, outwards; below
    zero they cross in front of the body).
    `face`: smile, cry, shout, look (eyes down), o (surprised)."""
    u = h / 100.0
    out = []
    head_r = 17 * u
    hy = y - h + head_r
    body_top, body_h = hy + head_r + 2 * u, 38 * u
    if legs:
        out.append(line(x - 7 * u, body_top + body_h - 2 * u, x - 9 * u, y, "#37474f", 7 * u))
        out.append(line(x + 7 * u, body_top + body_h - 2 * u, x + 9 * u, y, "#37474f", 7 * u))
    front = []  # arms crossing in front of the body are drawn over it
    for side, angle in ((-1, arms[0]), (1, arms[1])):
        sx, sy = x + side * 13 * u, body_top + 5 * u
        a = math.radians(angle)
        ex, ey = sx + side * math.sin(a) * 30 * u, sy + math.cos(a) * 30 * u
        arm = (line(sx, sy, ex, ey, darken(shirt) if angle < 0 else shirt, 7 * u)
               + circle(ex, ey, 4.5 * u, SKIN, SKIN_EDGE, 1))
        (front if angle < 0 else out).append(arm)
    out.append(rect(x - 15 * u, body_top, 30 * u, body_h, shirt, None, 0, 9 * u))
    out.extend(front)
    out.append(circle(x, hy, head_r, SKIN, SKIN_EDGE, 1.2))
    if old:
        out.append(path(f"M{x - head_r} {hy} a{head_r} {head_r} 0 0 1 {2 * head_r} 0 "
                        f"q-{head_r} -{head_r * 0.5} -{2 * head_r} 0 Z", fill="#d7d7d7"))
    else:
        out.append(path(f"M{x - head_r} {hy + 2 * u} a{head_r} {head_r} 0 0 1 {2 * head_r} 0 "
                        f"q-{head_r * 0.6} -{head_r * 0.9} -{2 * head_r} 0 Z", fill=hair))
    ex = 6 * u
    fx = x + facing * 4 * u
    if face == "look":
        out.append(line(fx - ex - 2 * u, hy + 3 * u, fx - ex + 2 * u, hy + 3 * u, INK, 1.6 * u))
        out.append(line(fx + ex - 2 * u, hy + 3 * u, fx + ex + 2 * u, hy + 3 * u, INK, 1.6 * u))
    elif face == "cry":
        out.append(path(f"M{fx - ex - 3 * u} {hy} q3 {3 * u} {6 * u} 0", stroke=INK, sw=1.6 * u))
        out.append(path(f"M{fx + ex - 3 * u} {hy} q3 {3 * u} {6 * u} 0", stroke=INK, sw=1.6 * u))
    else:
        out.append(circle(fx - ex, hy, 1.9 * u, INK))
        out.append(circle(fx + ex, hy, 1.9 * u, INK))
    if old:
        out.append(circle(fx - ex, hy, 4 * u, "none", "#795548", 1))
        out.append(circle(fx + ex, hy, 4 * u, "none", "#795548", 1))
    my = hy + 9 * u
    if face == "smile" or face == "look":
        out.append(path(f"M{fx - 5 * u} {my - 1 * u} q{5 * u} {5 * u} {10 * u} 0", stroke="#b23b3b",
                        sw=1.6 * u))
    elif face in ("cry", "shout"):
        out.append(ellipse(fx, my + 1 * u, 5 * u, 4 * u, "#b23b3b"))
        if face == "cry":
            out.append(path(f"M{fx - ex} {hy + 3 * u} q-{2 * u} {6 * u} 0 {8 * u} q{2 * u} -{2 * u} 0 -{8 * u}",
                            fill="#64b5f6"))
            out.append(path(f"M{fx + ex} {hy + 3 * u} q-{2 * u} {6 * u} 0 {8 * u} q{2 * u} -{2 * u} 0 -{8 * u}",
                            fill="#64b5f6"))
    elif face == "o":
        out.append(circle(fx, my + 1 * u, 3 * u, "#b23b3b"))
    out.append(circle(fx - 11 * u, hy + 5 * u, 3 * u, "#f48fb1"))
    out.append(circle(fx + 11 * u, hy + 5 * u, 3 * u, "#f48fb1"))
    return "".join(out)


def firecracker(x, y, s=1, lit=True):
    """A string of firecrackers hanging from (x, y), with sparks at its foot when lit."""
    out = [line(x, y, x, y + 60 * s, "#8d6e63", 2 * s)]
    for i in range(5):
        yy = y + 8 * s + i * 10 * s
        for side in (-1, 1):
            out.append(rect(x + side * 3 * s - (8 * s if side < 0 else 0), yy, 8 * s, 5 * s, "#e53935",
                            "#b71c1c", 0.8 * s, 1.5 * s))
    if lit:
        cx, cy = x, y + 66 * s
        for i in range(10):
            a = math.radians(i * 36)
            out.append(line(cx, cy, cx + math.cos(a) * 12 * s, cy + math.sin(a) * 12 * s, "#ffb300",
                            2 * s))
        out.append(circle(cx, cy, 4 * s, "#fff176"))
    return "".join(out)


def red_envelope(x, y, s=1):
    return (rect(x, y, 16 * s, 22 * s, "#e53935", "#b71c1c", 1, 2)
            + circle(x + 8 * s, y + 9 * s, 4 * s, "#ffd54f"))


def floor(w, y, color="#efe3cf"):
    return rect(0, y, w, 200, color)


# --- Stamps: the scenes the levels ask about (194 x 92) -----------------------------------------

SW, SH = 194, 92


def room(body, wall="#fff3e0", ground="#e8d3b0"):
    return svg(SW, SH, rect(0, 0, SW, SH, wall) + floor(SW, 70, ground) + body)


def scene_broken_bowl():
    bowl = (path("M112 80 l14 -10 l6 8 Z", "#90caf9", "#1e88e5", 1.5)
            + path("M134 82 l12 -12 l8 12 Z", "#90caf9", "#1e88e5", 1.5)
            + path("M152 84 l6 -8 l10 5 Z", "#bbdefb", "#1e88e5", 1.5))
    return room(bowl + person(70, 88, 80, "#ff8a65", face="cry", arms=(150, 150))
                + path("M36 20 l-8 -6 M36 30 l-10 0 M104 20 l8 -6 M104 30 l10 0", stroke="#e53935",
                       sw=2))


def scene_new_year_greeting():
    chair = rect(120, 50, 44, 8, "#8d6e63") + rect(124, 58, 6, 30, "#6d4c41") + rect(156, 58, 6, 30,
                                                                                    "#6d4c41")
    elder = person(142, 70, 68, "#7e57c2", face="smile", arms=(20, 20), legs=False, old=True)
    # Hands joined in front, bowing a little towards the grandparent.
    kid = group(person(0, 0, 74, "#e53935", face="smile", arms=(-35, -35), facing=1), 60, 88,
                rot=8)
    bubble = (path("M78 6 h34 a6 6 0 0 1 6 6 v12 a6 6 0 0 1 -6 6 h-22 l-8 7 l1 -7 h-5 a6 6 0 0 1 "
                   "-6 -6 v-12 a6 6 0 0 1 6 -6 Z", "#ffffff", "#e53935", 1.5)
              + circle(88, 18, 3, "#e53935") + circle(96, 18, 3, "#e53935")
              + circle(104, 18, 3, "#e53935"))
    return room(chair + elder + kid + bubble + red_envelope(24, 40, 0.8))


def scene_litter():
    bin_ = rect(150, 54, 26, 32, "#66bb6a", "#2e7d32", 1.5, 3) + rect(146, 50, 34, 6, "#43a047",
                                                                       None, 0, 2)
    trash = (path("M30 82 l8 -6 l6 7 Z", "#bdbdbd", "#757575", 1) + rect(112, 78, 12, 7, "#ffcc80",
                                                                          "#ef6c00", 1, 1)
             + circle(132, 84, 4, "#a1887f") + path("M14 76 q6 -6 12 0", stroke="#9e9e9e", sw=2))
    broom = line(92, 30, 110, 86, "#8d6e63", 3) + path("M104 80 l16 8 l-8 -18 Z", "#ffca28",
                                                       "#f9a825", 1)
    throw = path("M92 34 q14 -20 30 -6", stroke="#9e9e9e", sw=1.5, extra=' stroke-dasharray="3 3"') \
        + rect(120, 22, 10, 8, "#ffcc80", "#ef6c00", 1, 1)
    return room(bin_ + trash + broom + person(70, 88, 76, "#42a5f5", face="shout", arms=(40, 120))
                + throw)


def scene_firecracker_close():
    out = firecracker(120, 4, 1.05) + person(96, 92, 84, "#ffa726", face="o", arms=(60, 40),
                                             facing=1)
    return room(out, "#ede7f6", "#d1c4e9")


def scene_phone_at_dinner():
    table = rect(108, 54, 80, 8, "#a1887f") + rect(116, 62, 6, 26, "#795548") + rect(176, 62, 6, 26,
                                                                                    "#795548")
    food = ellipse(128, 50, 12, 5, "#ffffff", "#bdbdbd", 1) + ellipse(128, 47, 8, 4, "#ff7043") \
        + ellipse(164, 50, 12, 5, "#ffffff", "#bdbdbd", 1) + ellipse(164, 47, 8, 4, "#66bb6a")
    window = rect(10, 8, 40, 30, "#283593", "#5d4037", 2) + circle(38, 18, 6, "#fff9c4")
    kid = person(70, 88, 76, "#26a69a", face="look", arms=(150, 150))
    phone = rect(64, 46, 14, 20, "#263238", "#000000", 1, 2) + rect(66, 48, 10, 14, "#4fc3f7")
    return room(window + table + food + kid + phone, "#fbe9e7")


def scene_grab_envelope():
    big = person(62, 88, 82, "#5c6bc0", face="shout", arms=(40, 110), facing=1)
    small = person(140, 88, 58, "#f06292", face="cry", arms=(120, 40))
    return room(big + small + red_envelope(98, 38) + path("M92 40 l-8 -4 M92 50 l-9 2",
                                                          stroke="#e53935", sw=2))


def scene_firecracker_indoors():
    lamp = line(150, 0, 150, 14, "#5d4037", 2) + path("M140 14 h20 l-4 10 h-12 Z", "#ffcc80",
                                                      "#ef6c00", 1)
    sofa = rect(10, 50, 54, 26, "#ef9a9a", "#c62828", 1.5, 8) + rect(6, 44, 12, 32, "#e57373",
                                                                       None, 0, 5)
    window = rect(76, 10, 36, 28, "#bbdefb", "#5d4037", 2) + line(94, 10, 94, 38, "#5d4037", 2)
    smoke = circle(130, 52, 10, "#e0e0e0") + circle(142, 46, 8, "#eeeeee") + circle(120, 44, 7,
                                                                                   "#eeeeee")
    return room(sofa + window + lamp + smoke + firecracker(132, 14, 0.9), "#fff8e1")


def scene_family_dinner():
    table = ellipse(97, 66, 70, 12, "#a1887f", "#6d4c41", 1.5)
    people = (person(40, 66, 62, "#7e57c2", face="smile", arms=(120, 130), legs=False, old=True)
              + person(97, 58, 56, "#e53935", face="smile", arms=(130, 130), legs=False)
              + person(154, 66, 62, "#42a5f5", face="smile", arms=(130, 120), legs=False))
    dishes = (ellipse(70, 62, 14, 5, "#ffffff", "#bdbdbd", 1) + ellipse(70, 59, 9, 4, "#ff7043")
              + ellipse(124, 62, 14, 5, "#ffffff", "#bdbdbd", 1) + ellipse(124, 59, 9, 4, "#ffca28")
              + ellipse(97, 68, 12, 4, "#ffffff", "#bdbdbd", 1) + ellipse(97, 66, 8, 3, "#66bb6a"))
    lanterns = "".join(line(x, 0, x, 6, "#5d4037", 1) + ellipse(x, 13, 8, 7, "#e53935")
                       for x in (20, 174))
    return room(lanterns + people + table + dishes, "#fff3e0")


def scene_lighter():
    curtain = (rect(124, 0, 60, 70, "#ffcc80") + "".join(line(x, 0, x, 70, "#ef9a9a", 3)
                                                      for x in (132, 146, 160, 174)))
    lighter = rect(92, 40, 10, 16, "#e53935", "#b71c1c", 1, 2) + path(
        "M97 40 q-6 -8 0 -16 q6 8 0 16 Z", "#ff9800", "#e65100", 1)
    return room(curtain + person(70, 88, 76, "#8bc34a", face="o", arms=(40, 120), facing=1)
                + lighter, "#fff8e1")


def scene_green_light():
    road = rect(0, 62, SW, 30, "#616161") + "".join(rect(x, 66, 10, 24, "#ffffff")
                                                   for x in range(60, 190, 20))
    light = (rect(18, 4, 6, 60, "#455a64") + rect(10, 4, 22, 38, "#263238", None, 0, 4)
             + circle(21, 14, 6, "#5d4037") + circle(21, 31, 6, "#66bb6a", "#a5d6a7", 2))
    pair = (person(100, 86, 74, "#ffa726", face="smile", arms=(30, 60), facing=1)
            + person(140, 86, 62, "#29b6f6", face="smile", arms=(60, 30), facing=1))
    return svg(SW, SH, rect(0, 0, SW, SH, "#e3f2fd") + road + light + pair)


def scene_push_on_stairs():
    stairs = "".join(rect(40 + 30 * k, 80 - 8 * k, SW, 8 * k + 20, "#bcaaa4", "#8d6e63", 1)
                     for k in range(5))
    pusher = group(person(0, 0, 62, "#5c6bc0", face="shout", arms=(110, 110), facing=1), 76, 80, rot=10)
    falling = group(person(0, 0, 54, "#f06292", face="o", arms=(150, 150)), 126, 66, rot=24)
    return room(stairs + pusher + falling + path("M102 40 l8 -4 M102 50 l9 0", stroke="#e53935", sw=2),
                "#eceff1", "#bcaaa4")


def scene_stove():
    stove = (rect(106, 44, 80, 44, "#eceff1", "#78909c", 1.5, 3) + rect(100, 38, 92, 8, "#90a4ae")
             + "".join(path(f"M{x - 10} 38 q3 -10 10 -14 q7 4 10 14 Z", "#42a5f5", "#1565c0", 1)
                       for x in (126, 166))
             + circle(126, 64, 5, "#546e7a") + circle(166, 64, 5, "#546e7a"))
    return room(stove + person(84, 88, 64, "#ef5350", face="o", arms=(40, 130), facing=1), "#f1f8e9")


# The one-level stamps game asks about four scenes of its own, right and wrong in the places of
# the first level's (the game's answer table): playing with a lighter, crossing on the green light,
# pushing on the stairs, lighting the stove alone.
ONE_LEVEL_SCENES = [(scene_lighter, "拿打火機來玩"), (scene_green_light, "綠燈亮了才過馬路"),
                    (scene_push_on_stairs, "在樓梯上推擠同學"), (scene_stove, "自己去開瓦斯爐")]


STAMP_SCENES = {
    1: [scene_broken_bowl, scene_new_year_greeting, scene_litter, scene_firecracker_close],
    2: [scene_phone_at_dinner, scene_grab_envelope, scene_firecracker_indoors, scene_family_dinner],
}
STAMP_ITEMS = {1: (190, 200), 2: (530, 200), 3: (190, 380), 4: (530, 380)}


# --- Puzzle: four music pictures (320 x 240) ----------------------------------------------------

PW, PH = 320, 240


def meadow(sky="#bbdefb", grass="#a5d6a7"):
    return (rect(0, 0, PW, PH, sky) + path(f"M0 170 Q80 150 160 168 T{PW} 160 V{PH} H0 Z", grass)
            + circle(276, 44, 24, "#fff176") + ellipse(70, 46, 30, 12, "#ffffff")
            + ellipse(96, 38, 22, 12, "#ffffff"))


def picture_drum():
    body = (ellipse(160, 178, 90, 26, "#c62828", "#7f0000", 3) + rect(70, 112, 180, 66, "#e53935")
            + line(70, 112, 70, 178, "#7f0000", 3) + line(250, 112, 250, 178, "#7f0000", 3)
            + "".join(line(x, 118 + (12 if i % 2 else 52), x + 30, 118 + (52 if i % 2 else 12),
                           "#ffd54f", 3) for i, x in enumerate(range(76, 240, 30)))
            + ellipse(160, 112, 90, 26, "#fffde7", "#7f0000", 3))
    sticks = (line(110, 40, 150, 104, "#8d6e63", 7) + circle(110, 40, 8, "#6d4c41")
              + line(222, 36, 176, 102, "#8d6e63", 7) + circle(222, 36, 8, "#6d4c41"))
    notes = path("M36 96 v-40 l20 -6 v36", stroke="#5e35b1", sw=3) + ellipse(31, 96, 7, 5, "#5e35b1") \
        + ellipse(51, 86, 7, 5, "#5e35b1")
    return svg(PW, PH, meadow() + body + sticks + notes)


def cell_marks(colors):
    """A small star in each of the puzzle's twelve cells, each somewhere else and in turn of
    colour, so that no two pieces of a picture with plain areas look alike."""
    marks = ""
    for i in range(12):
        c, r = i % 4, i // 4
        x = c * 80 + 14 + (c * 23 + r * 37) % 52
        y = r * 80 + 14 + (c * 31 + r * 17) % 52
        marks += star(x, y, 6, colors[i % len(colors)])
    return marks


def picture_xylophone():
    colors = ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5", "#3949ab", "#8e24aa", "#d81b60"]
    bars = ""
    for i, c in enumerate(colors):
        x = 46 + i * 30
        h = 120 - i * 8
        bars += rect(x, 120 - h / 2 + 40, 24, h, c, "#4e342e", 1.5, 4)
        bars += circle(x + 12, 120 - h / 2 + 48, 3, "#eeeeee") + circle(x + 12, 120 + h / 2 + 32, 3,
                                                                         "#eeeeee")
    frame = (path("M36 96 L290 124", stroke="#6d4c41", sw=8) + path("M36 190 L290 162", stroke="#6d4c41",
                                                                     sw=8))
    mallets = (line(90, 228, 150, 150, "#a1887f", 5) + circle(150, 150, 10, "#f06292")
               + line(250, 228, 210, 140, "#a1887f", 5) + circle(210, 140, 10, "#f06292"))
    return svg(PW, PH, rect(0, 0, PW, PH, "#fff8e1") + rect(0, 200, PW, 40, "#ffe0b2")
               + cell_marks(["#ffb74d", "#f48fb1", "#81d4fa", "#aed581"]) + frame
               + bars + mallets + path("M20 30 q10 -20 20 0 t20 0", stroke="#ff7043", sw=3)
               + path("M262 24 v-16 l16 -4 v16", stroke="#7e57c2", sw=3)
               + ellipse(258, 24, 5, 4, "#7e57c2") + ellipse(274, 20, 5, 4, "#7e57c2"))


def picture_staff():
    staff = "".join(line(20, 90 + i * 16, 300, 90 + i * 16, "#37474f", 2) for i in range(5))
    clef = path("M62 176 C40 176 44 150 64 150 C90 150 86 110 64 100 C40 90 40 60 62 42 "
                "C80 28 76 66 62 72 L72 196 C74 210 54 212 52 200", stroke="#1a237e", sw=5)
    notes = ""
    for i, (x, step, c) in enumerate([(120, 4, "#e53935"), (160, 3, "#fb8c00"), (200, 2, "#43a047"),
                                      (240, 1, "#1e88e5"), (280, 0, "#8e24aa")]):
        y = 90 + step * 16 + 8
        notes += ellipse(x, y, 11, 8, c) + line(x + 10, y, x + 10, y - 44, c, 3)
    return svg(PW, PH, rect(0, 0, PW, PH, "#e8f5e9") + rect(8, 8, PW - 16, PH - 16, "#ffffff",
                                                             "#81c784", 4, 16)
               + cell_marks(["#ffd54f", "#ef9a9a", "#90caf9", "#a5d6a7"]) + staff + clef + notes + circle(40, 32, 10, "#ffd54f") + circle(280, 34, 10,
                                                                               "#ffd54f"))


def star(cx, cy, r, fill):
    points = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        points.append(f"{cx + math.cos(a) * rr:.1f} {cy + math.sin(a) * rr:.1f}")
    return path("M" + " L".join(points) + " Z", fill)


def picture_tambourine():
    jingles = ""
    for i in range(8):
        a = math.radians(i * 45 + 22)
        x, y = 160 + math.cos(a) * 86, 120 + math.sin(a) * 86
        jingles += ellipse(x, y, 12, 8, "#ffe082", "#f9a825", 2)
    ribbons = (path("M230 186 q20 20 10 44", stroke="#e91e63", sw=6) + path("M240 180 q30 10 40 40",
                                                                            stroke="#29b6f6", sw=6))
    return svg(PW, PH, meadow("#f3e5f5", "#c5e1a5") + circle(160, 120, 92, "#8d6e63")
               + circle(160, 120, 78, "#fff3e0", "#6d4c41", 3) + jingles
               + circle(160, 120, 30, "#ffccbc") + star(160, 120, 18, "#ff7043") + ribbons)


PUZZLES = [picture_drum, picture_xylophone, picture_staff, picture_tambourine]


# --- Stepper: the four steps of a paper lantern (200 x 200) --------------------------------------

def step_paper():
    paper = rect(24, 40, 120, 150, "#e53935", "#b71c1c", 3, 4)
    scissors = (circle(152, 36, 10, "none", "#546e7a", 5) + circle(176, 44, 10, "none", "#546e7a", 5)
                + line(158, 46, 186, 118, "#90a4ae", 6) + line(170, 50, 150, 122, "#90a4ae", 6))
    glue = rect(150, 140, 30, 50, "#fff176", "#f9a825", 2, 6) + rect(156, 128, 18, 14, "#ffffff",
                                                                       "#f9a825", 2, 3)
    return svg(200, 200, paper + scissors + glue)


def step_fold_cut():
    paper = rect(30, 60, 140, 80, "#e53935", "#b71c1c", 3, 3) + line(30, 140, 170, 140, "#7f0000", 4)
    cuts = "".join(line(x, 140, x, 80, "#ffffff", 3) for x in range(46, 170, 14))
    scissors = (circle(170, 36, 9, "none", "#546e7a", 5) + circle(188, 46, 9, "none", "#546e7a", 5)
                + line(174, 44, 150, 84, "#90a4ae", 6) + line(184, 52, 146, 88, "#90a4ae", 6))
    arrow = path("M20 176 q80 -24 160 0", stroke="#8d4004", sw=3) + path("M172 168 l10 9 l-13 3",
                                                                          stroke="#8d4004", sw=3)
    return svg(200, 200, paper + cuts + scissors + arrow)


def lantern(handle):
    out = ""
    if handle:
        out += path("M62 56 Q100 4 138 56", stroke="#b71c1c", sw=8) + line(100, 0, 100, 26, "#5d4037", 3)
    out += rect(56, 50, 88, 14, "#fdd835", "#f9a825", 2, 3) + rect(56, 156, 88, 14, "#fdd835",
                                                                   "#f9a825", 2, 3)
    out += path("M58 64 Q30 110 58 156 H142 Q170 110 142 64 Z", "#e53935", "#b71c1c", 3)
    out += "".join(path(f"M{x} 64 Q{x + (x - 100) * 0.35} 110 {x} 156", stroke="#b71c1c", sw=3)
                   for x in range(68, 140, 12))
    if handle:
        out += line(100, 170, 100, 186, "#fdd835", 3) + path("M92 186 h16 l-3 14 h-10 Z", "#fdd835")
    return out


def step_roll():
    arrows = path("M20 110 q-10 -30 20 -40", stroke="#8d4004", sw=3) + path("M180 110 q10 30 -20 40",
                                                                             stroke="#8d4004", sw=3)
    return svg(200, 200, lantern(False) + arrows)


def step_handle():
    return svg(200, 200, lantern(True) + path("M24 30 l8 8 M176 30 l-8 8 M20 60 h10 M180 60 h-10",
                                              stroke="#ffb300", sw=3))


STEPS = [step_paper, step_fold_cut, step_roll, step_handle]


# --- Instruments: the pictures of the matching and finding games (drawn in a 100 x 100 box) -----

def instrument_drum():
    """A snare drum seen from the side and a little above, two sticks resting on its head."""
    rods = "".join(line(x, 44 + (4 if 18 < x < 82 else 0), x, 80 - (2 if 18 < x < 82 else 0), "#fff3e0", 3)
                   for x in (20, 35, 50, 65, 80))
    body = (path("M12 42 V78 A38 12 0 0 0 88 78 V42 Z", "#e53935", "#7f0000", 2.5) + rods
            + path("M12 78 A38 12 0 0 0 88 78", stroke="#ffd54f", sw=4)
            + path("M12 46 A38 12 0 0 0 88 46", stroke="#ffd54f", sw=4)
            + ellipse(50, 42, 38, 12, "#fffde7", "#7f0000", 2.5))
    sticks = (line(26, 10, 58, 38, "#8d6e63", 5) + circle(26, 10, 5, "#5d4037")
              + line(78, 8, 44, 38, "#a1887f", 5) + circle(78, 8, 5, "#5d4037"))
    return body + sticks


def instrument_tambourine():
    """A tambourine: a wooden hoop with pairs of jingles in its slots and a skin."""
    out = circle(50, 50, 40, "#c68642", "#6d4c41", 2.5) + circle(50, 50, 31, "#fff3e0", "#8d6e63", 2)
    for i in range(6):
        a = math.radians(i * 60 + 30)
        x, y = 50 + math.cos(a) * 35.5, 50 + math.sin(a) * 35.5
        out += (rect(x - 7, y - 4.5, 14, 9, "#5d4037", None, 0, 2)
                + ellipse(x - 2.5, y, 5, 5, "#eceff1", "#78909c", 1.5)
                + ellipse(x + 2.5, y, 5, 5, "#cfd8dc", "#78909c", 1.5))
    out += circle(50, 50, 12, "none", "#d7ccc8", 2)
    return out


def instrument_triangle():
    """A steel triangle hanging from its string, open at one corner, and its beater."""
    frame = "M42 30 L50 16 L90 84 H10 L36 40"
    return (path("M50 2 V16", stroke="#6d4c41", sw=2.5) + path("M43 3 H57", stroke="#6d4c41", sw=3)
            + path(frame, stroke="#455a64", sw=8) + path(frame, stroke="#b0bec5", sw=3.5)
            + line(60, 58, 96, 36, "#37474f", 4.5) + circle(96, 36, 3.5, "#37474f"))


def instrument_wood_fish():
    """A wooden fish (木魚): a round red-brown block with a wide slit and carved scales, on a
    cushion, and its mallet with a round head."""
    cushion = ellipse(50, 88, 42, 9, "#ffca28", "#f9a825", 2)
    block = (path("M12 62 C12 24 88 24 88 62 C88 86 12 86 12 62 Z", "#b5533c", "#6d2b1c", 2.5)
             + path("M18 66 Q50 60 82 66 Q50 76 18 66 Z", "#3e1a10")
             + "".join(path(f"M{x - 7} {y} q7 -7 14 0", stroke="#d98a6c", sw=2)
                       for x, y in ((36, 44), (50, 40), (64, 44), (43, 52), (57, 52))))
    mallet = line(64, 10, 86, 34, "#a1887f", 4) + circle(60, 7, 7, "#8d6e63", "#5d4037", 1.5)
    return cushion + block + mallet


def instrument_castanets():
    """A pair of castanets: two round wooden shells tied by a cord, a little open."""
    cord = path("M40 18 Q50 4 60 18", stroke="#e53935", sw=3) + circle(50, 8, 3, "#e53935")
    left = group(ellipse(0, 0, 20, 30, "#6d4c41", "#3e2723", 2.5) + ellipse(3, 0, 12, 22, "#8d6e63"),
                 34, 56, rot=-14)
    right = group(ellipse(0, 0, 20, 30, "#795548", "#3e2723", 2.5) + ellipse(-3, 0, 12, 22, "#a1887f"),
                  66, 56, rot=14)
    return cord + left + right + circle(34, 56, 2.5, "#3e2723") + circle(66, 56, 2.5, "#3e2723")


INSTRUMENTS = {"drum": instrument_drum, "tambourine": instrument_tambourine,
               "triangle": instrument_triangle, "wood_fish": instrument_wood_fish,
               "castanets": instrument_castanets}
# The modules that show them (games, and the page of instruments to press), with the size
# (pixels) of each picture there.
INSTRUMENT_MODULES = {"game/pick": 96, "game/match5": 84, "page/5-3-1-3": 96}


def instruments(book):
    """Writes each instrument picture that a module places (art/<name>.svg)."""
    for module, size in INSTRUMENT_MODULES.items():
        folder = os.path.join(book, module)
        xml = open(os.path.join(folder, "module.xml"), encoding="utf-8").read()
        used = sorted(set(re.findall(r'<picture src="art/([a-z_]+)\.svg"', xml)))
        if not used or any(name not in INSTRUMENTS for name in used):
            raise SystemExit(f"{module} places no instruments, or unknown ones: {used}")
        for name in used:
            write_file(os.path.join(folder, "art", name + ".svg"),
                       svg(size, size, INSTRUMENTS[name](), (0, 0, 100, 100)))


# --- The fire game's first stage: three things to put a fire out with (drawn in 100 x 100) ------

def tool_bucket():
    """A tin pail brimming with water, its wire handle up."""
    return (path("M22 30 Q50 -6 78 30", stroke="#546e7a", sw=4)
            + path("M18 34 L28 90 Q50 98 72 90 L82 34 Z", "#90a4ae", "#37474f", 2.5)
            + path("M22 56 Q50 64 78 56", stroke="#607d8b", sw=3)
            + path("M25 76 Q50 84 75 76", stroke="#607d8b", sw=3)
            + ellipse(50, 34, 32, 9, "#42a5f5", "#37474f", 2.5)
            + ellipse(44, 32, 14, 3, "#bbdefb")
            + path("M86 44 q6 10 0 14 q-6 -4 0 -14 Z", "#42a5f5", "#1565c0", 1.5)
            + path("M10 52 q5 8 0 11 q-5 -3 0 -11 Z", "#42a5f5", "#1565c0", 1.5))


def tool_fan():
    """An electric fan on its stand: three blades behind a round guard."""
    blades = "".join(group(ellipse(0, -17, 9, 16, "#4fc3f7", "#0277bd", 1.5), 50, 40, rot=a)
                     for a in (0, 120, 240))
    guard = (circle(50, 40, 34, "none", "#455a64", 3)
             + "".join(line(50 + 34 * math.cos(math.radians(a)), 40 + 34 * math.sin(math.radians(a)),
                            50, 40, "#90a4ae", 1) for a in range(0, 360, 30)))
    return (path("M20 94 Q50 82 80 94 Z", "#455a64") + rect(46, 70, 8, 22, "#607d8b", "#37474f", 1.5)
            + circle(50, 40, 34, "#eceff1") + blades + guard + circle(50, 40, 6, "#37474f")
            + path("M88 26 q8 14 0 28 M94 20 q10 20 0 40", stroke="#90a4ae", sw=2))


def tool_paper():
    """A pile of newspaper sheets, the top one with a headline and columns."""
    sheet = lambda fill: rect(16, 22, 64, 70, fill, "#9e9e9e", 1.5, 2)
    lines = "".join(line(22, y, 74, y, "#9e9e9e", 2) for y in range(56, 88, 7))
    return (group(sheet("#eeeeee"), 6, -6, rot=8) + group(sheet("#f5f5f5"), -4, 2, rot=-6)
            + sheet("#fafafa") + rect(22, 30, 52, 12, "#616161") + rect(22, 46, 24, 4, "#bdbdbd")
            + lines + line(48, 54, 48, 88, "#fafafa", 3))


def tool_tap():
    """A brass tap on a pipe from the right, its spout to the left, its wheel on top."""
    return (rect(56, 26, 44, 20, "#90a4ae", "#455a64", 2) + rect(50, 20, 10, 32, "#78909c", "#455a64", 2)
            + rect(24, 26, 30, 20, "#ffb300", "#8d5c00", 2, 6)
            + path("M26 30 H6 Q0 30 0 38 V48 H12 V42 H26 Z", "#ffb300", "#8d5c00", 2)
            + rect(36, 12, 6, 16, "#8d5c00") + ellipse(39, 10, 16, 5, "#e53935", "#8e1b1b", 2))


# Each thing: its picture, its name under it, the clip's frames and the art of the frames after
# the first two (the right answer tips its pail and pours).
FIRE_TOOLS = [("a1", tool_bucket, "一桶水"), ("a2", tool_fan, "電風扇"), ("a3", tool_paper, "一疊紙")]


def fire_tools(book):
    folder = os.path.join(book, "game", "fire")
    xml = open(os.path.join(folder, "module.xml"), encoding="utf-8").read()
    for name, draw, label in FIRE_TOOLS:
        m = re.search(r'^  <clip name="' + name + r'" frames="2" x="(\d+)" y="(\d+)" length="(\d+)"', xml, re.M)
        if not m:
            raise SystemExit(f"no {name} on the fire game's first stage")
        x, y, length = m.groups()
        write_file(os.path.join(folder, "art", f"{name}.svg"), svg(90, 90, draw(), (0, 0, 100, 100)))
        picture = f'<picture src="art/{name}.svg" x="-45" y="-50"/>'
        caption = (f'<text x="-50" y="40" width="100" size="18" color="#5d4037" align="center" '
                   f'bold="true">{label}</text>')
        if name == "a1":
            body = (f'<clip frames="1-2">{picture}{caption}</clip>'
                    '<shape frames="2" fill="none" stroke="#43a047" strokeWidth="5" rect="-60 -60 120 128" radius="20"/>'
                    f'<clip frames="3-" tween="linear">{picture}<key frame="24" rotation="100"/></clip>'
                    '<shape frames="8-" fill="#42a5f5" alpha="0.8" x="40" y="0" tween="linear" '
                    'ellipse="0 0 14 30"><key frame="24" x="80" y="40"/></shape>')
        else:
            body = picture + caption
        xml = replace_clip(xml, name, f'<clip name="{name}" frames="2" x="{x}" y="{y}" '
                           f'length="{length}">{body}</clip>')
    # The second stage's tap: the hose's jet (its clip `mov`) leaves from its spout.
    tap = re.search(r'^  <clip name="water" frames="3"[^>]*>(<shape [^>]*/>|<picture src="art/tap.svg"[^>]*/>)', xml, re.M)
    if not tap:
        raise SystemExit("no tap on the fire game's second stage")
    write_file(os.path.join(folder, "art", "tap.svg"), svg(88, 44, tool_tap(), (0, 0, 100, 50)))
    xml = xml[:tap.start(1)] + '<picture src="art/tap.svg" x="-48" y="-24"/>' + xml[tap.end(1):]
    write_file(os.path.join(folder, "module.xml"), xml)


# --- Writing ------------------------------------------------------------------------------------

def write_file(path_, text):
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w", encoding="utf-8") as f:
        f.write(text)


def replace_clip(xml, name, new_line):
    """Replaces the placed clip `name` (one line of its own in the module) with `new_line`."""
    pattern = re.compile(r'^  <clip name="' + re.escape(name) + r'"[^\n]*$', re.M)
    if not pattern.search(xml):
        raise SystemExit(f"no clip {name} in the module")
    return pattern.sub(lambda _: "  " + new_line, xml, count=1)


def body_of(svg_text):
    return svg_text[svg_text.index(">") + 1:svg_text.rindex("</svg>")]


# The title animation: four jigsaw pieces, each with a music sign, drift together into one
# picture and stay so (the title plays it once). Each piece is drawn about the assembled
# centre; its knobs reach into its neighbours, so the ones drawn later cover the seams.
NOTE_SIGN = "M0 30 a10 8 0 1 0 0.1 0 Z M9 30 L9 0 L24 5 L24 12 L12 8 L12 30 Z"
TITLE_PIECES = [  # (colour, edge, outline, where the sign stands, how it drifts: dx, dy, degrees)
    ("#ef5350", "#b71c1c", "M0 0 H70 V70 H0 Z", (24, 16), (14, 12, 8)),
    ("#66bb6a", "#1b5e20", "M-70 0 H0 V70 H-70 Z", (-48, 16), (-14, 12, -8)),
    ("#ffca28", "#e65100", "M0 -70 H70 V0 H45 A10 10 0 1 0 25 0 H0 Z", (24, -56), (14, -12, -8)),
    ("#42a5f5", "#0d47a1", "M-70 -70 H0 V-45 A10 10 0 1 1 0 -25 V0 H-25 A10 10 0 1 1 -45 0 H-70 Z",
     (-48, -56), (-14, -12, 8)),
]


def title_animation():
    pieces = ""
    for fill, edge, outline, (sx, sy), (dx, dy, turn) in TITLE_PIECES:
        pieces += (f'<clip x="{dx}" y="{dy}" rotation="{turn}" tween="linear">'
                   f'<shape fill="{fill}" stroke="{edge}" strokeWidth="3" d="{outline}"/>'
                   f'<shape fill="#ffffff" x="{sx}" y="{sy}" d="{NOTE_SIGN}"/>'
                   '<key frame="20" x="0" y="0" rotation="0"/></clip>')
    return (f'<clip name="mc_ani0" frames="1" x="360" y="330" length="36">'
            '<shape fill="#000000" alpha="0.12" ellipse="0 96 90 12"/>' + pieces + '</clip>')


def puzzle(book):
    folder = os.path.join(book, "game", "puzzle")
    xml = open(os.path.join(folder, "module.xml"), encoding="utf-8").read()
    xml = replace_clip(xml, "mc_ani0", title_animation())
    homes = [(20 + 86 * (i % 4), 110 + 110 * (i // 4)) for i in range(12)]
    for level, draw in enumerate(PUZZLES, 1):
        whole = draw()
        write_file(os.path.join(folder, "art", f"picture{level}.svg"), whole)
        for n in range(1, 13):
            x, y = 80 * ((n - 1) % 4), 80 * ((n - 1) // 4)
            write_file(os.path.join(folder, "art", f"picture{level}_{n}.svg"),
                       svg(80, 80, body_of(whole), (x, y, 80, 80)))
        xml = replace_clip(
            xml, f"mc_pic{level}",
            f'<clip name="mc_pic{level}" frames="4" x="460" y="380">'
            '<text x="-80" y="40" width="70" size="16" color="#1565c0">參考圖</text>'
            '<shape fill="#ffffff" stroke="#1565c0" strokeWidth="2" rect="-4 -4 168 128" radius="4"/>'
            f'<picture src="art/picture{level}.svg" scale="0.5"/></clip>')
        pieces = ""
        for i, (hx, hy) in enumerate(homes, 1):
            frames = "".join(f'<clip frames="{n}"><picture src="art/picture{level}_{n}.svg"/>'
                             '<shape fill="none" stroke="#ffffff" strokeWidth="2" rect="0 0 80 80"/>'
                             '</clip>' for n in range(1, 13))
            pieces += (f'<clip name="piece{i}" x="{hx}" y="{hy}" length="12">'
                       '<shape fill="#000000" alpha="0.15" rect="3 3 80 80"/>' + frames +
                       '<clip name="mc_hit" alpha="0"><shape fill="#ffffff" rect="25 25 30 30"/>'
                       '</clip></clip>')
        xml = replace_clip(xml, f"mc_item{level}",
                           f'<clip name="mc_item{level}" frames="4">{pieces}</clip>')
    for n in range(1, 13):
        x, y = 380 + 80 * ((n - 1) % 4), 110 + 80 * ((n - 1) // 4)
        # A hold's art is two shapes and no clip: emptying a hold takes out every clip in it.
        xml = replace_clip(
            xml, f"mc_hold{n}",
            f'<clip name="mc_hold{n}" frames="4" x="{x}" y="{y}" length="2">'
            '<shape fill="#ffffff" stroke="#90caf9" strokeWidth="2" rect="0 0 80 80"/>'
            '<shape fill="none" stroke="#e3f2fd" strokeWidth="2" rect="8 8 64 64" radius="6"/>'
            '</clip>')
    write_file(os.path.join(folder, "module.xml"), xml)


def stamps(book):
    folder = os.path.join(book, "game", "stamps")
    xml = open(os.path.join(folder, "module.xml"), encoding="utf-8").read()
    # The scenes of each level lie on the level's frame of the background, under the items; an
    # item draws only its frame and, once stamped, its stamp beside the scene.
    m = re.search(r'^  <clip name="mc_bg"[^\n]*$', xml, re.M)
    texts = re.findall(r'<text frames="\d"[^>]*>[^<]*</text>', m.group(0))
    scenes = ""
    for level, draws in STAMP_SCENES.items():
        for n, draw in enumerate(draws, 1):
            write_file(os.path.join(folder, "art", f"level{level}_{n}.svg"), draw())
            ix, iy = STAMP_ITEMS[n]
            scenes += (f'<shape frames="{level}" fill="#ffffff" rect="{ix - 140} {iy - 70} 280 104" '
                       f'radius="14"/><picture frames="{level}" src="art/level{level}_{n}.svg" '
                       f'x="{ix - 134}" y="{iy - 64}"/>')
    xml = replace_clip(xml, "mc_bg", f'<clip name="mc_bg" frames="4" length="2">{scenes}'
                       + "".join(texts) + "</clip>")
    marks = "".join(
        f'<shape frames="{frame}" fill="#ffffff" stroke="{color}" strokeWidth="6" '
        f'circle="100 -18 32"/><text frames="{frame}" x="60" y="-42" width="80" size="32" '
        f'color="{color}" align="center" bold="true">{mark}</text>'
        for frame, color, mark in ((2, "#2e7d32", "對"), (3, "#c62828", "錯")))
    for n, (ix, iy) in STAMP_ITEMS.items():
        xml = replace_clip(xml, f"mc_item{n}",
                           f'<clip name="mc_item{n}" frames="4" x="{ix}" y="{iy}" length="3">'
                           '<shape fill="none" stroke="#d7a86e" strokeWidth="3" '
                           'rect="-140 -70 280 104" radius="14"/><shape fill="#fbe9e7" '
                           'stroke="#d7a86e" strokeWidth="2" circle="100 -18 32"/>'
                           + marks + "</clip>")
    write_file(os.path.join(folder, "module.xml"), xml)


def stepper(book):
    folder = os.path.join(book, "game", "stepper")
    xml = open(os.path.join(folder, "module.xml"), encoding="utf-8").read()
    for n, draw in enumerate(STEPS, 1):
        write_file(os.path.join(folder, "art", f"step{n}.svg"), draw())
        new = (f'<clip frames="{n}" name="anim{n}" x="400" y="250" length="24">'
               '<shape fill="#ffffff" stroke="#e0b98a" strokeWidth="3" rect="-130 -150 260 290" '
               'radius="24"/>'
               '<clip tween="linear"><picture src="art/step' + str(n) + '.svg" x="-100" y="-120"/>'
               '<key frame="12" rotation="3"/><key frame="24" rotation="0"/></clip>'
               f'<text x="-130" y="104" width="260" size="22" color="#8d4004" align="center" '
               f'bold="true">{n} / 4</text></clip>')
        xml, count = re.subn(r'<clip frames="' + str(n) + r'" name="anim' + str(n) +
                             r'".*?</text></clip>', lambda _: new, xml, count=1, flags=re.S)
        if count != 1:
            raise SystemExit(f"no anim{n} in the stepper")
    write_file(os.path.join(folder, "module.xml"), xml)


def first_level_background(xml):
    """The background's first frame alone: what lay on the second level's frame is left out."""
    m = re.search(r'^  <clip name="mc_bg" frames="4" length="2">.*$', xml, re.M)
    if not m:
        raise SystemExit("no two-level mc_bg")
    line = m.group(0).replace('length="2"', 'length="1"', 1)
    line = re.sub(r'<(shape|picture) frames="2"[^>]*/>|<text frames="2"[^>]*>[^<]*</text>', "", line)
    return xml[:m.start()] + line + xml[m.end():]


def own_scenes(xml, book):
    """The first level's scenes and their captions swapped for the one-level game's own."""
    captions = re.findall(r'<text frames="1" x="\d+" y="(?:240|420)"[^>]*>([^<]*)</text>', xml)
    if len(captions) != len(ONE_LEVEL_SCENES):
        raise SystemExit("the stamps game's first level has no four captions")
    for n, ((draw, caption), old) in enumerate(zip(ONE_LEVEL_SCENES, captions), 1):
        write_file(os.path.join(book, "game", "stampsone", "art", f"one_{n}.svg"), draw())
        xml = xml.replace(f'src="art/level1_{n}.svg"', f'src="art/one_{n}.svg"', 1)
        xml = xml.replace(f">{old}</text>", f">{caption}</text>", 1)
    return xml


def one_level(xml, book):
    """The one-level stamps game: scenes of its own on the first level's places, and a ready clip
    that counts no levels."""
    xml = own_scenes(first_level_background(xml), book)
    if "新年好習慣" not in xml:
        raise SystemExit("no title in the stamps game")
    xml = xml.replace("新年好習慣", "安全好習慣")
    if 'bold="true">春</text>' not in xml:
        raise SystemExit("no New Year badge in the stamps game")
    xml = xml.replace('bold="true">春</text>', 'bold="true">安</text>')
    ready = re.search(r'<clip id="mc_ready1".*?</clip>', xml, re.S)
    if not ready or "第 1 關" not in ready.group(0):
        raise SystemExit("no first-level ready clip in the stamps game")
    xml = xml[:ready.start()] + ready.group(0).replace("第 1 關", "準備開始！") + xml[ready.end():]
    if "第 1 關：" not in xml:
        raise SystemExit("no first-level question in the stamps game")
    return xml.replace("第 1 關：", "")


# --- Spot the difference, the stand-alone edition: four pairs of its own (320 x 300) ------------
# Each scene is what both pictures share and five spots, each drawn one way in the first picture
# and another way in the second, at the point the spot's zone and answer ring stand on.

DW, DH = 320, 300


def note_mark(x, y, color, s=1.0):
    return group(path("M0 12 a5 4 0 1 0 0.1 0 Z M4.5 12 V-8 L14 -5 V0 L6 -2.5 V12 Z", color), x, y, s)


def balloon(x, y, color):
    return (path(f"M{x} {y + 22} q-4 14 4 26", stroke="#9e9e9e", sw=1.5)
            + ellipse(x, y, 16, 20, color, darken(color, 0.3), 1.5)
            + path(f"M{x - 4} {y + 19} h8 l-4 5 Z", darken(color, 0.3)))


def flower(x, y, color):
    petals = "".join(circle(x + 7 * math.cos(math.radians(a)), y + 7 * math.sin(math.radians(a)), 6,
                            color) for a in range(0, 360, 72))
    return line(x, y, x, y + 26, "#558b2f", 3) + petals + circle(x, y, 4, "#fff176")


def scene_park():
    base = (rect(0, 0, DW, DH, "#bbdefb") + path("M0 200 Q160 176 320 200 V300 H0 Z", "#a5d6a7")
            + rect(36, 120, 26, 110, "#8d6e63") + circle(49, 100, 48, "#66bb6a")
            + rect(170, 216, 110, 10, "#a1887f", "#6d4c41", 1.5) + rect(178, 226, 8, 24, "#6d4c41")
            + rect(264, 226, 8, 24, "#6d4c41") + person(226, 270, 70, "#ff7043", arms=(40, 150)))
    spots = [
        ((272, 50), circle(272, 50, 22, "#ffee58", "#f9a825", 2), circle(272, 50, 22, "#ffee58", "#f9a825", 2)
         + ellipse(258, 62, 22, 10, "#ffffff")),
        ((49, 100), circle(34, 92, 7, "#e53935") + circle(62, 84, 7, "#e53935") + circle(52, 114, 7, "#e53935"),
         circle(34, 92, 7, "#e53935") + circle(62, 84, 7, "#e53935")),
        ((150, 60), path("M150 40 l16 20 l-16 20 l-16 -20 Z", "#ab47bc", "#6a1b9a", 1.5)
         + path("M150 80 q10 20 -4 40", stroke="#6a1b9a", sw=1.5),
         path("M150 40 l16 20 l-16 20 l-16 -20 Z", "#29b6f6", "#01579b", 1.5)
         + path("M150 80 q10 20 -4 40", stroke="#01579b", sw=1.5)),
        ((110, 250), flower(110, 240, "#f06292"), ""),
        ((226, 210), "", path("M214 206 l12 -20 l12 20 Z", "#fdd835", "#f57f17", 1.5)),
    ]
    return base, spots


def scene_party():
    base = (rect(0, 0, DW, DH, "#fce4ec") + rect(0, 220, DW, 80, "#d7ccc8")
            + rect(60, 180, 200, 12, "#8d6e63") + rect(76, 192, 10, 60, "#6d4c41")
            + rect(234, 192, 10, 60, "#6d4c41")
            + rect(110, 130, 100, 50, "#f8bbd0", "#c2185b", 2, 8)
            + path("M110 146 q12 12 25 0 q12 12 25 0 q12 12 25 0 q12 12 25 0", stroke="#ffffff", sw=3)
            + rect(222, 150, 30, 30, "#4fc3f7", "#0277bd", 1.5, 3) + line(237, 150, 237, 180, "#fdd835", 3))
    candles = lambda n: "".join(rect(124 + k * (72 / (n - 1)) - 3, 108, 6, 22, "#fff176", "#f9a825", 1)
                                + path(f"M{124 + k * (72 / (n - 1))} 98 q5 6 0 10 q-5 -4 0 -10 Z", "#ff7043")
                                for k in range(n))
    spots = [
        ((160, 112), candles(3), candles(4)),
        ((50, 70), balloon(50, 60, "#e53935"), balloon(50, 60, "#43a047")),
        ((270, 70), balloon(270, 60, "#fdd835"), balloon(270, 60, "#fdd835") + note_mark(292, 28, "#7e57c2")),
        ((237, 146), path("M227 146 q10 -14 10 4 q0 -18 10 -4 Z", "#e91e63"),
         path("M227 146 q10 -14 10 4 q0 -18 10 -4 Z", "#7e57c2")),
        ((80, 160), path("M64 180 L80 140 L96 180 Z", "#4db6ac", "#00695c", 1.5) + circle(80, 140, 4, "#fdd835"),
         ""),
    ]
    return base, spots


def scene_new_year():
    base = (rect(0, 0, DW, DH, "#283593") + circle(60, 50, 24, "#fff9c4")
            + rect(40, 120, 240, 180, "#d7ccc8") + path("M24 124 L160 70 L296 124 Z", "#b71c1c")
            + rect(140, 200, 40, 100, "#6d4c41") + rect(96, 186, 22, 70, "#e53935", "#b71c1c", 1)
            + rect(202, 186, 22, 70, "#e53935", "#b71c1c", 1))
    lantern_ = lambda x, c: (line(x, 124, x, 136, "#5d4037", 2) + ellipse(x, 150, 16, 14, c)
                             + rect(x - 6, 134, 12, 4, "#fdd835") + rect(x - 6, 162, 12, 4, "#fdd835"))
    spots = [
        ((80, 150), lantern_(80, "#e53935"), lantern_(80, "#ff9800")),
        ((240, 150), lantern_(240, "#e53935"), lantern_(240, "#e53935") + line(240, 166, 240, 180, "#fdd835", 2)),
        ((160, 100), path("M150 92 h20 v16 h-20 Z", "#fdd835", "#f57f17", 1) + text_glyph(160, 104, "福"),
         path("M150 92 h20 v16 h-20 Z", "#fdd835", "#f57f17", 1) + text_glyph(160, 104, "春")),
        ((60, 50), "", circle(72, 42, 22, "#283593")),
        ((270, 270), path("M256 286 q-2 -22 14 -22 q16 0 14 22 Z", "#424242")
         + path("M258 266 l4 -8 l4 8 M274 266 l4 -8 l4 8", "#424242"), ""),
    ]
    return base, spots


def text_glyph(x, y, char):
    return (f'<text x="{x}" y="{y}" font-size="13" text-anchor="middle" fill="#b71c1c" '
            f'font-weight="bold">{char}</text>')


def scene_stage():
    base = (rect(0, 0, DW, DH, "#4a148c") + rect(0, 0, DW, 24, "#b71c1c")
            + path("M0 24 Q20 150 0 260 Z M320 24 Q300 150 320 260 Z", "#c62828")
            + rect(0, 240, DW, 60, "#8d6e63") + rect(0, 240, DW, 6, "#6d4c41")
            + person(110, 246, 96, "#26a69a", arms=(120, 40)) + person(220, 246, 96, "#ffa726", arms=(40, 120)))
    spots = [
        ((160, 40), path("M140 24 L180 24 L200 90 L120 90 Z", "#fff59d", extra=' opacity="0.5"'),
         path("M140 24 L180 24 L200 90 L120 90 Z", "#80deea", extra=' opacity="0.5"')),
        ((60, 270), group(instrument_drum(), 30, 236, 0.6), group(instrument_tambourine(), 30, 236, 0.6)),
        ((260, 60), note_mark(252, 50, "#fff176", 1.4), note_mark(252, 50, "#fff176", 1.4)
         + note_mark(280, 64, "#fff176", 1.1)),
        ((110, 170), "", rect(96, 150, 28, 8, "#37474f", None, 0, 3)),
        ((222, 140), circle(222, 132, 6, "#e53935"), circle(222, 132, 6, "#1e88e5")),
    ]
    return base, spots


ALONE_SCENES = [scene_park, scene_party, scene_new_year, scene_stage]


def alone_side(level, side, x, spots):
    """The clip of one picture: its frame, the picture, the zones and the answer rings."""
    zones = '<clip name="mc_click6" alpha="0"><shape fill="#ffffff" rect="0 0 320 300"/></clip>'
    answers = ""
    for k, ((sx, sy), _, _) in enumerate(spots, 1):
        zones += (f'<clip name="mc_click{k}" x="{sx}" y="{sy}" alpha="0">'
                  '<shape fill="#ffffff" circle="0 0 30"/></clip>')
        answers += (f'<clip name="mc_answer{k}" x="{sx}" y="{sy}" length="12" visible="false">'
                    '<shape fill="none" stroke="#d50000" strokeWidth="5" circle="0 0 30" scale="1.5" '
                    'tween="linear"><key frame="12" scale="1"/></shape></clip>')
    return (f'<clip name="t{level}_{side}" frames="4" x="{x}" y="110">'
            '<shape fill="#ffffff" stroke="#5d4037" strokeWidth="3" rect="0 0 320 300" radius="10"/>'
            f'<picture src="art/alone{level}_{side}.svg"/>' + zones + answers + '</clip>')


def own_pairs(xml, book):
    """The stand-alone spot-the-difference game: its own four pairs in place of its game's."""
    for level, scene in enumerate(ALONE_SCENES, 1):
        base, spots = scene()
        for side, x in ((1, 30), (2, 370)):
            drawn = "".join(spot[side] for spot in spots)
            write_file(os.path.join(book, "game", "spotdiffalone", "art", f"alone{level}_{side}.svg"),
                       svg(DW, DH, f'<clipPath id="c"><rect width="{DW}" height="{DH}" rx="10"/></clipPath>'
                           f'<g clip-path="url(#c)">{base}{drawn}</g>'))
            xml = replace_clip(xml, f"t{level}_{side}", alone_side(level, side, x, spots))
    # These pairs differ in counts and in things left out too, and the hints say so.
    hint = "看看顏色和形狀，第 {} 組有五個地方不同"
    for level in range(1, len(ALONE_SCENES) + 1):
        if hint.format(level) not in xml:
            raise SystemExit(f"no hint for pair {level} in the spot-the-difference game")
        xml = xml.replace(hint.format(level), f"找找顏色、數量和少了的東西，第 {level} 組有五處不同")
    return xml


# Editions of a game that are the same module under another family: each gets the module, art
# and sounds of its game again, changed as the edition needs. The one-level stamps game leaves
# its background alone, so the background holds one level's scenes only (its own); the stand-alone
# spot-the-difference game has pairs of its own.
EDITIONS = [("stamps", "stampsone", "game.stamps", "game.stampsOne", one_level),
            ("spotdiff", "spotdiffalone", "game.spotDiff", "game.spotDiffAlone", own_pairs)]


def editions(book):
    for game, edition, family, edition_family, change in EDITIONS:
        target = os.path.join(book, "game", edition)
        source = os.path.join(book, "game", game)
        xml = open(os.path.join(source, "module.xml"), encoding="utf-8").read()
        xml = xml.replace(f'family="{family}"', f'family="{edition_family}"', 1)
        xml = change(xml, book)
        write_file(os.path.join(target, "module.xml"), xml)
        for folder in ("art", "sounds"):
            if os.path.isdir(os.path.join(source, folder)):
                shutil.copytree(os.path.join(source, folder), os.path.join(target, folder),
                                dirs_exist_ok=True)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    puzzle(argv[1])
    stamps(argv[1])
    stepper(argv[1])
    instruments(argv[1])
    fire_tools(argv[1])
    for game, files in GAME_SOUNDS.items():
        for file, name in files.items():
            sounds.write(name, os.path.join(argv[1], "game", game, "sounds", file + ".wav"))
    editions(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
