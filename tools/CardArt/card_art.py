#!/usr/bin/env python3
"""Draws the "Card" and "Main2" atlases under content/01BuiltInAssets/Atlas: the
cards, the fly-in icons, the neighbours' portraits and the buff icons (SVG), and
their manifests. scripts/make-art runs it (python3 tools/CardArt/card_art.py
[--out DIR], from any folder); the output is checked in."""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the shared module: the tree stays clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ArtFiles"))
import art_files  # noqa: E402

OUT = None  # the 01BuiltInAssets folder written into (main sets it)
SPRITES = {"Card": [], "Main2": []}  # each atlas's sprites, as they are drawn
OUTLINE = "#5a3a28"


def fish(cx, cy, s, body, fin, eye="#ffffff", flip=False):
    """A friendly fish centred at (cx, cy), s = body half-length."""
    d = -1 if flip else 1
    tail = (f'<path d="M{cx - d*s*0.85},{cy} L{cx - d*s*1.5},{cy - s*0.6} Q{cx - d*s*1.25},{cy} '
            f'{cx - d*s*1.5},{cy + s*0.6} Z" fill="{fin}" stroke="{OUTLINE}" stroke-width="{s*0.08}" '
            f'stroke-linejoin="round"/>')
    top = (f'<path d="M{cx - d*s*0.2},{cy - s*0.5} Q{cx + d*s*0.1},{cy - s*0.95} {cx + d*s*0.45},{cy - s*0.45} Z" '
           f'fill="{fin}" stroke="{OUTLINE}" stroke-width="{s*0.07}" stroke-linejoin="round"/>')
    body_e = (f'<ellipse cx="{cx}" cy="{cy}" rx="{s}" ry="{s*0.6}" fill="{body}" stroke="{OUTLINE}" '
              f'stroke-width="{s*0.09}"/>')
    belly = f'<ellipse cx="{cx + d*s*0.1}" cy="{cy + s*0.22}" rx="{s*0.6}" ry="{s*0.22}" fill="#ffffff" fill-opacity="0.35"/>'
    e = (f'<circle cx="{cx + d*s*0.55}" cy="{cy - s*0.12}" r="{s*0.16}" fill="{eye}" stroke="{OUTLINE}" '
         f'stroke-width="{s*0.05}"/><circle cx="{cx + d*s*0.6}" cy="{cy - s*0.12}" r="{s*0.08}" fill="{OUTLINE}"/>')
    smile = (f'<path d="M{cx + d*s*0.72},{cy + s*0.15} Q{cx + d*s*0.82},{cy + s*0.25} {cx + d*s*0.9},{cy + s*0.1}" '
             f'fill="none" stroke="{OUTLINE}" stroke-width="{s*0.06}" stroke-linecap="round"/>')
    gill = (f'<path d="M{cx + d*s*0.25},{cy - s*0.35} Q{cx + d*s*0.05},{cy} {cx + d*s*0.25},{cy + s*0.35}" '
            f'fill="none" stroke="{OUTLINE}" stroke-opacity="0.5" stroke-width="{s*0.06}"/>')
    return tail + top + body_e + belly + gill + e + smile


def star(cx, cy, r, fill):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr*math.cos(a):.1f},{cy + rr*math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'


def card(inner, top, bottom, rim):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="280" viewBox="0 0 200 280">'
            f'<defs>{art_files.linear_gradient("g", [(0, top), (1, bottom)])}</defs>'
            f'<rect x="6" y="6" width="188" height="268" rx="26" fill="{rim}" stroke="{OUTLINE}" stroke-width="6"/>'
            f'<rect x="20" y="20" width="160" height="240" rx="16" fill="url(#g)"/>'
            f'<circle cx="46" cy="46" r="7" fill="#ffffff" fill-opacity="0.6"/>'
            f'<circle cx="154" cy="234" r="7" fill="#ffffff" fill-opacity="0.6"/>'
            f'{inner}</svg>')


def paw(cx, cy, s, fill):
    toes = "".join(f'<ellipse cx="{cx + dx*s}" cy="{cy + dy*s}" rx="{s*0.22}" ry="{s*0.28}" fill="{fill}" '
                   f'stroke="{OUTLINE}" stroke-width="{s*0.06}"/>'
                   for dx, dy in ((-0.55, -0.45), (-0.2, -0.75), (0.2, -0.75), (0.55, -0.45)))
    pad = (f'<path d="M{cx - s*0.55},{cy + s*0.2} Q{cx},{cy - s*0.45} {cx + s*0.55},{cy + s*0.2} '
           f'Q{cx + s*0.55},{cy + s*0.6} {cx},{cy + s*0.55} Q{cx - s*0.55},{cy + s*0.6} {cx - s*0.55},{cy + s*0.2} Z" '
           f'fill="{fill}" stroke="{OUTLINE}" stroke-width="{s*0.07}"/>')
    return toes + pad


