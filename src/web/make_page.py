#!/usr/bin/env python3
"""Makes vexlin.html, one self-contained page: the program (emscripten's
script, and its wasm gzipped, which the page unpacks with the browser's
DecompressionStream), the page's script and style, the icon, and the glyphs
of every code as a subset of the monospace font, with the font's licence in
the page's source; and, with --app, the same page as an installable app in
a folder of its own and a zip of it (app.py). Needs fontTools and brotli
(Debian: python3-fonttools, python3-brotli)."""

import argparse
import base64
import gzip
import io
import os
import re
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

import app
import icons


def font_subset(font_path, characters):
    """The font cut down to the characters, as WOFF2; fails when the font
    lacks any of them."""
    # The font's own date, never the clock's: the same sources give the same
    # page.
    font = TTFont(font_path, recalcTimestamp=False)
    mapped = font.getBestCmap()
    missing = sorted({ord(c) for c in characters} - set(mapped))
    if missing:
        sys.exit("%s lacks the glyphs of %s" % (font_path, " ".join("U+%04X" % c for c in missing)))
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.hinting = False
    options.desubroutinize = True
    # FontForge's timestamp, which the subsetter cannot carry over.
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes={ord(c) for c in characters})
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def licence_notice(copyright_path):
    """The paragraph of a Debian copyright file that covers the fonts
    themselves (Files: *), licence text included."""
    text = open(copyright_path, encoding="utf-8").read()
    paragraph = re.search(r"^Files: \*\n(.*?)(?=\n\n|\Z)", text, re.S | re.M)
    if not paragraph:
        sys.exit("%s has no paragraph for Files: *" % copyright_path)
    notice = paragraph.group(1)
    # Inside an HTML comment.
    return notice.replace("--", "- -")


def inline_script(path):
    text = open(path, encoding="utf-8").read()
    if re.search(r"</script", text, re.I):
        sys.exit("%s holds </script> and cannot stand inside the page" % path)
    return text


def source_date(sources):
    """SOURCE_DATE_EPOCH, or else the last commit's time, or else the time
    of the sources' CMakeLists.txt, as the release's own scripts take it."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    commit = subprocess.run(["git", "-C", sources, "log", "-1", "--format=%ct"], capture_output=True, text=True)
    if commit.returncode == 0 and commit.stdout.strip():
        return int(commit.stdout)
    return int(os.stat(sources + "/CMakeLists.txt").st_mtime)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", required=True, help="src/web")
    parser.add_argument("--program", required=True, help="emscripten's script of the page's program")
    parser.add_argument("--wasm", required=True, help="the page's program")
    parser.add_argument("--glyphs", required=True, help="the code page's glyphs, U+XXXX a line")
    parser.add_argument("--font", required=True)
    parser.add_argument("--font-licence", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--app", help="the app's folder")
    parser.add_argument("--zip", help="the zip of the app's folder")
    arguments = parser.parse_args()

    glyphs = open(arguments.glyphs, encoding="ascii").read().split()
    if len(glyphs) != 256:
        sys.exit("%s holds %d glyphs, not one for each of the 256 codes" % (arguments.glyphs, len(glyphs)))
    characters = {chr(int(glyph[2:], 16)) for glyph in glyphs}
    parts = {
        "VERSION": arguments.version,
        "FONT_LICENCE": licence_notice(arguments.font_licence),
        "FONT": base64.b64encode(font_subset(arguments.font, characters)).decode("ascii"),
        "STYLE": open(arguments.sources + "/page.css", encoding="utf-8").read(),
        "PROGRAM": inline_script(arguments.program),
        # Base64 of the gzipped wasm gzips again nearly as well as the wasm
        # itself: the page is sent small and kept small.
        "WASM": base64.b64encode(gzip.compress(open(arguments.wasm, "rb").read(), 9, mtime=0)).decode(
            "ascii"
        ),
        "SPEECH": inline_script(arguments.sources + "/speech.js"),
        "SCRIPT": inline_script(arguments.sources + "/page.js"),
    }
    template = open(arguments.sources + "/page.html", encoding="utf-8").read()

    def page(head_links):
        filled = dict(parts, HEAD_LINKS=head_links)
        return re.sub(r"\{\{([A-Z_]+)\}\}", lambda match: filled[match.group(1)], template)

    favicon = '<link rel="icon" href="data:image/png;base64,%s">' % base64.b64encode(icons.png(32)).decode("ascii")
    with open(arguments.output, "w", encoding="utf-8") as out:
        out.write(page(favicon))
    if arguments.app:
        description = re.search(r'<meta name="description" content="([^"]*)">', template).group(1)
        worker = open(arguments.sources + "/service_worker.js", encoding="utf-8").read()
        kept = app.files(page(app.HEAD_LINKS), arguments.version, description, worker)
        app.write_folder(arguments.app, kept)
        if arguments.zip:
            app.write_zip(arguments.zip, "vexlin-%s-web" % arguments.version, kept, source_date(arguments.sources))


if __name__ == "__main__":
    main()
