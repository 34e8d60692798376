"""What the art generators share: where their output goes and how they write it.

Every generator (tools/MapArt, tools/CardArt, tools/ScreenArt) takes --out DIR, the
01BuiltInAssets folder it writes into (the repository's by default), writes its
files whole, and writes the manifest of each atlas it owns whole: no two
generators write one file. scripts/make-art runs them all, and with --check
compares a fresh drawing with what is checked in."""
import argparse
import os
import re
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(REPO, "content")


def out_dir(description):
    """The 01BuiltInAssets folder to write into, from the command line."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=os.path.join(CONTENT, "01BuiltInAssets"),
                        help="the 01BuiltInAssets folder to write into (default: the repository's)")
    return parser.parse_args().out


# Gradients: the game draws SVG with SDL_image's nanosvg, which reads a gradient's
# x1 y1 x2 y2 cx cy r fx fy as pixels when they are plain numbers, even in the
# default units (the filled shape's box), where a plain number is a fraction of
# the box: x2="1" ends the gradient one pixel from the canvas's corner, and the
# shape is drawn in the last stop's colour. Percentages it reads as the box's.
# So every gradient in the box's units is written in percentages, and write()
# refuses one that is not.
GRADIENT_POINTS = ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy")
_GRADIENT = re.compile(r"<(linear|radial)Gradient\b([^>]*)>")
_ATTRIBUTE = re.compile(r"""([\w:-]+)\s*=\s*(?:"([^"]*)"|'([^']*)')""")


def percent(fraction):
    """A fraction of the box as an SVG percentage ("0%", "42%", "12.5%")."""
    return f"{fraction * 100:g}%"


def linear_gradient(id_, stops, x2=0, y2=1):
    """A linear gradient across the filled shape's box, from its top-left corner to
    (x2, y2) in fractions of the box (down, by default); stops are (offset, colour)."""
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="{percent(x2)}" y2="{percent(y2)}">'
            f"{s}</linearGradient>")


def misread_gradients(text):
    """The gradients of an SVG text the renderer would misread: each "id: attribute=value"
    for a point in the box's units given as a plain number."""
    found = []
    for m in _GRADIENT.finditer(text):
        attributes = {a.group(1): a.group(2) if a.group(2) is not None else a.group(3)
                      for a in _ATTRIBUTE.finditer(m.group(2))}
        if attributes.get("gradientUnits", "objectBoundingBox") != "objectBoundingBox":
            continue
        for name in GRADIENT_POINTS:
            value = attributes.get(name, "").strip()
            if value and not value.endswith("%"):
                found.append(f"{attributes.get('id', '?')}: {name}={value}")
    return found


def write(out, path, text):
    """Writes text to out/path (UTF-8, as it stands), making the folders. Fails on an SVG
    with a gradient the renderer would misread (see above)."""
    if path.endswith(".svg"):
        misread = misread_gradients(text)
        if misread:
            raise SystemExit(f"{path}: gradients in the box's units need percentages, the renderer "
                             f"reads plain numbers as pixels: {', '.join(misread)}")
    full = os.path.join(out, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def write_manifest(out, atlas, about, tool, names, head=(), tail=(), files=None):
    """Writes Atlas/<atlas>.png.txt, the manifest the game reads at "Atlas/<atlas>.png":
    two comment lines, then head (settings such as "ppu 100"), a file line per
    sprite name sorted by name (each an SVG of its own in Atlas/<atlas>/, named as the
    sprite unless files gives the sprite another file name), then tail (such as pivots)."""
    files = files or {}
    lines = [f"# The {atlas} atlas: {about}, one SVG a sprite.", f"# Drawn by {tool} (scripts/make-art)."]
    lines += list(head)
    lines += [f"file {n} Assets/01BuiltInAssets/Atlas/{atlas}/{files.get(n, n)}.svg" for n in sorted(set(names))]
    lines += list(tail)
    write(out, f"Atlas/{atlas}.png.txt", "\n".join(lines) + "\n")


def main():
    """python3 art_files.py PATH...: names every SVG under the paths (files or folders)
    with a gradient the renderer would misread, and fails if there is one."""
    bad = 0
    for top in sys.argv[1:]:
        files = [top] if os.path.isfile(top) else sorted(
            os.path.join(d, n) for d, _, ns in os.walk(top) for n in ns if n.endswith(".svg"))
        for path in files:
            with open(path, encoding="utf-8") as f:
                misread = misread_gradients(f.read())
            if misread:
                bad += 1
                print(f"{path}: a gradient in plain numbers the renderer reads as pixels: {', '.join(misread)}",
                      file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
