#!/usr/bin/env python3
"""Draws the screens' SVG art under content/01BuiltInAssets: one picture per
decoration of the design tables (the Deco atlas), the grade frames of the
InvenShop atlas, the atlases' manifests (InvenShop's names the cats' portraits
too, which tools/CatArt draws from the cats' skins) and the tutorial comic's
pages. scripts/make-art runs it (python3 tools/ScreenArt/screen_art.py [--out DIR]);
the output is checked in."""
import csv
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the shared module: the tree stays clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ArtFiles"))
import art_files  # noqa: E402

TABLES = os.path.join(art_files.CONTENT, "tables")
OUT = None  # the 01BuiltInAssets folder written into (main sets it)

def write(path, text):
    art_files.write(OUT, path, text)

def svg(body, w=160, h=160):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>\n')

TOMB_COLORS = {"10010": ("#b9b2a8", "#8a8278", None), "10001": ("#d8d0c4", "#a89c8c", "flower"),
               "10002": ("#b0a090", "#7c6c5c", "lantern"), "10003": ("#a8b4d8", "#6c7cb0", "star"),
               "10004": ("#8e9ac8", "#5a6498", "moon"), "10005": ("#f2c94c", "#c0932a", "star")}

def emblem(kind, cx, cy):
    if kind == "flower":
        petals = "".join(f'<circle cx="{cx+dx}" cy="{cy+dy}" r="8" fill="#f48fb1"/>' for dx, dy in ((0,-10),(10,0),(0,10),(-10,0)))
        return petals + f'<circle cx="{cx}" cy="{cy}" r="6" fill="#ffd54f"/>'
    if kind == "lantern":
        return (f'<rect x="{cx-10}" y="{cy-14}" width="20" height="28" rx="6" fill="#ffb74d" stroke="#8d5a2b" stroke-width="3"/>'
                f'<circle cx="{cx}" cy="{cy}" r="5" fill="#fff3c4"/>')
    if kind == "star":
        return f'<path d="M{cx} {cy-16} L{cx+5} {cy-5} L{cx+16} {cy-4} L{cx+7} {cy+4} L{cx+10} {cy+15} L{cx} {cy+9} L{cx-10} {cy+15} L{cx-7} {cy+4} L{cx-16} {cy-4} L{cx-5} {cy-5} Z" fill="#fff59d" stroke="#b08a10" stroke-width="2"/>'
    if kind == "moon":
        return f'<path d="M{cx+6} {cy-16} A16 16 0 1 0 {cx+6} {cy+16} A12 12 0 1 1 {cx+6} {cy-16} Z" fill="#fff59d"/>'
    return ""

def tomb(id_):
    face, edge, kind = TOMB_COLORS[id_]
    s = ['<ellipse cx="80" cy="136" rx="60" ry="12" fill="#7cbf6a"/>',
         f'<path d="M40 136 L40 64 Q40 24 80 24 Q120 24 120 64 L120 136 Z" fill="{face}" stroke="{edge}" stroke-width="5" stroke-linejoin="round"/>',
         f'<path d="M56 60 Q80 44 104 60" stroke="{edge}" stroke-width="4" fill="none" stroke-linecap="round"/>',
         '<path d="M68 114 Q80 126 92 114" stroke="#5a3e2e" stroke-width="3" fill="none" stroke-linecap="round"/>',
         '<circle cx="72" cy="110" r="4" fill="#5a3e2e"/><circle cx="88" cy="110" r="4" fill="#5a3e2e"/>',
         '<path d="M40 136 Q30 130 26 136 M120 136 Q130 128 136 136" stroke="#5a9e4a" stroke-width="4" fill="none"/>']
    s.append(emblem(kind, 80, 86))
    return svg("".join(s))

THEMES = {"20005": ("#bfe6a8", "#7cc06a", "#fff6a8", "sun"), "20001": ("#ffe3a3", "#6ec6e8", "#fff6a8", "sun"),
          "20002": ("#f4f8ff", "#b8d4f0", "#ffffff", "snow"), "20003": ("#3a3f7a", "#22264e", "#fff59d", "stars"),
          "20004": ("#f2b46b", "#c8663a", "#ffd8a0", "leaves")}