def shield(cx, cy, s, fill, rim):
    body = (f'<path d="M{cx},{cy - s} L{cx + s*0.85},{cy - s*0.65} Q{cx + s*0.85},{cy + s*0.5} {cx},{cy + s} '
            f'Q{cx - s*0.85},{cy + s*0.5} {cx - s*0.85},{cy - s*0.65} Z" fill="{fill}" stroke="{OUTLINE}" '
            f'stroke-width="{s*0.09}" stroke-linejoin="round"/>')
    inner = (f'<path d="M{cx},{cy - s*0.72} L{cx + s*0.6},{cy - s*0.46} Q{cx + s*0.6},{cy + s*0.35} {cx},{cy + s*0.7} '
             f'Q{cx - s*0.6},{cy + s*0.35} {cx - s*0.6},{cy - s*0.46} Z" fill="{rim}"/>')
    face = cat_face(cx, cy, s * 0.42, "#ffb36b", "#ffd9b0", ears="#ff9f58")
    return body + inner + face


def cat_face(cx, cy, s, coat, muzzle, ears=None, eye="#3a2a20", extra=""):
    ears = ears or coat
    e = (f'<path d="M{cx - s*0.85},{cy - s*0.35} L{cx - s*0.7},{cy - s*1.15} L{cx - s*0.2},{cy - s*0.75} Z" '
         f'fill="{ears}" stroke="{OUTLINE}" stroke-width="{s*0.08}" stroke-linejoin="round"/>'
         f'<path d="M{cx + s*0.85},{cy - s*0.35} L{cx + s*0.7},{cy - s*1.15} L{cx + s*0.2},{cy - s*0.75} Z" '
         f'fill="{ears}" stroke="{OUTLINE}" stroke-width="{s*0.08}" stroke-linejoin="round"/>'
         f'<path d="M{cx - s*0.68},{cy - s*0.5} L{cx - s*0.62},{cy - s*0.95} L{cx - s*0.35},{cy - s*0.72} Z" fill="#ffb8c0"/>'
         f'<path d="M{cx + s*0.68},{cy - s*0.5} L{cx + s*0.62},{cy - s*0.95} L{cx + s*0.35},{cy - s*0.72} Z" fill="#ffb8c0"/>')
    head = (f'<ellipse cx="{cx}" cy="{cy}" rx="{s}" ry="{s*0.85}" fill="{coat}" stroke="{OUTLINE}" '
            f'stroke-width="{s*0.08}"/>')
    mz = f'<ellipse cx="{cx}" cy="{cy + s*0.32}" rx="{s*0.45}" ry="{s*0.3}" fill="{muzzle}"/>'
    eyes = (f'<ellipse cx="{cx - s*0.38}" cy="{cy - s*0.08}" rx="{s*0.12}" ry="{s*0.16}" fill="{eye}"/>'
            f'<ellipse cx="{cx + s*0.38}" cy="{cy - s*0.08}" rx="{s*0.12}" ry="{s*0.16}" fill="{eye}"/>'
            f'<circle cx="{cx - s*0.34}" cy="{cy - s*0.14}" r="{s*0.04}" fill="#ffffff"/>'
            f'<circle cx="{cx + s*0.42}" cy="{cy - s*0.14}" r="{s*0.04}" fill="#ffffff"/>')
    nose = (f'<path d="M{cx - s*0.1},{cy + s*0.15} L{cx + s*0.1},{cy + s*0.15} L{cx},{cy + s*0.27} Z" fill="#e8738a"/>'
            f'<path d="M{cx},{cy + s*0.27} Q{cx - s*0.12},{cy + s*0.45} {cx - s*0.24},{cy + s*0.36} M{cx},{cy + s*0.27} '
            f'Q{cx + s*0.12},{cy + s*0.45} {cx + s*0.24},{cy + s*0.36}" fill="none" stroke="{OUTLINE}" '
            f'stroke-width="{s*0.05}" stroke-linecap="round"/>')
    whisk = "".join(f'<line x1="{cx + sx*s*0.5}" y1="{cy + s*(0.28+dy)}" x2="{cx + sx*s*1.15}" y2="{cy + s*(0.2+dy*2)}" '
                    f'stroke="{OUTLINE}" stroke-width="{s*0.035}" stroke-linecap="round"/>'
                    for sx in (-1, 1) for dy in (0.0, 0.1))
    return e + head + extra + mz + eyes + nose + whisk


