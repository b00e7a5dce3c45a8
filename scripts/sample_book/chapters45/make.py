#!/usr/bin/env python3
# Writes the pages of chapters 4 and 5 that gen.py leaves alone: the sing-along pages, the pages
# that hold a game module, and the section pages named after their activities (the game modules
# themselves come from game_art.py):
#   python3 scripts/sample_book/chapters45/make.py book
import math
import os
import re
import sys

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[1:1] = [os.path.join(SCRIPTS, "chapters12"), SCRIPTS]

import art  # noqa: E402
import synth  # noqa: E402
from kit import (CHAPTERS, INK, NUMS, button, darken, header, hidden, lighten, module,  # noqa: E402
                 nav3, panel, text, write_module)
import sections  # noqa: E402

RATE = synth.RATE
FPS = 24

# The games, each on the page that holds it: (page, title, game module).
GAMES = [
    ((4, 2, 2), "新年配對", "pairs"),
    ((4, 2, 3), "拼圖樂", "puzzle"),
    ((4, 2, 4), "樂器配對", "match5"),
    ((5, 1, 2), "做燈籠", "stepper"),
    ((5, 1, 3), "找找看", "pick"),
    ((5, 3, 1), "小小消防員", "fire"),
    ((5, 3, 2), "找不同", "spotdiff"),
    ((5, 3, 3), "再找不同", "spotdiffalone"),
    ((5, 3, 4), "對錯印章", "stampsone"),
]

# The section pages of chapters 4 and 5 that these pages change: form and cards.
SECTIONS = {
    (4, 2): ("A", [(1, "小星星"), (2, "新年配對"), (3, "拼圖樂"), (4, "樂器配對")]),
    (5, 1): ("A", [(1, "生日快樂歌"), (2, "做燈籠"), (3, "找找看")]),
    (5, 3): ("B", [(1, "小小消防員"), (2, "找不同"), (3, "再找不同"), (4, "對錯印章")]),
}


def page_rel(d, s, n):
    return f"page/5-{d}-{s}-{n}"


def game_size(book, game):
    head = open(os.path.join(book, "game", game, "module.xml"), encoding="utf-8").read(600)
    return (float(re.search(r' width="([0-9.]+)"', head).group(1)),
            float(re.search(r' height="([0-9.]+)"', head).group(1)))


def game_page(book, where, title, game):
    """The game is fitted into `mc_movie`, so the box takes the game's shape, 400 high and
    centred."""
    d, s, n = where
    chapter, color, sections = CHAPTERS[d - 1]
    w, h = game_size(book, game)
    bw = round(400 * w / h)
    x = 400 - bw // 2
    body = [header(f"活動{NUMS[n - 1]}  {title}", f"{d}-{s}  {sections[s - 1]}", color),
            f'<shape fill="{lighten(color, 0.45)}" rect="{x - 4} 112 {bw + 8} 408" radius="6"/>',
            f'<clip name="mc_movie" x="{x}" y="116"><shape fill="#ffffff" rect="0 0 {bw} 400"/></clip>',
            hidden("loadTxt", f"{game}.lmod"), hidden("attributeTxt", "loadGame")]
    body += nav3(color)
    write_module(book, page_rel(d, s, n), module(body, {"form": "A"}), {})


# ---- sing-along pages: the song plays with its animation; play, pause, stop, time and volume ----

def _bar_clip(name, x, y, w, h, frames, color, back, stop=True, start=1):
    fills = "".join(f'<shape frames="{k}" fill="{color}" rect="0 0 {w * (k - start + 1) / (frames - start + 1):.1f} {h}" '
                    f'radius="{min(5, h / 2)}"/>' for k in range(start, frames + 1))
    return (f'<clip name="{name}" x="{x}" y="{y}" length="{frames}"><shape fill="{back}" rect="0 0 {w} {h}" '
            f'radius="{min(5, h / 2)}"/>{fills}{"<stop/>" if stop else ""}</clip>')


