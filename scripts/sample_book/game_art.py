#!/usr/bin/env python3
"""Draws the pictures of the sample book's game modules as SVG files and puts them into the
modules' art: the four puzzle pictures (whole, as reference, and cut into twelve fragments), the
scenes that the stamps game asks about, and the four steps of the stepper's paper lantern. Writes
the games' sounds too, synthesised by sounds.py.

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
    "drag3": FEEDBACK, "fire": FEEDBACK, "match5": FEEDBACK, "pairs": FEEDBACK, "pick": FEEDBACK,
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


def puzzle(book):
    folder = os.path.join(book, "game", "puzzle")
    xml = open(os.path.join(folder, "module.xml"), encoding="utf-8").read()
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


# Editions of a game that are the same module under another family: each gets the module, art
# and sounds of its game again, changed as the edition needs. The one-level stamps game leaves
# its background alone, so the background holds the first level's scenes only.
EDITIONS = [("stamps", "stampsone", "game.stamps", "game.stampsOne", first_level_background),
            ("spotdiff", "spotdiffalone", "game.spotDiff", "game.spotDiffAlone", None)]


def editions(book):
    for game, edition, family, edition_family, change in EDITIONS:
        target = os.path.join(book, "game", edition)
        source = os.path.join(book, "game", game)
        xml = open(os.path.join(source, "module.xml"), encoding="utf-8").read()
        xml = xml.replace(f'family="{family}"', f'family="{edition_family}"', 1)
        if change:
            xml = change(xml)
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
    for game, files in GAME_SOUNDS.items():
        for file, name in files.items():
            sounds.write(name, os.path.join(argv[1], "game", game, "sounds", file + ".wav"))
    editions(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
