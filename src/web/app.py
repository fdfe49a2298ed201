"""The installable app: a folder of the page (index.html), its web app
manifest, icons and a service worker that keeps them for offline use, and
a zip of that folder that is the same for the same sources (its times
SOURCE_DATE_EPOCH's, its files in one order, each 0644)."""

import hashlib
import json
import os
import time
import zipfile

import icons

WORKER = "service-worker.js"
MANIFEST = "manifest.webmanifest"
SVG_ICON = "icon.svg"
PNG_SIZES = (192, 512)
# What the app's page links in its head, beside what every page has.
HEAD_LINKS = (
    '<link rel="manifest" href="%s">\n<link rel="icon" href="%s" type="image/svg+xml">\n'
    '<link rel="apple-touch-icon" href="icon-192.png">\n<meta name="theme-color" content="%s">'
    % (MANIFEST, SVG_ICON, icons.BLUE)
)


def manifest(version, description):
    return json.dumps(
        {
            "name": "vexlin %s: laser beam expander calculator" % version,
            "short_name": "vexlin",
            "description": description,
            "start_url": ".",
            "scope": ".",
            "display": "standalone",
            "background_color": "#000000",
            "theme_color": icons.BLUE,
            "icons": [{"src": SVG_ICON, "sizes": "any", "type": "image/svg+xml"}]
            + [{"src": "icon-%d.png" % size, "sizes": "%dx%d" % (size, size), "type": "image/png"}
               for size in PNG_SIZES],
        },
        indent=2,
    ) + "\n"


def files(page, version, description, worker_template):
    """The folder's files, name to bytes, in the order the zip holds them."""
    kept = {"index.html": page.encode("utf-8"), MANIFEST: manifest(version, description).encode("utf-8"),
            SVG_ICON: icons.svg().encode("ascii")}
    kept.update({"icon-%d.png" % size: icons.png(size) for size in PNG_SIZES})
    digest = hashlib.sha256(b"".join(name.encode() + data for name, data in kept.items())).hexdigest()[:16]
    worker = worker_template.replace("{{CACHE}}", json.dumps("vexlin-%s-%s" % (version, digest)))
    worker = worker.replace("{{FILES}}", json.dumps(["./"] + list(kept)))
    kept[WORKER] = worker.encode("utf-8")
    return kept


def write_folder(folder, kept):
    os.makedirs(folder, exist_ok=True)
    for name, data in kept.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


def write_zip(path, top, kept, epoch):
    # A zip's times are local times of two-second steps from 1980 on.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, data in kept.items():
            entry = zipfile.ZipInfo("%s/%s" % (top, name), stamp)
            entry.external_attr = 0o100644 << 16
            entry.create_system = 3  # Unix, for the modes
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, data, compresslevel=9)