def theme(id_):
    ground, sky, light, kind = THEMES[id_]
    s = [f'<rect x="8" y="8" width="144" height="144" rx="24" fill="{sky}"/>',
         f'<path d="M8 100 Q50 78 90 96 Q124 110 152 92 L152 128 Q152 152 128 152 L32 152 Q8 152 8 128 Z" fill="{ground}"/>']
    if kind == "sun":
        s.append(f'<circle cx="116" cy="44" r="16" fill="{light}"/>')
        s.append('<path d="M30 104 L30 120 M26 108 L30 104 L34 108" stroke="#4f8f3f" stroke-width="3" fill="none"/>')
        s.append('<circle cx="52" cy="118" r="5" fill="#f48fb1"/><circle cx="100" cy="124" r="5" fill="#fff176"/>')
    elif kind == "snow":
        s.extend(f'<circle cx="{x}" cy="{y}" r="4" fill="#ffffff"/>' for x, y in ((30,30),(70,50),(110,28),(130,64),(46,70)))
        s.append('<path d="M100 110 L112 84 L124 110 Z" fill="#6fa88a"/>')
    elif kind == "stars":
        s.append(f'<path d="M120 30 A14 14 0 1 0 120 58 A10 10 0 1 1 120 30 Z" fill="{light}"/>')
        s.extend(f'<circle cx="{x}" cy="{y}" r="2.5" fill="{light}"/>' for x, y in ((30,28),(58,46),(86,24),(40,70),(96,62)))
    elif kind == "leaves":
        s.append('<rect x="36" y="62" width="8" height="40" fill="#7a4a2a"/><circle cx="40" cy="56" r="20" fill="#e0713a"/>')
        s.append('<rect x="108" y="70" width="8" height="34" fill="#7a4a2a"/><circle cx="112" cy="64" r="16" fill="#f2a63a"/>')
    return svg("".join(s))

def obj(id_):
    shapes = {
        "30001": '<circle cx="80" cy="90" r="44" fill="#e57373" stroke="#a84444" stroke-width="4"/>'
                 '<path d="M44 74 Q80 60 116 80 M40 96 Q80 84 120 104 M52 120 Q84 104 112 124" stroke="#a84444" stroke-width="4" fill="none"/>'
                 '<path d="M122 104 Q140 120 132 140" stroke="#e57373" stroke-width="4" fill="none"/>',
        "30008": '<path d="M52 96 L108 96 L100 140 L60 140 Z" fill="#d9825b" stroke="#9a5434" stroke-width="4"/>'
                 '<path d="M80 96 L80 56" stroke="#5a9e4a" stroke-width="5"/>'
                 + "".join(f'<circle cx="{80+dx}" cy="{48+dy}" r="10" fill="#f48fb1"/>' for dx, dy in ((0,-10),(10,0),(0,10),(-10,0)))
                 + '<circle cx="80" cy="48" r="7" fill="#ffd54f"/>',
        "30002": '<ellipse cx="80" cy="104" rx="60" ry="30" fill="#9fa8da" stroke="#5c6bc0" stroke-width="4"/>'
                 '<ellipse cx="80" cy="98" rx="40" ry="16" fill="#c5cae9"/>',
        "30003": '<rect x="64" y="36" width="32" height="100" rx="6" fill="#d7b98e" stroke="#8d6e4a" stroke-width="4"/>'
                 '<path d="M64 56 L96 64 M64 76 L96 84 M64 96 L96 104 M64 116 L96 124" stroke="#8d6e4a" stroke-width="3"/>'
                 '<rect x="40" y="132" width="80" height="14" rx="6" fill="#a1887f"/>',
        "30004": '<circle cx="80" cy="88" r="48" fill="#b3e5fc" stroke="#4fa3d1" stroke-width="4"/>'
                 '<path d="M64 92 Q80 76 96 92 Q80 108 64 92 Z M96 92 L108 82 L108 102 Z" fill="#ff9800"/>'
                 '<rect x="48" y="134" width="64" height="10" rx="4" fill="#8d6e63"/>',
        "30005": '<rect x="46" y="40" width="68" height="16" rx="6" fill="#bcaaa4"/><rect x="56" y="80" width="58" height="14" rx="6" fill="#bcaaa4"/>'
                 '<rect x="72" y="56" width="12" height="84" fill="#8d6e63"/><rect x="40" y="134" width="84" height="12" rx="5" fill="#a1887f"/>',
        "30006": '<path d="M36 70 L124 70 L124 140 L36 140 Z" fill="#d4a373" stroke="#8d6130" stroke-width="4"/>'
                 '<path d="M36 70 L36 52 L52 52 L52 62 L68 62 L68 52 L92 52 L92 62 L108 62 L108 52 L124 52 L124 70" fill="#d4a373" stroke="#8d6130" stroke-width="4"/>'
                 '<path d="M68 140 L68 108 Q80 96 92 108 L92 140" fill="#6d4c2f"/>',
        "30007": '<path d="M30 136 Q80 120 130 136 L130 146 L30 146 Z" fill="#8d6e63"/>'
                 + "".join(f'<path d="M{x} 134 Q{x-6} 100 {x} 80 Q{x+6} 100 {x} 134" fill="#66bb6a" stroke="#388e3c" stroke-width="2"/>' for x in (48, 66, 84, 102, 118))
                 + "".join(f'<circle cx="{x}" cy="78" r="5" fill="#ce93d8"/>' for x in (48, 84, 118)),
    }
    return svg('<circle cx="80" cy="84" r="72" fill="#fff1e0"/>' + shapes[id_])

