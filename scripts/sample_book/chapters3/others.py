# The listening and singing pages of chapter 3 on controllers the book already shows: two songs
# on the music pages of the chapter (their bars taken from 5-3-2-2 and 5-3-1-2), the drums heard
# one by one and the rhythm quiz in the photo viewer, and the section pages.
import os
import re

import art
import photos
import pics
import sections
import songs
import synth
from exercises import BEAT, DARK, GREEN, SEC, frames_of
from kit import INK, cjk_text, escape, lighten, text, write_module


def _pattern(book, rel):
    return open(os.path.join(book, rel, "module.xml"), encoding="utf-8").read()


def _retitle(s, old_title, title, old_sec, sec, old_how, how):
    # The patterns' texts already carry full-width punctuation.
    old_how = cjk_text(old_how)
    for old, new in ((f">{old_title}<", f">{title}<"), (f">{old_sec}<", f">{sec}<"), (f">{old_how}<", f">{escape(how)}<")):
        assert old in s, old
        s = s.replace(old, new, 1)
    return s


def _comment(s, comment):
    return s.replace('<?xml version="1.0" encoding="UTF-8"?>\n', f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n', 1)


def phrase_boxes(phrases, length):
    """Four phrase boxes in two rows: their cards, the lights of the phrase and the note being
    sung (frames of the animation clip, so they hold with it) and the words over the lights."""
    cards, out, lit = [], [], []
    for k, (names, words) in enumerate(phrases):
        x, y = 70 + 340 * (k % 2), 186 + 112 * (k // 2)
        cards.append(f'<shape fill="#ffffff" stroke="{GREEN}" strokeWidth="3" rect="{x} {y} 320 100" radius="14"/>')
        lit.append(f'<shape frames="{frames_of(4 * k, 4 * k + 4)}" fill="{lighten(GREEN, 0.7)}" rect="{x} {y} 320 100" radius="14"/>')
        b = 4 * k
        for j, (name, word) in enumerate(zip(names, words)):
            cx = x + 60 + 100 * j
            span = 2 if j == 2 else 1
            lit.append(f'<shape frames="{frames_of(b, b + span)}" fill="#e74c3c" circle="{cx} {y + 14} 7"/>')
            edge = ' stroke="#e74c3c" strokeWidth="3"' if (j == 0 and k) or (j == 2 and k < 3) else ""
            out.append(f'<shape fill="{lighten(GREEN, 0.85)}"{edge} rect="{cx - 40} {y + 26} 80 36" radius="10"/>')
            out.append(text(name, cx - 40, y + 32, 80, 20, DARK, "center", True))
            out.append(text(word, cx - 40, y + 68, 80, 22, INK, "center", True))
            b += span
    return "".join(cards), "".join(lit), "".join(out)


def chain_song(book):
    s = _pattern(book, "page/5-3-2-2")
    s = _retitle(s, "活動二  踏步走", "活動二  接龍歌", "3-2  踏步走", SEC[3], "按「播放」,跟著鼓聲一起踏步走。",
                 "按「播放」唱〈接龍歌〉:下一句接上一句的最後一個音。")
    length = int(sum(b for _, b in songs.CHAIN_SONG) * 12)
    phrases = [(("Do", "Mi", "Sol"), ("手", "拉", "手")), (("Sol", "La", "高Do"), ("接", "下", "去")),
               (("高Do", "La", "Sol"), ("一", "個", "個")), (("Sol", "Mi", "Do"), ("唱", "到", "底"))]
    cards, lights, words = phrase_boxes(phrases, length)
    # The lights are frames of the music clip itself, so that they follow the bar when it moves
    # the song (the page's animation runs on its own).
    music = (f'<clip name="mc_music" x="0" y="0" length="{length}"><sound symbol="music_chain" frames="1-{length}"/>'
             f'{lights}</clip>')
    old_music = '<clip name="mc_music" x="0" y="0" length="96"><sound symbol="music_march" frames="1-96"/></clip>'
    assert f"  {old_music}\n" in s
    s = s.replace(f"  {old_music}\n", "", 1)
    s = re.sub(r'<clip name="mc_ani".*?</clip>(?=\n)', lambda m: cards + music + words, s, count=1, flags=re.S)
    s = s.replace('<sound id="music_march" src="sounds/music_march.wav"/>', '<sound id="music_chain" src="sounds/chain.wav"/>')
    assert "music_march" not in s
    song = synth.song(songs.CHAIN_SONG, BEAT, synth.recorder, range(0, 16, 2), synth.wood_block)
    write_module(book, "page/5-3-3-2", _comment(s, "The chain song on the music page with its animation (MusicWithAni)."),
                 {"chain.wav": synth.wav(song)})


def clap_sing_along(book):
    """5-3-1-2: the clapping song to sing along with: three children sing, the words of the line
    being sung light up, and everyone claps on the 啪 啪 (frames of the music clip itself)."""
    rel = "page/5-3-1-2"
    s = _pattern(book, rel)
    length = int(sum(b for _, b in songs.CLAP_SONG) * 12)
    words = [("我們來拍手，啪！啪！", 0, 8), ("大家都快樂，啪！啪！", 8, 16)]
    lyric = "".join(f'<shape frames="{frames_of(b0, b1)}" fill="{lighten(GREEN, 0.7)}" rect="10 {-80 + 50 * k} 300 42" radius="10"/>'
                    for k, (_, b0, b1) in enumerate(words))
    lyric += "".join(text(w, 10, -73 + 50 * k, 300, 24, INK, "center", True) for k, (w, _, _) in enumerate(words))
    kids = ""
    for k, (shirt, girl) in enumerate((("#e8736c", True), ("#4a90d9", False), ("#f0a030", True))):
        x = -270 + 95 * k
        for f0, f1 in ((0, 6), (8, 14)):
            kids += art.child(x, 90, shirt, 0.9, girl=girl, mouth_open=True, extra=f' frames="{frames_of(f0, f1)}"')
        for f0, f1 in ((6, 8), (14, 16)):
            kids += art.child(x, 90, shirt, 0.9, girl=girl, arms_up=True, extra=f' frames="{frames_of(f0, f1)}"')
    claps = "".join(f'<text frames="{frames_of(b, b + 1)}" x="{-290 + 100 * (b % 2)}" y="-110" width="160" size="40" color="#c0392b" align="center" bold="true">啪！</text>'
                    for b in songs.CLAP_BEATS)
    music = (f'<clip name="mc_music" x="400" y="300" length="{length}"><sound symbol="music_tune" frames="1-{length}"/>'
             f'{kids}{claps}{lyric}</clip>')
    s = re.sub(r'<clip name="mc_music".*?</clip>(?=\n)', lambda m: music, s, count=1, flags=re.S)
    song = synth.song(songs.CLAP_SONG, BEAT, synth.recorder, songs.CLAP_BEATS, synth.clap)
    write_module(book, rel, s, {"music_tune.wav": synth.wav(song)})


def drummer_song(book):
    s = _pattern(book, "page/5-3-1-2")
    s = _retitle(s, "活動二  跟著唱", "活動二  小鼓手之歌", SEC[1], SEC[4], "聽音樂,跟著一起唱。", "聽〈小鼓手之歌〉,跟著唱,也跟著打鼓。")
    length = int(sum(b for _, b in songs.DRUM_SONG) * 12)
    hits = list(range(0, 16))
    # The left stick comes down on the even beats, the right one on the odd ones.
    sticks = "".join((f'<key frame="{int(b * 12) + 1}" rotation="-10" tween="linear"/>' if b else "")
                     + f'<key frame="{int(b * 12) + 6}" rotation="-40" tween="linear"/>' for b in hits[0::2])
    sticks_r = "".join(f'<key frame="{int(b * 12) + 1}" rotation="10" tween="linear"/><key frame="{int(b * 12) + 6}" rotation="40" tween="linear"/>'
                       for b in hits[1::2])
    words = [("咚咚咚,我是小鼓手", 0, 8), ("咚咚咚,敲得響又亮", 8, 16)]
    # The words beside the drummer, the line being sung lit (frames of the music clip itself).
    lyric = "".join(f'<shape frames="{frames_of(b0, b1)}" fill="{lighten(GREEN, 0.7)}" rect="-30 {-96 + 44 * k} 280 38" radius="10"/>'
                    for k, (_, b0, b1) in enumerate(words))
    lyric += "".join(text(w, -30, -90 + 44 * k, 280, 22, INK, "center", True) for k, (w, _, _) in enumerate(words))
    drummer = (art.child(-220, 110, "#c0392b", 1.0) + art.drum(-220, 60, 0.5, sticks=False)
               + f'<shape fill="#8e6b3a" rect="-4 -70 8 70" radius="4" x="-250" y="40" rotation="-10" tween="linear">{sticks}<key frame="{length}" rotation="-40"/></shape>'
               + f'<shape fill="#8e6b3a" rect="-4 -70 8 70" radius="4" x="-190" y="40" rotation="40" tween="linear">{sticks_r}<key frame="{length}" rotation="40"/></shape>')
    music = (f'<clip name="mc_music" x="400" y="300" length="{length}"><sound symbol="music_tune" frames="1-{length}"/>'
             f'{drummer}{lyric}</clip>')
    s = re.sub(r'<clip name="mc_music".*?</clip>(?=\n)', lambda m: music, s, count=1, flags=re.S)
    song = synth.song(songs.DRUM_SONG, BEAT, synth.recorder, hits, synth.snare)
    write_module(book, "page/5-3-4-2", _comment(s, "The drummer's song with the drummer beating along (custom4)."),
                 {"music_tune.wav": synth.wav(song)})


def drums_heard(book):
    drums = [("小鼓", art.drum(270, 150, 1.0), "咚咚咚", synth.snare),
             ("大鼓", art.drum(270, 150, 1.3, color="#b5651d", sticks=False), "碰——", synth.bass_drum),
             ("中國大鼓", art.drum(270, 150, 1.2, color="#c0392b"), "咚——", synth.tom),
             ("鈴鼓", art.tambourine(270, 135, 1.2), "鈴鈴鈴", synth.tambourine)]
    wavs, sounds_, shown = {}, [], []
    for k, (name, drawing, say, voice) in enumerate(drums, start=1):
        hit = voice()
        track = []
        for b in (0, 0.4, 0.8):
            synth.place(track, b, hit)
        wavs[f"drum{k}.wav"] = synth.wav(track)
        sounds_.append((f"sound_drum{k}", f"drum{k}.wav"))
        shown.append((photos.soft(GREEN), drawing, name, [photos.vocal(f"sound_drum{k}", 30, say)]))
    photos.photo_page(book, "page/5-3-4-1", "活動一  聽鼓聲", SEC[4], GREEN, "plain", shown,
                      "小鼓手會打好多種鼓。按箭頭看一看,聽一聽每一種鼓的聲音有什麼不一樣。", "content1", sounds_, wavs,
                      comment="A photo page of the plain edition: four drums, each heard as it is shown.")


def rhythm_quiz(book):
    quiz = [["quarter", "quarter", "eighths", "quarter"], ["eighths", "eighths", "quarter", "quarter"],
            ["quarter", "rest", "quarter", "rest"], ["half", "eighths", "quarter"]]
    questions, wavs = [], {}
    for n, beats in enumerate(quiz, start=1):
        track, at = [], 0.0
        for kind in beats:
            if kind == "eighths":
                synth.place(track, at * BEAT, synth.clap())
                synth.place(track, (at + 0.5) * BEAT, synth.clap(12))
            elif kind != "rest":
                synth.place(track, at * BEAT, synth.clap())
            at += 2 if kind == "half" else 1
        wavs[f"quiz{n}.wav"] = synth.wav(synth.pattern(lambda: [0.0], [1]) + track)
        strip = pics.beat_strip(270 - 55 * len(beats), 84, beats, 110, GREEN)
        questions.append((strip, " ".join(pics.NOTES[k][1] for k in beats), f"quiz{n}.wav"))
    # The answer is a whole rhythm: its badge is wider than an instrument's name.
    shown, sounds_ = photos.quiz_photos(GREEN, questions, badge_width=320)
    photos.photo_page(book, "page/5-3-3-5", "活動五  聽節奏猜一猜", SEC[3], GREEN, "soundButton", shown,
                      "按喇叭聽拍手的節奏，猜一猜；按右邊的箭頭看答案，再按一次換下一題。", "content5", sounds_, wavs,
                      [photos.speaker_clip("btn_sound", 360, 462, GREEN)],
                      comment="A photo page of the sound-button edition: a listening quiz of clapped rhythms.")


SECTIONS = {
    (3, 1): ("B", [(1, "拍手歌"), (2, "跟著唱"), (3, "節奏拍拍"), (4, "身體樂器")]),
    (3, 2): ("A", [(2, "踏步走"), (3, "跟著踏步"), (4, "排節奏卡"), (5, "音符和腳步")]),
    (3, 3): ("A", [(2, "接龍歌"), (3, "節奏接龍"), (5, "聽節奏猜猜")]),
    (3, 4): ("B", [(1, "聽鼓聲"), (2, "小鼓手之歌"), (3, "樂器相簿"), (4, "樂隊的舞台"), (5, "找一找鼓")]),
}


def write_all(book):
    clap_sing_along(book)
    chain_song(book)
    drummer_song(book)
    drums_heard(book)
    rhythm_quiz(book)
    sections.SECTIONS.update(SECTIONS)
    for d, s in SECTIONS:
        sections.section(book, d, s)
