"""What the art generators share: where their output goes and how they write it.

Every generator (tools/MapArt, tools/CardArt, tools/ScreenArt) takes --out DIR, the
01BuiltInAssets folder it writes into (the repository's by default), writes its
files whole, and writes the manifest of each atlas it owns whole: no two
generators write one file. scripts/make-art runs them all, and with --check
compares a fresh drawing with what is checked in."""
import argparse
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(REPO, "content")


def out_dir(description):
    """The 01BuiltInAssets folder to write into, from the command line."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=os.path.join(CONTENT, "01BuiltInAssets"),
                        help="the 01BuiltInAssets folder to write into (default: the repository's)")
    return parser.parse_args().out


def write(out, path, text):
    """Writes text to out/path (UTF-8, as it stands), making the folders."""
    full = os.path.join(out, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def write_manifest(out, atlas, about, tool, names, head=(), tail=()):
    """Writes Atlas/<atlas>.png.txt, the manifest the game reads at "Atlas/<atlas>.png":
    two comment lines, then head (settings such as "ppu 100"), a file line per
    sprite name sorted by name (each an SVG of its own in Atlas/<atlas>/), then tail
    (such as pivots)."""
    lines = [f"# The {atlas} atlas: {about}, one SVG a sprite.", f"# Drawn by {tool} (scripts/make-art)."]
    lines += list(head)
    lines += [f"file {n} Assets/01BuiltInAssets/Atlas/{atlas}/{n}.svg" for n in sorted(set(names))]
    lines += list(tail)
    write(out, f"Atlas/{atlas}.png.txt", "\n".join(lines) + "\n")