def frame(special):
    edge = "#f2b634" if special else "#e6b894"
    fill = "#fff6dc" if special else "#fffaf3"
    extra = ('<path d="M20 14 L26 4 L32 14 Z M128 14 L134 4 L140 14 Z" fill="#f2b634"/>' if special else "")
    return svg(f'<rect x="5" y="5" width="150" height="150" rx="28" fill="{fill}" stroke="{edge}" stroke-width="8"/>{extra}')

# ---- The tutorial comic: four pages, 600 × 760 ----

def page(sky, body):
    return svg(f'<defs>{art_files.linear_gradient("s", [(0, sky[0]), (1, sky[1])])}</defs>'
               f'<rect width="600" height="760" rx="28" fill="url(#s)"/>{body}', 600, 760)

def hills(color="#9fd88a", dark="#7cc06a"):
    return (f'<path d="M0 520 Q150 450 300 500 Q450 550 600 480 L600 760 L0 760 Z" fill="{dark}"/>'
            f'<path d="M0 580 Q200 520 380 570 Q500 600 600 560 L600 760 L0 760 Z" fill="{color}"/>')

def stone_tomb(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            '<ellipse cx="0" cy="10" rx="90" ry="16" fill="#6aa85a"/>'
            '<path d="M-60 10 L-60 -110 Q-60 -170 0 -170 Q60 -170 60 -110 L60 10 Z" fill="#c9c2b8" stroke="#8a8278" stroke-width="6"/>'
            '<path d="M-30 -120 Q0 -140 30 -120" stroke="#8a8278" stroke-width="6" fill="none" stroke-linecap="round"/>'
            '<path d="M-20 -48 Q0 -30 20 -48" stroke="#5a3e2e" stroke-width="5" fill="none" stroke-linecap="round"/>'
            '<circle cx="-16" cy="-64" r="6" fill="#5a3e2e"/><circle cx="16" cy="-64" r="6" fill="#5a3e2e"/></g>')

def card(x, y, rot, face=True):
    inner = ('<path d="M-22 0 Q0 -20 22 0 Q0 20 -22 0 Z M22 0 L36 -12 L36 12 Z" fill="#4fa3d1"/>'
             '<circle cx="-10" cy="-3" r="3" fill="#1d3a52"/>') if face else '<circle cx="0" cy="0" r="16" fill="#ffd0a0"/>'
    return (f'<g transform="translate({x} {y}) rotate({rot})"><rect x="-45" y="-62" width="90" height="124" rx="12" '
            f'fill="{"#ffffff" if face else "#ff9a4a"}" stroke="#a8561c" stroke-width="5"/>{inner}</g>')

