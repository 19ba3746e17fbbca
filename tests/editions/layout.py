#!/usr/bin/env python3
"""Lays out each edition's document twice, from its source and from the
committed .doc, and checks that both give the edition's pages with room to
spare.

The build embeds the .doc, but people edit the source: the two must lay out
alike, or a page that fits in the one spills in the other. Both are turned
into PDF by LibreOffice (the engine the program draws with), in a private
folder with a private profile; then for each page its paper, and the space
left between the last line and the bottom margin, must be as expected, and
the two layouts must end each page within a millimetre of each other.

Usage: layout.py [EDITION...]    (default: every edition listed below)
Exit status: 0 as expected, 1 not, 2 the check could not run.
"""
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Paper of each page in order (width x height in points, landscape).
A4 = (841.89, 595.30)
A3 = (1190.55, 841.89)
PAGES = {"modals": [A4, A3], "tenses": [A3]}

MARGIN_MM = 10      # every page's bottom margin
ROOM_MM = 5         # free space a page keeps above it
AGREE_MM = 1        # how far the two layouts may end a page apart
MM = 72 / 25.4


def fail(message):
    print(f"layout: {message}", file=sys.stderr)
    sys.exit(2)


def run(args, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        fail(f"{args[0]} failed: {result.stderr.strip()}")
    return result.stdout


def to_pdf(documents, work):
    """One LibreOffice run for all: starting it is most of the time."""
    run(["soffice", f"-env:UserInstallation=file://{work}/profile",
         "--headless", "--convert-to", "pdf", "--outdir", str(work)] +
        [str(d) for d in documents])
    pdfs = [work / (d.stem + ".pdf") for d in documents]
    for document, pdf in zip(documents, pdfs):
        if not pdf.is_file():
            fail(f"no PDF from {document.name}")
    return pdfs


def pages(pdf):
    """(width, height, lowest text bottom) of every page, in points."""
    html = run(["pdftotext", "-bbox", str(pdf), "-"])
    found = []
    for page in html.split("<page ")[1:]:
        width, height = (float(v) for v in
                         re.search(r'width="([\d.]+)" height="([\d.]+)"',
                                   page).groups())
        bottoms = [float(v) for v in re.findall(r'yMax="([\d.]+)"', page)]
        found.append((width, height, max(bottoms, default=0.0)))
    return found


def sources(edition, work):
    """The edition's document as generated now and as committed."""
    fodt = work / f"{edition}-source.fodt"
    run([sys.executable, str(ROOT / "editions" / edition / "document" /
                             "build.py"), str(fodt)])
    doc = work / f"{edition}-committed.doc"
    shutil.copy(ROOT / "editions" / edition / "P1.doc", doc)
    return [fodt, doc]


def check(edition, source_pdf, committed_pdf):
    problems = []
    layouts = {"source": pages(source_pdf),
               "committed .doc": pages(committed_pdf)}
    expected = PAGES[edition]
    for name, found in layouts.items():
        if [(round(w), round(h)) for w, h, _ in found] != \
                [(round(w), round(h)) for w, h in expected]:
            problems.append(f"{edition} {name}: pages {found}, expected"
                            f" {expected}")
            continue
        for number, (_, height, bottom) in enumerate(found, 1):
            room = (height - MARGIN_MM * MM - bottom) / MM
            if room < ROOM_MM:
                problems.append(f"{edition} {name}, page {number}: {room:.1f}"
                                f" mm free above the margin, less than"
                                f" {ROOM_MM} mm")
    source, committed = layouts.values()
    if len(source) == len(committed):
        for number, (a, b) in enumerate(zip(source, committed), 1):
            if abs(a[2] - b[2]) > AGREE_MM * MM:
                problems.append(f"{edition}, page {number}: the source ends"
                                f" {(b[2] - a[2]) / MM:+.1f} mm from the .doc;"
                                " regenerate with scripts/make-documents.sh")
    return problems


def main(argv):
    for tool in ("soffice", "pdftotext"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed")
    names = argv or sorted(PAGES)
    for edition in names:
        if edition not in PAGES:
            fail(f"no expected pages for edition {edition!r}")
    problems = []
    with tempfile.TemporaryDirectory(prefix="moravel-layout.") as work:
        work = Path(work)
        documents = [d for e in names for d in sources(e, work)]
        pdfs = iter(to_pdf(documents, work))
        for edition in names:
            problems += check(edition, next(pdfs), next(pdfs))
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"layout: {', '.join(names)}: pages as expected in both")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
