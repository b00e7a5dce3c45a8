# Section 1-1, activity 4: word cards of the sol-fa names, each card a note on the staff that
# the read button sings.
import art
import synth
from kit import CHAPTERS, INK, button, darken, header, hidden, lighten, module, nav3, text, write_module

RATE = synth.RATE
NAMES = [("Do", "C4", "1"), ("Re", "D4", "2"), ("Mi", "E4", "3"), ("Fa", "F4", "4"), ("Sol", "G4", "5"),
         ("La", "A4", "6"), ("Si", "B4", "7")]


def card(k, name, number, color):
    f = f'frames="{k}"'
    top, gap = 196, 16  # the staff's lines from y 196 to 260 on the card
    step = k - 1        # Do sits on the ledger line below the staff
    y = top + 5 * gap - step * gap / 2
    ledger = f'<shape fill="#5b4a3a" rect="{300 - 20} {y - 1} 40 2"/>' if step == 0 else ""
    return (f'<clip {f}><shape fill="#ffffff" stroke="{color}" strokeWidth="4" rect="150 130 500 320" radius="24"/>'
            f'<shape fill="{lighten(color, 0.8)}" rect="160 140 480 40" radius="16"/>'
            + text(f"唱名字卡 {k} / 7", 160, 148, 480, 18, darken(color, 0.3), "center", True)
            + art.staff(190, top, 230, gap) + ledger
            + f'<shape fill="#3b3b3b" x="300" y="{y}" ellipse="0 0 11 8" rotation="-20"/><shape fill="#3b3b3b" rect="309 {y - 52} 3 52"/>'
            + text(name, 440, 196, 190, 72, darken(color, 0.2), "center", True)
            + text(f"簡譜:{number}", 440, 300, 190, 22, INK, "center")
            + text("按「聽一聽」跟著唱", 160, 400, 480, 18, "#9a8f7a", "center") + "</clip>")


def arrow(name, x, left, color):
    d = "M40 0 L40 80 L0 40 Z" if left else "M0 0 L0 80 L40 40 Z"
    edge = darken(color, 0.25)
    looks = "".join(f'<{tag}><shape fill="{fill}" stroke="{edge}" strokeWidth="2" d="{d}" y="{dy}"/></{tag}>'
                    for tag, fill, dy in (("up", color, 0), ("over", lighten(color, 0.25), -2), ("down", darken(color, 0.1), 2)))
    return f'<button name="{name}" x="{x}" y="250">{looks}</button>'


def write_all(book):
    red = CHAPTERS[0][1]
    frames = "".join(card(k, n, num, red) for k, (n, _, num) in enumerate(NAMES, start=1))
    body = [header("活動四  唱名字卡", "1-1  早安歌", red),
            text("〈早安歌〉裡有這些唱名。按箭頭換卡片，按「聽一聽」聽音高，再跟著唱。", 40, 112, 720, 16, darken(red, 0.3), "center", True),
            f'<clip name="mc_card" x="0" y="16" length="{len(NAMES)}">{frames}<stop/></clip>',
            arrow("btn_prev", 90, True, red), arrow("btn_next", 670, False, red),
            button("btn_read", 330, 470, 140, 48, "聽一聽", "#4a90d9", 22),
            hidden("loadTxt", "content4"), hidden("attributeTxt", "wordTime")]
    body += nav3(red)
    sounds = [(f"sound_{k}", f"{n}.wav") for k, (n, _, _) in enumerate(NAMES, start=1)]
    wavs = {f"{n}.wav": synth.wav(synth.piano(synth.NOTE[nt], 0.9, RATE), RATE) for n, nt, _ in NAMES}
    write_module(book, "page/5-1-1-4", module(body, {"form": "C"}, sounds, comment="Word cards: the sol-fa names on the staff."), wavs)