def sitting_cat(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            '<path d="M70 10 Q120 0 110 -60" stroke="#f3c46b" stroke-width="18" fill="none" stroke-linecap="round"/>'
            '<ellipse cx="0" cy="-30" rx="70" ry="60" fill="#f3c46b" stroke="#5a3e2e" stroke-width="5"/>'
            '<path d="M-60 -110 L-50 -170 L-10 -130 Z M60 -110 L50 -170 L10 -130 Z" fill="#f3c46b" stroke="#5a3e2e" stroke-width="5" stroke-linejoin="round"/>'
            '<ellipse cx="0" cy="-110" rx="66" ry="54" fill="#f3c46b" stroke="#5a3e2e" stroke-width="5"/>'
            '<path d="M-14 -160 L-14 -140 M0 -164 L0 -142 M14 -160 L14 -140" stroke="#d99a3c" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M-34 -112 Q-24 -124 -14 -112 M14 -112 Q24 -124 34 -112" stroke="#2a1a12" stroke-width="6" fill="none" stroke-linecap="round"/>'
            '<path d="M-8 -94 L8 -94 L0 -86 Z" fill="#e8707a"/>'
            '<path d="M0 -86 Q-8 -76 -18 -80 M0 -86 Q8 -76 18 -80" stroke="#5a3e2e" stroke-width="4" fill="none" stroke-linecap="round"/>'
            '<ellipse cx="-42" cy="-92" rx="12" ry="7" fill="#f7a8b0"/><ellipse cx="42" cy="-92" rx="12" ry="7" fill="#f7a8b0"/>'
            '<ellipse cx="-30" cy="24" rx="20" ry="12" fill="#fbe0a8" stroke="#5a3e2e" stroke-width="4"/>'
            '<ellipse cx="30" cy="24" rx="20" ry="12" fill="#fbe0a8" stroke="#5a3e2e" stroke-width="4"/></g>')

def heart(x, y, s, color="#ff7a8a"):
    return (f'<path transform="translate({x} {y}) scale({s})" d="M0 10 C-20 -6 -12 -24 0 -12 C12 -24 20 -6 0 10 Z" fill="{color}"/>')

