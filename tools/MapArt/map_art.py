#!/usr/bin/env python3
"""Draws the home map's art as SVG text: the default background and one
background per theme decoration (720 x 1280, the portrait reference frame at 100
pixels per world unit), and the Map atlas (tombs, object decorations, the fever
overlay, the cats' shadow and glows) with its manifest.

scripts/make-art runs it (python3 tools/MapArt/map_art.py [--out DIR] from any
folder). The output goes to content/01BuiltInAssets/ and is checked in, so the
build needs no Python; edit this script and run scripts/make-art to change the art.

Frame: world (x, y) is SVG (360 + 100x, 640 - 100y). Cats wander with their feet
in x [-3, 3], y [-2, 5]: SVG x 60..660, y 140..840. The back fence runs along
the top; the bottom (y > 880) is a porch that the main screen's panel covers.
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the shared module: the tree stays clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ArtFiles"))
import art_files  # noqa: E402

OUT = None  # the 01BuiltInAssets folder written into (main sets it)
MAP_SPRITES = []  # the Map atlas's sprites, as they are drawn
MAP_FILES = {}  # a sprite whose file is named otherwise: sprite name -> file name
W, H = 720, 1280

# The game's palette (content/templates/UISkin.h) plus the yard's greens and woods.
CREAM = "#FFF4E6"
PEACH = "#FFD6BA"
ORANGE = "#FF9648"
ORANGE_DARK = "#E26E28"
BROWN = "#664836"
BROWN_SOFT = "#966E56"
MINT = "#74C4A8"


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}</svg>\n')


def write(path, text, sprite=None):
    art_files.write(OUT, path, text)
    folder, name = os.path.split(path)
    if folder == "Atlas/Map" and name.endswith(".svg"):
        MAP_SPRITES.append(sprite or name[:-4])
        if sprite:
            MAP_FILES[sprite] = name[:-4]


lin = art_files.linear_gradient


def soft_ellipse(cx, cy, rx, ry, colour, steps=8, peak=0.9, hole=0.0):
    """A blurred ellipse as stacked rings of falling opacity (no gradient opacity needed).
    hole > 0 leaves the middle clear (a ring of light)."""
    out = []
    for k in range(steps):
        f = 1.0 - k / steps
        if f < hole:
            break
        out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx * f:.1f}" ry="{ry * f:.1f}" fill="{colour}" '
                   f'opacity="{peak / steps * 1.6:.3f}"/>')
    return "".join(out)


# ---------------------------------------------------------------- backgrounds

def picket_fence(y, colour, shade):
    parts = [f'<rect x="0" y="{y + 38}" width="{W}" height="14" fill="{shade}"/>',
             f'<rect x="0" y="{y + 88}" width="{W}" height="14" fill="{shade}"/>']
    for x in range(-10, W + 20, 44):
        parts.append(f'<path d="M{x} {y + 130} V{y + 16} L{x + 16} {y} L{x + 32} {y + 16} V{y + 130} Z" '
                     f'fill="{colour}" stroke="{shade}" stroke-width="3"/>')
    return "".join(parts)


def plank_fence(y, colour, shade):
    parts = []
    for i, x in enumerate(range(0, W, 60)):
        top = y + (6 if i % 2 else 0)
        parts.append(f'<rect x="{x + 2}" y="{top}" width="56" height="{140 - top + y}" rx="8" fill="{colour}" '
                     f'stroke="{shade}" stroke-width="3"/>')
        parts.append(f'<circle cx="{x + 30}" cy="{y + 40}" r="3" fill="{shade}"/>'
                     f'<circle cx="{x + 30}" cy="{y + 100}" r="3" fill="{shade}"/>')
    return "".join(parts)


def hedge(y, colour, shade, rng, berries=None):
    parts = [f'<rect x="0" y="{y + 40}" width="{W}" height="110" fill="{shade}"/>']
    for x in range(-20, W + 40, 46):
        r = rng.randint(34, 44)
        parts.append(f'<circle cx="{x}" cy="{y + 52 + rng.randint(-6, 6)}" r="{r}" fill="{colour}"/>')
    for x in range(-10, W + 40, 58):
        parts.append(f'<circle cx="{x}" cy="{y + 100 + rng.randint(-5, 5)}" r="{rng.randint(30, 38)}" fill="{colour}"/>')
    if berries:
        for _ in range(22):
            parts.append(f'<circle cx="{rng.randint(10, W - 10)}" cy="{y + rng.randint(30, 120)}" r="5" fill="{berries}"/>')
    return "".join(parts)


def lawn(top, bottom, light, dark):
    # Mowed stripes: wide diagonal bands of two greens.
    parts = [f'<rect x="0" y="{top}" width="{W}" height="{bottom - top}" fill="{light}"/>']
    for i in range(-4, 12, 2):
        x = i * 90
        parts.append(f'<path d="M{x} {top} h90 l-200 {bottom - top} h-90 Z" fill="{dark}" opacity="0.35"/>')
    return "".join(parts)


def tufts(rng, n, colour, top=170, bottom=860):
    parts = []
    for _ in range(n):
        x, y = rng.randint(20, W - 20), rng.randint(top, bottom)
        parts.append(f'<path d="M{x - 9} {y} q4 -14 6 -2 q2 -16 6 0 q4 -12 6 2 Z" fill="{colour}"/>')
    return "".join(parts)


def flowers(rng, n, colours, top=180, bottom=860, edge=70):
    parts = []
    for _ in range(n):
        x = rng.choice([rng.randint(14, edge), rng.randint(W - edge, W - 14)])
        y = rng.randint(top, bottom)
        c = rng.choice(colours)
        for k in range(5):
            a = k * 2 * math.pi / 5
            parts.append(f'<circle cx="{x + 7 * math.cos(a):.1f}" cy="{y + 7 * math.sin(a):.1f}" r="6" fill="{c}"/>')
        parts.append(f'<circle cx="{x}" cy="{y}" r="4.5" fill="#FFD65A"/>')
    return "".join(parts)


def stepping_stones(colour, shade):
    parts = []
    pts = [(360, 900), (330, 800), (372, 700), (336, 600), (376, 500), (344, 400), (378, 300), (350, 205)]
    for i, (x, y) in enumerate(pts):
        rx, ry = 46 - i * 2, 22 - i
        parts.append(f'<ellipse cx="{x}" cy="{y + 5}" rx="{rx}" ry="{ry}" fill="{shade}"/>'
                     f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{colour}"/>')
    return "".join(parts)


def paw(x, y, s, colour, opacity=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="{colour}" opacity="{opacity}">'
            '<ellipse cx="0" cy="6" rx="11" ry="9"/><circle cx="-12" cy="-8" r="5"/><circle cx="-4" cy="-14" r="5"/>'
            '<circle cx="5" cy="-14" r="5"/><circle cx="13" cy="-8" r="5"/></g>')


def porch(wood, shade, mat):
    parts = [f'<rect x="0" y="880" width="{W}" height="400" fill="{wood}"/>',
             f'<rect x="0" y="872" width="{W}" height="18" fill="{shade}"/>']
    for y in range(930, 1280, 56):
        parts.append(f'<rect x="0" y="{y}" width="{W}" height="4" fill="{shade}" opacity="0.6"/>')
        off = 0 if (y // 56) % 2 else 120
        for x in range(off, W, 240):
            parts.append(f'<rect x="{x}" y="{y - 52}" width="4" height="52" fill="{shade}" opacity="0.5"/>')
    parts.append(f'<rect x="250" y="905" width="220" height="70" rx="20" fill="{mat}"/>'
                 f'<rect x="262" y="916" width="196" height="48" rx="14" fill="none" stroke="{CREAM}" '
                 f'stroke-width="3" stroke-dasharray="10 8" opacity="0.8"/>')
    parts.append(paw(330, 942, 0.9, CREAM, 0.85) + paw(390, 942, 0.9, CREAM, 0.85))
    return "".join(parts)


def sky(top_colour, bottom_colour, height=120):
    return (lin("sky", [(0, top_colour), (1, bottom_colour)]),
            f'<rect x="0" y="0" width="{W}" height="{height}" fill="url(#sky)"/>')


def clouds(rng, n, colour="#FFFFFF", opacity=0.9):
    parts = []
    for _ in range(n):
        x, y = rng.randint(40, W - 40), rng.randint(10, 50)
        parts.append(f'<g fill="{colour}" opacity="{opacity}"><ellipse cx="{x}" cy="{y}" rx="34" ry="14"/>'
                     f'<ellipse cx="{x + 22}" cy="{y - 8}" rx="22" ry="14"/></g>')
    return "".join(parts)


def bg_default():
    rng = random.Random(1)
    d, s = sky("#BFE3F5", "#E6F4FA")
    body = s + plank_fence(30, "#C99A6E", BROWN_SOFT) + lawn(150, 890, "#9ED37C", "#86C067")
    body += tufts(rng, 40, "#74AE55") + porch("#D9A877", "#B7865A", ORANGE)
    return svg(W, H, body, d)


def bg_meadow():
    rng = random.Random(2005)
    d, s = sky("#7CC6F0", "#D4EEFA")
    body = s + clouds(rng, 4)
    body += hedge(-10, "#5FAE5A", "#4C9A4A", rng)
    body += picket_fence(26, "#FFFDF6", "#D8CBB8")
    body += lawn(150, 890, "#A6DB7E", "#8CCB66")
    body += tufts(rng, 46, "#72AE52") + flowers(rng, 18, ["#FFFFFF", "#FF9AB8", "#FFB35C", "#B59CFF"])
    body += stepping_stones("#E9E1D4", "#C9BBA6")
    body += porch("#DDAA78", "#B9875A", ORANGE)
    return svg(W, H, body, d)


def bg_beach():
    rng = random.Random(2001)
    d, s = sky("#78CFF2", "#CFF1FB", 60)
    d += lin("sea", [(0, "#2FA6D9"), (1, "#7FD8E8")])
    body = s + f'<rect x="0" y="40" width="{W}" height="110" fill="url(#sea)"/>'
    for i, y in enumerate([70, 100, 128]):
        path = "".join(f"q22 -10 44 0 " for _ in range(18))
        body += f'<path d="M{-20 + i * 14} {y} {path}" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.7"/>'
    body += f'<path d="M0 150 Q180 128 360 150 T{W} 150 V170 H0 Z" fill="#F4FBFF" opacity="0.9"/>'
    body += f'<rect x="0" y="160" width="{W}" height="730" fill="#F6DDA8"/>'
    for _ in range(70):
        body += f'<circle cx="{rng.randint(0, W)}" cy="{rng.randint(170, 880)}" r="{rng.randint(2, 4)}" fill="#E6C587"/>'
    for _ in range(6):
        x, y = rng.choice([rng.randint(30, 90), rng.randint(630, 690)]), rng.randint(220, 840)
        pts = " ".join(f"{x + (16 if k % 2 == 0 else 7) * math.cos(k * math.pi / 5 - math.pi / 2):.1f},"
                       f"{y + (16 if k % 2 == 0 else 7) * math.sin(k * math.pi / 5 - math.pi / 2):.1f}"
                       for k in range(10))
        body += f'<polygon points="{pts}" fill="{ORANGE}" stroke="{ORANGE_DARK}" stroke-width="2"/>'
    for _ in range(6):
        x, y = rng.choice([rng.randint(30, 100), rng.randint(620, 690)]), rng.randint(220, 840)
        body += (f'<path d="M{x - 12} {y + 6} Q{x} {y - 18} {x + 12} {y + 6} Z" fill="#FFE3EC" stroke="#E9A3B8" '
                 f'stroke-width="2"/>')
    # A striped towel with a parasol by the lower right corner, a bucket at the left.
    body += '<g transform="translate(610 700) rotate(-12)">'
    for k in range(5):
        body += f'<rect x="{-50 + k * 20}" y="-70" width="20" height="140" fill="{["#FF6F91", "#FFFFFF", "#5FC2EE", "#FFFFFF", "#FF6F91"][k]}"/>'
    body += '</g>'
    body += ('<path d="M560 600 Q640 540 720 600 Z" fill="#FF9648"/><path d="M600 600 Q640 556 680 600 Z" fill="#FFD65A"/>'
             '<rect x="638" y="596" width="5" height="70" fill="#966E56"/>'
             '<path d="M40 790 h44 l-6 40 h-32 Z" fill="#5FC2EE"/><path d="M44 792 q18 -30 36 0" fill="none" stroke="#2F86B8" stroke-width="3"/>')
    body += porch("#E5C08F", "#C39A68", MINT)
    return svg(W, H, body, d)


def bg_snow():
    rng = random.Random(2002)
    d, s = sky("#A9C8E8", "#E7F0FA")
    body = s
    for x in range(-20, W + 60, 70):
        h = rng.randint(100, 140)
        body += (f'<path d="M{x} {150} L{x + 34} {150 - h} L{x + 68} 150 Z" fill="#4F8C6E"/>'
                 f'<path d="M{x + 20} {150 - h * 0.6:.0f} L{x + 34} {150 - h} L{x + 48} {150 - h * 0.6:.0f} '
                 f'q-7 6 -14 0 q-7 6 -14 0 Z" fill="#FFFFFF"/>')
    body += plank_fence(60, "#B9906C", "#8E6A4E")
    body += f'<path d="M0 62 Q60 50 120 62 T240 62 T360 62 T480 62 T600 62 T720 62 V72 H0 Z" fill="#FFFFFF"/>'
    body += f'<rect x="0" y="150" width="{W}" height="740" fill="#F4F8FC"/>'
    for _ in range(14):
        x, y = rng.randint(0, W), rng.randint(180, 860)
        body += f'<ellipse cx="{x}" cy="{y}" rx="{rng.randint(60, 120)}" ry="{rng.randint(14, 24)}" fill="#DCE8F4"/>'
    for k in range(9):
        body += paw(120 + k * 8 + (k % 2) * 26, 820 - k * 70, 0.6, "#C3D4E6", 0.9)
    for _ in range(40):
        body += f'<circle cx="{rng.randint(0, W)}" cy="{rng.randint(0, 880)}" r="{rng.randint(2, 5)}" fill="#FFFFFF" opacity="0.9"/>'
    body += snowman(640, 700) + small_pine(52, 300) + small_pine(676, 420) + small_pine(40, 620)
    body += porch("#CFA57D", "#A67E5A", "#7FA7D9")
    body += f'<path d="M0 872 Q90 858 180 872 T360 872 T540 872 T720 872 V884 H0 Z" fill="#FFFFFF"/>'
    return svg(W, H, body, d)


def snowman(x, y):
    return (f'<ellipse cx="{x}" cy="{y + 62}" rx="40" ry="9" fill="#C3D4E6"/>'
            f'<circle cx="{x}" cy="{y + 30}" r="34" fill="#FFFFFF" stroke="#C3D4E6" stroke-width="3"/>'
            f'<circle cx="{x}" cy="{y - 22}" r="24" fill="#FFFFFF" stroke="#C3D4E6" stroke-width="3"/>'
            f'<circle cx="{x - 8}" cy="{y - 26}" r="3" fill="{BROWN}"/><circle cx="{x + 8}" cy="{y - 26}" r="3" fill="{BROWN}"/>'
            f'<path d="M{x} {y - 20} l14 4 l-14 3 Z" fill="{ORANGE}"/>'
            f'<path d="M{x - 24} {y - 4} h48 v10 h-48 Z" fill="#E25D5D"/><path d="M{x + 8} {y + 4} v22 h10 v-22 Z" fill="#E25D5D"/>'
            f'<path d="M{x - 22} {y - 38} q6 -16 12 -2 q4 -14 10 0 q6 -14 10 2 q6 -12 12 2 Z" fill="#7FA7D9"/>'
            f'<circle cx="{x}" cy="{y + 22}" r="3" fill="{BROWN}"/><circle cx="{x}" cy="{y + 38}" r="3" fill="{BROWN}"/>')


def small_pine(x, y):
    return (f'<rect x="{x - 5}" y="{y + 30}" width="10" height="18" fill="#7A5238"/>'
            f'<path d="M{x - 30} {y + 34} L{x} {y - 30} L{x + 30} {y + 34} Z" fill="#4F8C6E"/>'
            f'<path d="M{x - 16} {y + 4} L{x} {y - 30} L{x + 16} {y + 4} q-8 -6 -16 0 q-8 -6 -16 0 Z" fill="#FFFFFF"/>')


def fish_star(x, y, s, colour):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="{colour}">'
            '<ellipse cx="0" cy="0" rx="12" ry="7"/><path d="M10 0 L20 -8 L20 8 Z"/></g>')


def bg_night():
    rng = random.Random(2003)
    d = lin("sky", [(0, "#1C2350"), (1, "#3B3F7A")])
    body = f'<rect x="0" y="0" width="{W}" height="160" fill="url(#sky)"/>'
    body += soft_ellipse(600, 50, 60, 60, "#FFF6C8", 6, 0.5) + '<circle cx="600" cy="50" r="26" fill="#FFF3B8"/>'
    for _ in range(16):
        body += fish_star(rng.randint(20, 540), rng.randint(12, 110), rng.choice([0.6, 0.8, 1.0]), "#FFE58A")
    body += hedge(40, "#2F5F4E", "#234A3D", rng)
    body += lawn(150, 890, "#3F7A5C", "#32664C")
    body += tufts(rng, 40, "#2E5E46") + stepping_stones("#8FA39A", "#5E7268")
    for _ in range(26):
        x, y = rng.randint(20, W - 20), rng.randint(170, 860)
        body += f'<circle cx="{x}" cy="{y}" r="8" fill="#FFF39A" opacity="0.25"/><circle cx="{x}" cy="{y}" r="3" fill="#FFF7B8"/>'
    for x in (40, 680):
        for y in (300, 620):
            body += (f'<rect x="{x - 4}" y="{y}" width="8" height="60" fill="#2A2A3A"/>'
                     f'<circle cx="{x}" cy="{y - 6}" r="26" fill="#FFD27A" opacity="0.3"/>'
                     f'<rect x="{x - 12}" y="{y - 20}" width="24" height="26" rx="6" fill="#FFC95C" stroke="#6A4A2A" stroke-width="3"/>')
    body += porch("#8C6A52", "#6C4F3C", "#5A5FA8")
    return svg(W, H, body, d)


def bg_autumn():
    rng = random.Random(2004)
    d, s = sky("#F7B77A", "#FCE3C2")
    body = s
    for x in range(-30, W + 80, 90):
        body += f'<rect x="{x + 38}" y="60" width="16" height="90" fill="#7A5238"/>'
        for k in range(4):
            body += (f'<circle cx="{x + 46 + rng.randint(-34, 34)}" cy="{40 + rng.randint(-20, 26)}" '
                     f'r="{rng.randint(28, 40)}" fill="{rng.choice(["#E8742E", "#F2A13A", "#D2542A", "#E9B949"])}"/>')
    body += plank_fence(70, "#B07A4E", "#7F5434")
    body += lawn(150, 890, "#C9C27A", "#B7AE62")
    for _ in range(70):
        x, y = rng.randint(10, W - 10), rng.randint(170, 870)
        a = rng.randint(0, 360)
        c = rng.choice(["#E8742E", "#F2A13A", "#D2542A", "#C8862E"])
        body += (f'<path transform="translate({x} {y}) rotate({a})" d="M0 -9 Q8 0 0 9 Q-8 0 0 -9 Z" fill="{c}"/>')
    for x, y in ((60, 760), (660, 430)):
        body += (f'<ellipse cx="{x}" cy="{y}" rx="46" ry="20" fill="#D2542A"/>'
                 f'<ellipse cx="{x - 10}" cy="{y - 8}" rx="34" ry="16" fill="#E8742E"/>'
                 f'<ellipse cx="{x + 12}" cy="{y - 12}" rx="24" ry="12" fill="#F2A13A"/>')
    body += stepping_stones("#E2D3BE", "#BFA98C")
    body += porch("#C98E5E", "#9E6B43", "#D2542A")
    return svg(W, H, body, d)


# ---------------------------------------------------------------- tombs (120 x 150)

def stone(fill, shade, face=""):
    return (f'<ellipse cx="60" cy="138" rx="50" ry="10" fill="#000" opacity="0.18"/>'
            f'<path d="M18 136 V58 Q18 14 60 14 Q102 14 102 58 V136 Z" fill="{shade}"/>'
            f'<path d="M24 132 V60 Q24 22 60 22 Q96 22 96 60 V132 Z" fill="{fill}"/>'
            f'<rect x="10" y="126" width="100" height="16" rx="6" fill="{shade}"/>' + face)


def tomb(name, body, defs=""):
    write(f"Atlas/Map/{name}.svg", svg(120, 150, body, defs))


def tombs():
    tomb("tomb_10010", stone("#C9C6C0", "#A19C94", paw(60, 78, 1.3, "#9A948B")) +
         '<path d="M12 140 q6 -16 10 -2 q4 -14 8 0 Z M96 140 q5 -14 9 -2 q4 -12 8 2 Z" fill="#74AE55"/>')
    daisies = "".join(f'<g transform="translate({x} {y})">' +
                      "".join(f'<ellipse cx="{6 * math.cos(k * 1.2566):.1f}" cy="{6 * math.sin(k * 1.2566):.1f}" '
                              f'rx="5" ry="5" fill="#FFFFFF" stroke="#E8DDE0"/>' for k in range(5)) +
                      '<circle r="4" fill="#FFC93C"/></g>'
                      for x, y in ((16, 128), (34, 138), (60, 142), (86, 138), (104, 128), (22, 40)))
    tomb("tomb_10001", stone("#E8E1D6", "#BFB3A2", paw(60, 80, 1.2, "#C9A8B8")) + daisies)
    lantern = ('<circle cx="60" cy="70" r="30" fill="#FFD27A" opacity="0.45"/>'
               '<rect x="46" y="54" width="28" height="34" rx="6" fill="#FFC95C" stroke="#6A4A2A" stroke-width="4"/>'
               '<rect x="52" y="46" width="16" height="8" rx="2" fill="#6A4A2A"/>'
               '<path d="M55 64 q5 -8 10 0 q0 10 -5 12 q-5 -2 -5 -12 Z" fill="#FF8A3C"/>')
    tomb("tomb_10002", stone("#B9B3AA", "#8E877C", lantern))
    star = ('<polygon points="60,44 68,64 90,64 72,77 79,98 60,85 41,98 48,77 30,64 52,64" fill="#FFE27A" '
            'stroke="#E0A93A" stroke-width="3"/>'
            '<path d="M100 20 l3 8 l8 3 l-8 3 l-3 8 l-3 -8 l-8 -3 l8 -3 Z M16 34 l2 5 l5 2 l-5 2 l-2 5 l-2 -5 '
            'l-5 -2 l5 -2 Z" fill="#FFF3B0"/>')
    tomb("tomb_10003", stone("#C8B8E8", "#9C88C8", star))
    moon = ('<circle cx="60" cy="74" r="24" fill="#FFF0A8"/><circle cx="70" cy="66" r="22" fill="#3E4A86"/>'
            '<circle cx="36" cy="46" r="3" fill="#FFF0A8"/><circle cx="84" cy="104" r="2.5" fill="#FFF0A8"/>')
    tomb("tomb_10004", stone("#3E4A86", "#2A3366", moon))
    gold_defs = lin("gold", [(0, "#FFE38A"), (0.5, "#F5B83A"), (1, "#D98F1E")], 1, 1)
    shine = ('<path d="M34 110 V62 Q34 36 52 30" fill="none" stroke="#FFF7D6" stroke-width="6" '
             'stroke-linecap="round" opacity="0.8"/>' + fish_star(62, 78, 1.8, "#B5741A") +
             '<path d="M104 16 l3 8 l8 3 l-8 3 l-3 8 l-3 -8 l-8 -3 l8 -3 Z" fill="#FFFFFF"/>')
    tomb("tomb_10005", stone("url(#gold)", "#B5741A", shine), gold_defs)


# ---------------------------------------------------------------- object decorations

def deco(name, width, height, body, defs=""):
    write(f"Atlas/Map/deco_{name}.svg", svg(width, height, body, defs))


def ground_shadow(cx, cy, rx, ry=9):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000" opacity="0.18"/>'


def decos():
    yarn = ground_shadow(64, 118, 46) + '<circle cx="62" cy="74" r="42" fill="#FF8FB1" stroke="#D95C86" stroke-width="4"/>'
    for k, (a, b) in enumerate(((-30, 30), (-10, 40), (15, 35), (-40, 5))):
        yarn += f'<path d="M{30 + k * 6} {50 + k * 4} Q62 {74 + a} {96 - k * 4} {60 + b * 0.6:.0f}" fill="none" stroke="#D95C86" stroke-width="4"/>'
    yarn += '<path d="M98 96 Q118 104 110 118 T124 128" fill="none" stroke="#D95C86" stroke-width="4" stroke-linecap="round"/>'
    deco("YarnBall", 130, 130, yarn)

    pot = ground_shadow(65, 140, 40)
    for x, c in ((40, "#FF6F91"), (65, "#FFB347"), (90, "#FF6F91")):
        pot += (f'<path d="M65 96 Q{x} 70 {x} 46" fill="none" stroke="#5A9E4B" stroke-width="5"/>'
                f'<path d="M{x - 13} 46 Q{x - 13} 24 {x - 6} 22 L{x} 32 L{x + 6} 22 Q{x + 13} 24 {x + 13} 46 '
                f'Q{x} 56 {x - 13} 46 Z" fill="{c}"/>')
    pot += ('<path d="M40 86 Q30 70 52 76 Z M90 86 Q100 70 78 76 Z" fill="#6DBA5A"/>'
            '<path d="M28 92 H102 L92 138 H38 Z" fill="#D9784A"/><rect x="24" y="86" width="82" height="16" rx="5" fill="#E88A5A"/>')
    deco("FlowerPot", 130, 150, pot)

    cushion = (ground_shadow(70, 112, 58) + '<ellipse cx="70" cy="84" rx="62" ry="28" fill="#9C6AC0"/>'
               '<ellipse cx="70" cy="74" rx="60" ry="26" fill="#B889DA"/>'
               '<ellipse cx="70" cy="72" rx="42" ry="16" fill="#C9A1E6"/><circle cx="70" cy="72" r="5" fill="#7D4FA0"/>')
    for a in range(0, 360, 45):
        cushion += (f'<path d="M70 72 L{70 + 56 * math.cos(math.radians(a)):.0f} {72 + 22 * math.sin(math.radians(a)):.0f}" '
                    'stroke="#9C6AC0" stroke-width="2" opacity="0.6"/>')
    deco("Cushion", 140, 130, cushion)

    post = ground_shadow(60, 176, 48) + '<rect x="14" y="158" width="92" height="18" rx="6" fill="#B9855A"/>'
    post += '<rect x="42" y="44" width="36" height="116" fill="#E5C48E"/>'
    for y in range(48, 160, 10):
        post += f'<path d="M42 {y} L78 {y + 6}" stroke="#B9955E" stroke-width="4"/>'
    post += ('<rect x="22" y="30" width="76" height="18" rx="6" fill="#B9855A"/>'
             '<path d="M92 48 V86" stroke="#FFFFFF" stroke-width="2"/><circle cx="92" cy="94" r="10" fill="#FF8FB1"/>')
    deco("ScratchingPost", 120, 190, post)

    bowl_defs = lin("water", [(0, "#BDEBFF"), (1, "#5FC2EE")])
    bowl = (ground_shadow(65, 128, 44) + '<rect x="34" y="112" width="62" height="14" rx="6" fill="#B9855A"/>'
            '<circle cx="65" cy="70" r="46" fill="#E8F8FF" stroke="#9FD3EE" stroke-width="4" opacity="0.9"/>'
            '<path d="M22 72 A46 46 0 0 0 108 72 Z" fill="url(#water)"/>'
            '<rect x="38" y="20" width="54" height="10" rx="5" fill="#CFEFFF" stroke="#9FD3EE" stroke-width="3"/>'
            '<g transform="translate(62 88)"><ellipse rx="16" ry="10" fill="#FF8A3C"/><path d="M14 0 L26 -9 L26 9 Z" fill="#FF8A3C"/>'
            '<circle cx="-8" cy="-2" r="2.5" fill="#3A2A20"/></g>'
            '<circle cx="84" cy="60" r="4" fill="#FFFFFF" opacity="0.8"/><circle cx="90" cy="48" r="3" fill="#FFFFFF" opacity="0.8"/>'
            '<path d="M36 50 Q40 36 52 30" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.8"/>')
    deco("FishBowl", 130, 140, bowl, bowl_defs)

    tower = ground_shadow(75, 238, 62) + '<rect x="14" y="218" width="122" height="20" rx="8" fill="#A9744C"/>'
    tower += '<rect x="36" y="40" width="16" height="180" fill="#E5C48E"/><rect x="98" y="110" width="16" height="110" fill="#E5C48E"/>'
    tower += ('<rect x="16" y="26" width="64" height="18" rx="8" fill="#9C6AC0"/>'
              '<rect x="66" y="96" width="70" height="18" rx="8" fill="#9C6AC0"/>'
              '<rect x="22" y="148" width="60" height="44" rx="14" fill="#B889DA"/><ellipse cx="52" cy="172" rx="16" ry="14" fill="#5E3F7A"/>'
              '<path d="M126 114 V150" stroke="#FFFFFF" stroke-width="2"/><circle cx="126" cy="156" r="8" fill="#FFB347"/>')
    deco("CatTower", 150, 250, tower)

    castle = ground_shadow(80, 178, 70) + '<rect x="20" y="70" width="120" height="104" fill="#D9A86A"/>'
    for x in (20, 108):
        castle += f'<rect x="{x}" y="40" width="32" height="134" fill="#C9955A"/>'
        castle += "".join(f'<rect x="{x + dx}" y="30" width="10" height="12" fill="#C9955A"/>' for dx in (0, 11, 22))
    castle += "".join(f'<rect x="{x}" y="60" width="14" height="12" fill="#D9A86A"/>' for x in (56, 76, 96))
    castle += ('<path d="M60 174 V130 Q80 108 100 130 V174 Z" fill="#7A5238"/>'
               '<path d="M36 40 V10 L56 18 L36 26" fill="#FF6F91" stroke="#7A5238" stroke-width="2"/>'
               '<rect x="30" y="90" width="12" height="16" rx="3" fill="#7A5238"/><rect x="118" y="90" width="12" height="16" rx="3" fill="#7A5238"/>'
               '<path d="M40 120 L60 126 M104 140 L126 132" stroke="#B9855A" stroke-width="3"/>' + paw(80, 92, 0.6, "#B9855A"))
    deco("CardboardCastle", 160, 190, castle)

    garden = ground_shadow(80, 140, 72) + '<rect x="14" y="96" width="132" height="40" rx="8" fill="#A9744C"/>'
    garden += '<rect x="14" y="96" width="132" height="10" rx="4" fill="#8E5E3C"/>'
    rng = random.Random(30007)
    for k in range(11):
        x = 22 + k * 12
        h = rng.randint(34, 60)
        garden += (f'<path d="M{x} 100 Q{x - 8} {100 - h / 2:.0f} {x + rng.randint(-6, 6)} {100 - h}" fill="none" '
                   f'stroke="#5FAE5A" stroke-width="5" stroke-linecap="round"/>'
                   f'<ellipse cx="{x - 6}" cy="{100 - h / 2:.0f}" rx="7" ry="4" fill="#74C06A"/>')
        if k % 2 == 0:
            garden += f'<circle cx="{x}" cy="{100 - h}" r="6" fill="#B59CFF"/><circle cx="{x + 4}" cy="{104 - h}" r="4" fill="#9C7FE8"/>'
    deco("CatnipGarden", 160, 150, garden)


# ---------------------------------------------------------------- fever, shadow, glows

def fever_and_glows():
    # The mirror ball: silver tiles inside the disc, a few catching coloured light.
    ball = ('<path d="M45 0 V26" stroke="#8A8A9A" stroke-width="3"/>'
            '<circle cx="45" cy="66" r="41" fill="#6E7C96"/><circle cx="45" cy="66" r="38" fill="#B8C3D4"/>')
    rng = random.Random(77)
    for gy in range(32, 102, 9):
        for gx in range(11, 82, 9):
            if math.hypot(gx + 3.5 - 45, gy + 3.5 - 66) > 34:
                continue
            light = 1 - (math.hypot(gx - 30, gy - 50) / 70)
            fill = rng.choice(["#FFB3CF", "#A8DCFF", "#FFE89A"]) if rng.random() < 0.16 else \
                ("#F4F7FB" if light > 0.55 else "#DCE3EE" if light > 0.3 else "#C3CCDA")
            ball += f'<rect x="{gx}" y="{gy}" width="7.5" height="7.5" rx="1" fill="{fill}"/>'
    ball += ('<path d="M28 52 l4 -10 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 Z" fill="#FFFFFF"/>'
             '<rect x="37" y="22" width="16" height="8" rx="2" fill="#8A8A9A"/>')
    write("Atlas/Map/fever_ball.svg", svg(90, 110, ball))
    write("Atlas/Map/fever_dim.svg", svg(72, 128, '<rect width="72" height="128" fill="#1C2350"/>'))
    beam = "".join(f'<path d="M{120 - w / 2:.0f} 0 H{120 + w / 2:.0f} L{120 + W2 / 2:.0f} 900 H{120 - W2 / 2:.0f} Z" '
                   f'fill="#FFFFFF" opacity="{a}"/>'
                   for w, W2, a in ((24, 240, 0.3), (16, 160, 0.35), (8, 80, 0.45)))
    write("Atlas/Map/fever_beam.svg", svg(240, 900, beam))
    write("Atlas/Map/fever_spot.svg", svg(220, 90, soft_ellipse(110, 45, 110, 45, "#FFFFFF", 10, 1.0)))
    write("Atlas/Map/cat_shadow.svg", svg(120, 36, '<ellipse cx="60" cy="18" rx="56" ry="15" fill="#3A2A20" opacity="0.28"/>'))
    ring = ('<ellipse cx="80" cy="27" rx="76" ry="24" fill="none" stroke="#FFE2C4" stroke-width="8" opacity="0.55"/>'
            '<ellipse cx="80" cy="27" rx="76" ry="24" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.8"/>')
    write("Atlas/Map/glow_normal.svg", svg(160, 54, ring))
    sparkles = "".join(f'<path transform="translate({x} {y}) scale({s})" d="M0 -8 L2 -2 L8 0 L2 2 L0 8 L-2 2 L-8 0 L-2 -2 Z" '
                       'fill="#FFF3B0"/>' for x, y, s in ((22, 18, 1.0), (140, 22, 1.2), (84, 6, 0.8), (118, 50, 0.7),
                                                          (40, 48, 0.8)))
    gold_ring = ('<ellipse cx="85" cy="32" rx="78" ry="25" fill="#FFE27A" opacity="0.35"/>'
                 '<ellipse cx="85" cy="32" rx="78" ry="25" fill="none" stroke="#FFC93C" stroke-width="8" opacity="0.8"/>'
                 '<ellipse cx="85" cy="32" rx="78" ry="25" fill="none" stroke="#FFF3B0" stroke-width="3"/>')
    write("Atlas/Map/glow_gold.svg", svg(170, 60, gold_ring + sparkles), sprite="glow_special")


def manifest():
    # The beams hang from the mirror ball; a cat's shadow and glow sit under its feet.
    art_files.write_manifest(OUT, "Map", "the tombs, the object decorations, the fever overlay and the cats' "
                             "shadow and glows", "tools/MapArt/map_art.py", MAP_SPRITES, head=["ppu 100"],
                             tail=["pivot fever_beam 0.5 1.0"], files=MAP_FILES)


def main():
    global OUT
    OUT = art_files.out_dir("Draws the home map's backgrounds and the Map atlas.")
    write("Texture/background.png.svg", bg_default())
    write("Texture/theme_20005.png.svg", bg_meadow())
    write("Texture/theme_20001.png.svg", bg_beach())
    write("Texture/theme_20002.png.svg", bg_snow())
    write("Texture/theme_20003.png.svg", bg_night())
    write("Texture/theme_20004.png.svg", bg_autumn())
    tombs()
    decos()
    fever_and_glows()
    manifest()


if __name__ == "__main__":
    main()
