# The section pages of chapters 1 and 2, in gen.py's look, each card named after its activity.
from kit import CHAPTERS, G, INK, NUMS, button, darken, header, lighten, text, write_module

SECTIONS = {
    (1, 1): ("B", [(1, "聽早安歌"), (2, "看譜跟著唱"), (3, "影片欣賞"), (4, "唱名字卡"), (5, "聽音猜樂器")]),
    (1, 2): ("B", [(1, "校園巡禮"), (2, "跟著指揮"), (3, "節拍器"), (4, "音樂教室"), (5, "動畫欣賞")]),
    (2, 1): ("A", [(2, "直笛家族"), (3, "直笛的指法"), (4, "直笛小書"), (5, "吹奏姿勢")]),
    (2, 2): ("A", [(1, "看打小鼓"), (2, "打擊樂器相簿"), (3, "畫出節奏"), (5, "比一比聲音")]),
}


def card(n, label, color, fill, dy, w=128):
    edge = darken(color, 0.25)
    return (f'<shape fill="{edge}" rect="0 {5 + dy} {w} 200" radius="18"/>'
            f'<shape fill="{fill}" stroke="{edge}" strokeWidth="2" rect="0 {dy} {w} 200" radius="18"/>'
            f'<shape fill="{color}" circle="{w / 2} {62 + dy} 38"/>'
            + text(str(n), 0, 40 + dy, w, 34, "#ffffff", "center", True)
            + text(f"活動{NUMS[n - 1]}", 0, 116 + dy, w, 22, INK, "center", True)
            + text(label, 0, 150 + dy, w, 18, darken(color, 0.2), "center"))


def section(book, d, s, form=None, cards=None):
    """Section page s of chapter d: its form and (activity number, label) cards, by default
    those of SECTIONS."""
    title, color, names = CHAPTERS[d - 1]
    if cards is None:
        form, cards = SECTIONS[(d, s)]
    body = [header(f"{d}-{s}  {names[s - 1]}", f"第{NUMS[d - 1]}單元  {title}", color)]
    w, gap = 128, 16
    x0 = (800 - (len(cards) * w + (len(cards) - 1) * gap)) / 2
    for i, (n, label) in enumerate(cards):
        looks = "".join(f"<{tag}>{card(n, label, color, fill, dy)}</{tag}>" for tag, fill, dy in
                        (("up", "#ffffff", 0), ("over", lighten(color, 0.78), -3), ("down", lighten(color, 0.6), 2)))
        body.append(f'<button name="content{n}" x="{x0 + i * (w + gap):.0f}" y="190">{looks}</button>')
    body += G["nav_row"]([("backDir", "回單元", color), ("backBook", "回首頁", G["HOME_BLUE"])])
    if d == 1:
        body.append(button("pdfBtn", 20, 526, 140, 52, "課本PDF", "#b5651d"))
    write_module(book, f"dir/section{d}{s}", G["module"]("Page", form, body), {})


def write_all(book):
    for d, s in SECTIONS:
        section(book, d, s)
