# The player pages of chapters 1 and 2: animations of the stage kinds and videos of the
# fixed-screen and stage kinds, each with its explanation cue and the way back.
import art
import chain
import synth
from kit import (CHAPTERS, INK, MUTED, PAPER, darken, escape, header, hidden, lighten, media_bar,
                 module, nav3, note_text, text, write_module)

RATE = synth.RATE


def _side(color, title, lines, extra=()):
    out = [text(title, 530, 124, 250, 22, darken(color, 0.3), "left", True),
           note_text(lines, 530, 160, 246, 120, 17)]
    return out + list(extra)


def player_page(book, rel, title, section, color, kind_option, kind_value, load, holder, side,
                comment, dispatch=None):
    options = {"form": "C", kind_option: kind_value}
    if dispatch:
        options["dispatch"] = dispatch
    body = [header(title, section, color)]
    body += media_bar(color, holder)
    body += side
    body += [hidden("loadTxt", load), hidden("attributeTxt", "loadSwf" if kind_option == "swfKind" else "loadVideo")]
    body += nav3(color)
    xml = module(body, options, [("sound_explain", "explain.wav")], comment=comment)
    write_module(book, rel, xml, {"explain.wav": synth.wav(synth.chime(RATE), RATE)})


def box43(fill="#000000"):
    return (40, 118, f'<shape fill="{fill}" rect="0 0 464 348"/>')


def box169():
    return (40, 161, '<shape fill="#000000" rect="0 0 464 261"/>')


def lyric_card(color):
    rows = ["早安!早安!太陽公公早安!", "早安!早安!老師同學早安!", "大家一起唱,天天好心情!"]
    out = [f'<shape fill="#ffffff" stroke="{lighten(color, 0.4)}" strokeWidth="2" rect="528 290 250 150" radius="12"/>',
           text("歌詞", 544, 300, 200, 18, darken(color, 0.2), "left", True)]
    out += [text(r, 544, 334 + k * 32, 230, 16, INK) for k, r in enumerate(rows)]
    return out


def beat_pattern(color):
    # The four-beat conducting pattern: 1 down, 2 left, 3 right, 4 up.
    pts = {1: (670, 425), 2: (610, 390), 3: (740, 390), 4: (672, 335)}
    out = [f'<shape fill="#ffffff" stroke="{lighten(color, 0.4)}" strokeWidth="2" rect="528 290 250 150" radius="12"/>',
           f'<shape fill="none" stroke="{color}" strokeWidth="4" caps="round" joints="round" '
           'd="M672 335 L670 425 Q640 415 610 390 Q680 380 740 390 Q710 350 672 335"/>']
    for n, (x, y) in pts.items():
        out.append(f'<shape fill="{darken(color, 0.2)}" circle="{x} {y} 13"/>')
        out.append(text(str(n), x - 13, y - 11, 26, 16, "#ffffff", "center", True))
    out.append(text("四拍子的指揮圖", 540, 300, 160, 15, MUTED))
    return out


def metronome_card(color):
    claps = "".join(f'<shape fill="{darken(color, 0.1) if k == 0 else lighten(color, 0.3)}" circle="{572 + k * 56} 400 20"/>'
                    + text("拍", 552 + k * 56, 388, 40, 18, "#ffffff", "center", True) for k in range(4))
    return [f'<shape fill="#ffffff" stroke="{lighten(color, 0.4)}" strokeWidth="2" rect="528 290 250 150" radius="12"/>',
            art.metronome(600, 345, 0.32), text("♩ = 100", 650, 320, 120, 24, darken(color, 0.3), "left", True),
            text("每一聲「答」拍一下", 640, 356, 140, 14, MUTED), claps]


def write_all(book):
    red, orange = CHAPTERS[0][1], CHAPTERS[1][1]
    s11, s12, s21 = "1-1  早安歌", "1-2  我們的學校", "2-1  認識直笛"
    pages = [
        ("5-1-1-1", "活動一  聽〈早安歌〉", s11, red, "swfKind", "stage", "ch1morning.lmod", box43(),
         "看動畫,聽歌曲", "按播放鍵看動畫。太陽公公出來了,小朋友在校門口唱早安歌;聽一聽,再跟著拍拍手。",
         lyric_card(red), "An animation page of the stage kind: the morning song sung in front of the school."),
        ("5-1-1-2", "活動二  看譜跟著唱", s11, red, "videoKind", "fixedScreen", "ch1staff.mp4", box169(),
         "小球跳到哪,就唱哪一音", "影片中的音符從右邊走過來,小球跳到哪一個音符,就跟著唱出它的唱名:"
         "Do Mi Sol Mi Fa La Sol……", lyric_card(red),
         "A video page of the fixed-screen kind: the morning song's notes on a staff."),
        ("5-1-2-2", "活動二  跟著指揮打拍子", s12, red, "videoKind", "stage", "ch1baton.mp4", box169(),
         "看指揮棒,數一數", "指揮棒向下是第一拍,向左第二拍,向右第三拍,向上第四拍。跟著指揮棒數"
         "「1、2、3、4」,第一拍拍大聲一點。", beat_pattern(red),
         "A video page of the stage kind: a conductor's baton beating four in a bar."),
        ("5-1-2-3", "活動三  節拍器", s12, red, "videoKind", "stageAtLoad", "ch1metronome.mp4", box169(),
         "跟著節拍器拍手", "節拍器的擺錘左右擺動,每擺到一邊就「答」一聲。跟著它穩穩地拍手,一拍也不要快、"
         "不要慢。", metronome_card(red), "A video page of the stage-at-load kind: a metronome ticking."),
        ("5-2-1-44", "活動四  直笛小書 (5)", s21, orange, "swfKind", "stageAtLoad", "ch2recorder.lmod", box43(),
         "聽小朋友吹直笛", "按播放鍵,聽小朋友用直笛吹「Sol La Si La Sol」,看五線譜上的音符一個一個出現。"
         "按「下一頁」幫直笛著色。", chain.paging(up_name="content43", down_name="content45"),
         "An animation page of the stage-at-load kind in the first form: a child plays the recorder."),
    ]
    for rel, title, section, color, option, kind, load, holder, heading, how, extra, comment in pages:
        player_page(book, "page/" + rel, title, section, color, option, kind, load, holder,
                    _side(color, heading, how, extra), comment, dispatch="1" if rel == "5-2-1-44" else None)