def write(folder, name, svg):
    art_files.write(OUT, f"Atlas/{folder}/{name}.svg", svg + "\n")
    SPRITES[folder].append(name)


def small_svg(body, w, h):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>\n')


# The buffs' icons: what each buff raises, and a green arrow.
def buff_icon(kind):
    base = '<circle cx="32" cy="32" r="30" fill="#fff1e0"/>'
    arrow = '<path d="M46 14 L58 28 L50 28 L50 40 L42 40 L42 28 L34 28 Z" fill="#2e9d5b"/>'
    art = {
        "fish_up": '<path d="M10 36 Q24 20 40 36 Q24 52 10 36 Z M40 36 L50 28 L50 44 Z" fill="#4fa3d1"/><circle cx="18" cy="34" r="2.5" fill="#1d3a52"/>',
        "card_up": '<rect x="12" y="18" width="24" height="34" rx="5" fill="#ff9a4a" stroke="#a8561c" stroke-width="3"/><circle cx="24" cy="35" r="5" fill="#fff"/>',
        "fever_up": '<path d="M24 12 Q38 28 30 38 Q40 34 36 24 Q48 38 38 52 Q24 60 14 50 Q6 38 20 30 Q18 22 24 12 Z" fill="#ff7043"/>',
        "steal_up": '<path d="M8 30 Q24 18 44 30 L44 38 Q24 50 8 38 Z" fill="#5d4037"/><circle cx="18" cy="34" r="4" fill="#fff"/><circle cx="34" cy="34" r="4" fill="#fff"/>',
    }[kind]
    return small_svg(base + art + arrow, 64, 64)