def music_controls(color):
    edge = darken(color, 0.3)
    out = [_bar_clip("mc_timebar", 140, 420, 420, 10, 40, color, lighten(color, 0.7), start=2),
           f'<clip name="btn_timeline" x="140" y="425"><shape fill="#ffffff" stroke="{edge}" strokeWidth="3" circle="0 0 12"/></clip>',
           button("btn_play", 140, 450, 96, 40, "播放", color, 20),
           button("btn_pause", 250, 450, 96, 40, "暫停", color, 20),
           button("btn_stop", 360, 450, 96, 40, "停止", color, 20),
           f'<shape fill="{darken(color, 0.2)}" x="662" y="454" d="M0 7 L7 7 L15 0 L15 24 L7 17 L0 17 Z"/>',
           _bar_clip("mc_volbar", 698, 460, 58, 12, 10, color, lighten(color, 0.7)),
           f'<clip name="btn_volline" x="755" y="466"><shape fill="#ffffff" stroke="{edge}" strokeWidth="2" rect="-4 -12 8 24" radius="3"/></clip>']
    return out


def lyrics_card(color, title, rows):
    out = [f'<shape fill="#ffffff" stroke="{lighten(color, 0.4)}" strokeWidth="2" rect="470 180 270 220" radius="12"/>',
           text(title, 486, 190, 240, 20, darken(color, 0.2), "left", True)]
    out += [text(r, 486, 228 + k * 40, 250, 20, INK) for k, r in enumerate(rows)]
    return out


# The picture's frame, in the animation clip's own units (the clip stands at (250, 290)): below
# the instruction and above the time bar.
PICTURE = '<shape fill="{fill}" rect="-190 -108 380 220" radius="14"/>'


def night_sky(color):
    """Stars twinkling in turn over a child who sings, one second a loop."""
    stars = [(-150, -70, 1.3, 0), (-60, -90, 0.9, 6), (50, -75, 1.1, 12), (130, -85, 0.8, 18),
             (-110, -10, 0.7, 9), (100, -20, 1.0, 3)]
    out = [PICTURE.format(fill="#24345c"),
           '<shape fill="#fff3b0" circle="150 30 20"/><shape fill="#24345c" circle="159 23 18"/>']
    for x, y, sc, phase in stars:
        at = sorted((phase + k * 6) % 23 + 2 for k in range(4))
        keys = "".join(f'<key frame="{f}" scale="{sc * (1.4 if k % 2 == 0 else 0.8):.2f}"'
                       + (' tween="linear"/>' if k < 3 else "/>") for k, f in enumerate(at))
        out.append(f'<shape fill="#ffe066" x="{x}" y="{y}" scale="{sc}" tween="linear" '
                   f'd="M0 -14 L4 -4 L14 -4 L6 3 L9 14 L0 7 L-9 14 L-6 3 L-14 -4 L-4 -4 Z">{keys}</shape>')
    out.append(art.child(0, 104, color, 0.75, girl=True, mouth_open=True))
    return f'<clip name="mc_ani" x="250" y="290" length="24">{"".join(out)}</clip>'


def birthday_cake(color):
    """A cake whose candles flicker, with two children clapping, one second a loop."""
    out = [PICTURE.format(fill="#f7e1ea"),
           '<shape fill="#ffffff" stroke="#c58b6b" strokeWidth="3" ellipse="0 80 100 18"/>',
           '<shape fill="#f3b4c8" stroke="#c06a8a" strokeWidth="3" rect="-80 20 160 60" radius="8"/>',
           '<shape fill="#fff1f6" d="M-80 30 Q-67 48 -53 30 Q-40 48 -27 30 Q-13 48 0 30 Q13 48 27 30 Q40 48 53 30 Q67 48 80 30 L80 20 L-80 20 Z"/>']
    for k, x in enumerate((-50, -17, 17, 50)):
        out.append(f'<shape fill="{["#4a90d9", "#6aab3c", "#f0a030", "#e8736c"][k]}" rect="{x - 5} -16 10 36" radius="3"/>')
        keys = "".join(f'<key frame="{f}" scale="{s}"' + (' tween="linear"/>' if f < 24 else "/>")
                       for f, s in ((7, 1.3), (13, 0.9), (19, 1.2), (24, 1.0)))
        out.append(f'<shape fill="#ffb300" x="{x}" y="-26" tween="linear" d="M0 -12 Q7 -2 0 6 Q-7 -2 0 -12 Z">{keys}</shape>')
    for x, shirt, girl in ((-140, "#4a90d9", False), (140, color, True)):
        out.append(art.child(x, 104, shirt, 0.65, girl=girl, mouth_open=True, arms_up=True))
    return f'<clip name="mc_ani" x="250" y="290" length="24">{"".join(out)}</clip>'