def comic_pages():
    p1 = page(("#bfe8ff", "#fff4dc"),
              '<circle cx="480" cy="120" r="50" fill="#fff3a0"/>'
              '<path d="M90 150 q30 -30 60 0 q30 -20 50 10 z" fill="#ffffff"/><path d="M300 90 q25 -25 50 0 q25 -15 40 8 z" fill="#ffffff"/>'
              + hills() + stone_tomb(300, 560, 1.3)
              + '<circle cx="120" cy="640" r="10" fill="#f48fb1"/><circle cx="470" cy="660" r="10" fill="#fff176"/>'
              '<circle cx="410" cy="380" r="7" fill="#8a8278"/><circle cx="436" cy="380" r="7" fill="#8a8278"/>'
              '<circle cx="462" cy="380" r="7" fill="#8a8278"/>')
    stars = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff59d"/>' for x, y, r in
                    ((60, 80, 4), (160, 140, 3), (250, 60, 5), (380, 120, 3), (520, 70, 4), (470, 200, 3), (90, 260, 3)))
    p2 = page(("#232a5c", "#5a4c8c"),
              stars + '<path d="M520 90 A50 50 0 1 0 520 190 A38 38 0 1 1 520 90 Z" fill="#fff59d"/>'
              + card(200, 240, -18, False) + card(330, 330, 12, False) + card(430, 200, 24, False)
              + '<path d="M170 300 q-20 40 0 80 M320 400 q20 30 0 60" stroke="#fff59d" stroke-width="4" fill="none" stroke-dasharray="8 10"/>'
              + hills("#4e6b8c", "#3a5470") + stone_tomb(300, 600, 1.0))
    p3 = page(("#ffe7c4", "#fff8ec"),
              hills() + card(170, 470, -10) + card(300, 450, 0) + card(430, 470, 10)
              + '<path d="M40 330 Q80 240 170 270 Q200 200 270 250 L270 360 L40 360 Z" fill="#5fae5a"/>'
              '<path d="M120 270 L135 225 L160 262 Z M200 262 L222 225 L236 270 Z" fill="#f3c46b" stroke="#5a3e2e" stroke-width="5" stroke-linejoin="round"/>'
              '<ellipse cx="178" cy="300" rx="66" ry="46" fill="#f3c46b" stroke="#5a3e2e" stroke-width="5"/>'
              '<circle cx="156" cy="296" r="8" fill="#2a1a12"/><circle cx="200" cy="296" r="8" fill="#2a1a12"/>'
              '<path d="M170 316 L186 316 L178 324 Z" fill="#e8707a"/>'
              '<path d="M40 360 L270 360" stroke="#4f8f3f" stroke-width="6"/>'
              '<path d="M260 250 q20 -10 30 0 M270 220 q24 -14 36 0 M284 190 q26 -16 40 0" stroke="#a8561c" stroke-width="5" fill="none" stroke-linecap="round"/>'
              '<path d="M340 150 Q340 120 366 120 Q392 120 392 146 Q392 164 370 172 L370 196" stroke="#a8561c" stroke-width="12" fill="none" stroke-linecap="round"/>'
              '<circle cx="370" cy="222" r="8" fill="#a8561c"/>'
              '<path d="M420 120 L420 190" stroke="#a8561c" stroke-width="12" stroke-linecap="round"/><circle cx="420" cy="222" r="8" fill="#a8561c"/>')
    p4 = page(("#ffd9c2", "#fff4e6"),
              hills() + stone_tomb(180, 600, 1.0) + sitting_cat(390, 620, 1.05)
              + heart(300, 230, 2.2) + heart(420, 170, 1.6, "#ff9aa8") + heart(500, 260, 1.3)
              + '<g transform="translate(250 650) rotate(-8)"><path d="M-30 0 Q0 -22 30 0 Q0 22 -30 0 Z M30 0 L46 -14 L46 14 Z" fill="#4fa3d1"/></g>')
    for i, text in enumerate((p1, p2, p3, p4)):
        write(f"Cartoon/page_{i + 1}.svg", text)


def main():
    global OUT
    OUT = art_files.out_dir("Draws the screens' pictures, the InvenShop and Deco manifests and the comic.")
    with open(os.path.join(TABLES, "CatData.csv"), encoding="utf-8") as f:
        cats = list(csv.DictReader(f))
    # The cats' portraits are drawn from their skins by tools/CatArt; the manifest names them.
    inven = [row["icon_name"] for row in cats]
    # The special grade's frame is drawn in gold.
    frames = {"inven_box": "inven_box", "inven_box_special": "inven_box_gold"}
    for name, special in (("inven_box", False), ("inven_box_special", True)):
        write(f"Atlas/InvenShop/{frames[name]}.svg", frame(special))
        inven.append(name)
    art_files.write_manifest(OUT, "InvenShop", "the cats' portraits and grade frames", "tools/ScreenArt/screen_art.py",
                             inven, files=frames)

    deco = []
    with open(os.path.join(TABLES, "DecoData.csv"), encoding="utf-8") as f:
        for row in csv.DictReader(f):
            kind = row["deco_type"]
            art = tomb(row["id"]) if kind == "Tomb" else theme(row["id"]) if kind == "Theme" else obj(row["id"])
            write(f"Atlas/{row['icon_path']}/{row['icon_name']}.svg", art)
            deco.append(row["icon_name"])
    art_files.write_manifest(OUT, "Deco", "the decorations' pictures", "tools/ScreenArt/screen_art.py", deco)
    comic_pages()


if __name__ == "__main__":
    main()