def main():
    global OUT
    OUT = art_files.out_dir("Draws the Card and Main2 atlases.")
    # Normal fish cards: more fish, warmer colours.
    normals = {
        "card_1001": ("#d8f1ff", "#9fd6f5", "#7cc4ea", [(100, 150, 46)]),
        "card_1002": ("#d9fbf1", "#95e2cc", "#6dcdb2", [(100, 112, 34), (100, 190, 34)]),
        "card_1003": ("#e8ffd9", "#b3e69a", "#8fd173", [(100, 92, 28), (70, 160, 28), (130, 205, 28)]),
        "card_1004": ("#f1e3ff", "#cfb0f2", "#b58ce6", [(100, 140, 44)]),
        "card_1005": ("#ffe9d6", "#ffc499", "#ff9f66", [(100, 140, 44)]),
        "card_1006": ("#fff6cc", "#ffe07a", "#f5c33b", [(100, 140, 44)]),
    }
    fish_colour = {"card_1001": ("#5aa9e6", "#3d8bd0"), "card_1002": ("#40b89a", "#2e9a7e"),
                   "card_1003": ("#76b852", "#5a9a3d"), "card_1004": ("#9b6ad6", "#7d4fc0"),
                   "card_1005": ("#ff8a4c", "#e06a2c"), "card_1006": ("#ffb300", "#e08e00")}
    stars = {"card_1004": 1, "card_1005": 2, "card_1006": 3}
    for name, (top, bottom, rim, fishes) in normals.items():
        body, fin = fish_colour[name]
        inner = "".join(fish(x, y, s, body, fin) for x, y, s in fishes)
        n = stars.get(name, 0)
        for i in range(n):
            inner += star(100 + (i - (n - 1) / 2) * 44, 70, 18, "#fff3a0")
        if n:
            inner += "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#ffffff" fill-opacity="0.8"/>'
                             for x, y in ((52, 200), (150, 190), (60, 110)))
        write("Card", name, card(inner, top, bottom, rim))
    # Fever: a golden fish in a burst of light.
    burst = "".join(f'<path d="M100,140 L{100 + 90*c:.1f},{140 + 90*s:.1f} L{100 + 90*c2:.1f},{140 + 90*s2:.1f} Z" '
                    f'fill="#fff3a0" fill-opacity="0.7"/>'
                    for c, s, c2, s2 in [(__import__("math").cos(a), __import__("math").sin(a),
                                          __import__("math").cos(a + 0.3), __import__("math").sin(a + 0.3))
                                         for a in [i * 0.785 for i in range(8)]])
    fever = burst + fish(100, 145, 50, "#ffc21a", "#ff8a1a", eye="#fff8e0") + star(58, 64, 14, "#ffffff") + \
        star(148, 222, 12, "#ffffff")
    write("Card", "card_2001", card(fever, "#ff7a59", "#ffb347", "#ff5a3c"))
    # Steal: a paw swiping a fish.
    steal = fish(118, 180, 34, "#5aa9e6", "#3d8bd0", flip=True) + paw(84, 110, 52, "#ffd0a8") + \
        '<path d="M40,170 Q60,150 70,175 M30,200 Q55,185 64,205" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>'
    write("Card", "card_2002", card(steal, "#b9a1ff", "#7e62d9", "#6a4fc4"))
    # Shield: a cat shield.
    write("Card", "card_2003", card(shield(100, 142, 70, "#5aa9e6", "#cfeaff"), "#bfe6ff", "#6fb8ee", "#4f9fdc"))
    # Fly-in icons.
    icon = '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">{}</svg>'
    write("Card", "ic_fish", icon.format(fish(52, 48, 30, "#5aa9e6", "#3d8bd0")))
    write("Card", "ic_fever_fish", icon.format(fish(52, 48, 30, "#ffc21a", "#ff8a1a", eye="#fff8e0")))
    write("Card", "cat_shield", icon.format(shield(48, 48, 40, "#5aa9e6", "#cfeaff")))
    # Neighbour portraits: each cat its own coat and a mark of its own.
    portrait = ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
                '<circle cx="100" cy="100" r="94" fill="{bg}" stroke="' + OUTLINE + '" stroke-width="6"/>{face}</svg>')
    tabby = ''.join(f'<path d="M{x},58 Q{x + 6},70 {x},82" fill="none" stroke="#6b6b74" stroke-width="6" stroke-linecap="round"/>'
                    for x in (86, 100, 114))
    mask = '<path d="M52,96 Q100,70 148,96 Q140,118 100,106 Q60,118 52,96 Z" fill="#2e2e38"/>'
    pirate = ('<path d="M40,62 Q100,10 160,62 Z" fill="#3a2a20" stroke="' + OUTLINE + '" stroke-width="5"/>'
              '<circle cx="100" cy="46" r="8" fill="#ffffff"/><path d="M58,86 L142,80" stroke="#2e2e38" stroke-width="5"/>'
              '<circle cx="124" cy="94" r="16" fill="#2e2e38"/>')
    bow = ('<path d="M128,50 L150,38 L150,64 Z M128,50 L106,38 L106,64 Z" fill="#ff6f91" stroke="' + OUTLINE +
           '" stroke-width="4" stroke-linejoin="round"/><circle cx="128" cy="51" r="7" fill="#ff4f7a"/>')
    fluff = ''.join(f'<circle cx="{x}" cy="{y}" r="14" fill="#ffffff" stroke="#d8d8e0" stroke-width="3"/>'
                    for x, y in ((56, 128), (144, 128), (70, 150), (130, 150), (100, 160)))
    leaf = ('<path d="M100,40 Q118,22 130,34 Q116,48 100,40 Z" fill="#5aa03a" stroke="' + OUTLINE + '" stroke-width="4"/>')
    enemies = {
        "enemy_1": ("#d9ecff", cat_face(100, 112, 66, "#a7a9b4", "#e9e9ee", extra=tabby)),
        "enemy_2": ("#ffe3ec", cat_face(100, 112, 66, "#ffffff", "#f4f0f0", ears="#3a3a44", extra=bow)),
        "enemy_3": ("#e6dcff", cat_face(100, 112, 66, "#3a3a44", "#5a5a66", eye="#ffd23a", extra=mask)),
        "enemy_4": ("#fff0d0", cat_face(100, 112, 66, "#ff9f4a", "#ffd9b0", extra=leaf)),
        "enemy_5": ("#e0f6ff", fluff + cat_face(100, 108, 62, "#ffffff", "#f0f6ff", eye="#5aa9e6")),
        "enemy_6": ("#ffe8cc", cat_face(100, 116, 62, "#a0683c", "#e8c39a") + pirate),
    }
    for name, (bg, face) in enemies.items():
        write("Main2", name, portrait.format(bg=bg, face=face))
    for name in ("fish_up", "card_up", "fever_up", "steal_up"):
        # Written as they stand (no newline added), as they always were.
        art_files.write(OUT, f"Atlas/Main2/{name}.svg", buff_icon(name))
        SPRITES["Main2"].append(name)
    art_files.write_manifest(OUT, "Card", "the cards and the fly-in icons", "tools/CardArt/card_art.py",
                             SPRITES["Card"])
    art_files.write_manifest(OUT, "Main2", "the neighbours' portraits and the buffs' icons",
                             "tools/CardArt/card_art.py", SPRITES["Main2"])


if __name__ == "__main__":
    main()