# Twinkle, twinkle (a French folk melody): the first two phrases and their return.
TWINKLE = [("C4", 1), ("C4", 1), ("G4", 1), ("G4", 1), ("A4", 1), ("A4", 1), ("G4", 2),
           ("F4", 1), ("F4", 1), ("E4", 1), ("E4", 1), ("D4", 1), ("D4", 1), ("C4", 2),
           ("G4", 1), ("G4", 1), ("F4", 1), ("F4", 1), ("E4", 1), ("E4", 1), ("D4", 2),
           ("G4", 1), ("G4", 1), ("F4", 1), ("F4", 1), ("E4", 1), ("E4", 1), ("D4", 2)]
# Happy birthday, in 3/4.
BIRTHDAY = [("G4", 0.75), ("G4", 0.25), ("A4", 1), ("G4", 1), ("C5", 1), ("B4", 2),
            ("G4", 0.75), ("G4", 0.25), ("A4", 1), ("G4", 1), ("D5", 1), ("C5", 2),
            ("G4", 0.75), ("G4", 0.25), ("G5", 1), ("E5", 1), ("C5", 1), ("B4", 1), ("A4", 2),
            ("F5", 0.75), ("F5", 0.25), ("E5", 1), ("C5", 1), ("D5", 1), ("C5", 3)]

SONGS = {
    (4, 2, 1): ("小星星", "按「播放」，聽音樂，跟著唱〈小星星〉。", TWINKLE, 0.5, synth.xylophone, night_sky,
                ["一閃一閃小星星，", "高高掛在天空上，", "好像夜空小眼睛，", "看著大家唱歌忙。"]),
    (5, 1, 1): ("生日快樂歌", "按「播放」，一起為壽星唱生日快樂歌。", BIRTHDAY, 0.45, synth.piano, birthday_cake,
                ["祝你生日快樂，", "祝你生日快樂，", "祝你生日快樂，", "祝你生日快樂！"]),
}


def sing_page(book, where):
    d, s, n = where
    chapter, color, sections = CHAPTERS[d - 1]
    title, instruction, melody, beat, voice, picture, rows = SONGS[where]
    music = synth.tune(melody, beat, voice, RATE)
    frames = math.ceil(len(music) / RATE * FPS)
    body = [header(f"活動{NUMS[n - 1]}  跟著唱", f"{d}-{s}  {sections[s - 1]}", color),
            # Wide enough that the volume handle, at full volume at x 755, stays inside it.
            panel(20, 130, 760, 370, color),
            text(instruction, 60, 140, 680, 22, INK, "center", True),
            picture(color),
            f'<clip name="mc_music" x="0" y="0" length="{frames}"><sound symbol="music_song" frames="1-{frames}"/></clip>']
    body += lyrics_card(color, f"〈{title}〉", rows)
    body += music_controls(color)
    body += nav3(color)
    body.append(hidden("attributeTxt", "MusicWithAni"))
    xml = module(body, {"form": "C"}, [("music_song", "music_song.wav")])
    write_module(book, page_rel(d, s, n), xml, {"music_song.wav": synth.wav(music, RATE)})


if __name__ == "__main__":
    book = sys.argv[1]
    for where in SONGS:
        sing_page(book, where)
    for where, title, game in GAMES:
        game_page(book, where, title, game)
    for (d, s), (form, cards) in SECTIONS.items():
        sections.section(book, d, s, form, cards)
