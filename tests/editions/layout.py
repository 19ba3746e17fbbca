#!/usr/bin/env python3
"""Lays out each edition's document twice, from its source and from the
committed .doc, and checks that both give the edition's pages with room to
spare, in type large enough and in lines short enough to read.

The build embeds the .doc, but people edit the source: the two must lay out
alike, or a page that fits in the one spills in the other. Both are turned
into PDF by LibreOffice (the engine the program draws with), in a private
folder with a private profile; then for each page its paper, and the space
left between the last line and the bottom margin, must be as expected, and
the two layouts must end each page within a millimetre of each other. No
type may be smaller than its paper allows, and no line, as laid out in its
table cell, may run past LONGEST_LINE characters: the eye loses its way back
to the start of a longer one.

Usage: layout.py [EDITION...]    (default: every edition listed below)
Exit status: 0 as expected, 1 not, 2 the check could not run.
"""
import re
import shutil
import subprocess
import sys
import tempfile
import zlib
from collections import namedtuple
from html import unescape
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
# The smallest type each paper may carry: an A4 handout is read at arm's
# length, an A3 sheet closer up, and both are photocopied.
SMALLEST_PT = {A4: 9, A3: 8}
LONGEST_LINE = 100  # characters a line, spaces included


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


Page = namedtuple("Page", "width height bottom sizes lines")


def pages(pdf):
    """Every page: its size and lowest text bottom in points, the type
    sizes its text is set in, and its lines of text."""
    html = run(["pdftotext", "-bbox", str(pdf), "-"])
    drawn = content_streams(pdf)
    found = []
    for page, stream in zip(html.split("<page ")[1:], drawn):
        width, height = (float(v) for v in
                         re.search(r'width="([\d.]+)" height="([\d.]+)"',
                                   page).groups())
        words = [(float(x0), float(y0), float(x1), float(y1), unescape(text))
                 for x0, y0, x1, y1, text in re.findall(
                     r'<word xMin="([\d.]+)" yMin="([\d.]+)"'
                     r' xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>', page)]
        found.append(Page(width, height,
                          max((w[3] for w in words), default=0.0),
                          {float(v) for v in re.findall(
                              r"/F\d+ ([\d.]+) Tf", stream)},
                          lines(words, vertical_rules(stream, height))))
    if len(found) != len(drawn):
        fail(f"{pdf.name}: {len(found)} pages of text, {len(drawn)} drawn")
    return found


def content_streams(pdf):
    """The drawing of every page, in page order, as text.

    LibreOffice writes each page's drawing as one compressed stream, so a
    few patterns find them without a PDF library.
    """
    data = pdf.read_bytes()

    def stream(number):
        found = re.search(rb"(?<!\d)%d 0 obj\s*<<(.*?)>>\s*stream\r?\n" % number,
                          data, re.S)
        if not found:
            fail(f"{pdf.name}: object {number} is not a stream")
        body = data[found.end():data.index(b"endstream", found.end())]
        if b"/FlateDecode" in found.group(1):
            body = zlib.decompress(body)
        return body.decode("latin-1")

    kids = re.search(rb"/Type\s*/Pages\b.*?/Kids\s*\[([^\]]*)\]", data, re.S)
    if not kids:
        fail(f"{pdf.name}: no page tree")
    drawn = []
    for page in re.findall(rb"(\d+) 0 R", kids.group(1)):
        head = re.search(rb"(?<!\d)%s 0 obj\s*<<(.*?)>>" % page, data, re.S)
        contents = head and re.search(rb"/Contents\s*(\d+) 0 R", head.group(1))
        if not contents:
            fail(f"{pdf.name}: page object {page.decode()} has no drawing")
        drawn.append(stream(int(contents.group(1))))
    return drawn


def vertical_rules(stream, height):
    """The table's column rules: (x, top, bottom), measured from the top of
    the page as pdftotext measures its words."""
    return [(float(x), height - max(float(y0), float(y1)),
             height - min(float(y0), float(y1)))
            for x, y0, x1, y1 in re.findall(
                r"([\d.]+) ([\d.]+) m\s+([\d.]+) ([\d.]+) l S", stream)
            if x == x1]


def lines(words, rules):
    """The page's lines of text, each as the reader meets it: within one
    table cell, or across the page outside the tables.

    Words that stand between the same two column rules are a column; in a
    column, words whose middles lie within the height of a line's first
    word belong to that line. Mixed type sizes on one line keep their
    middles within a point of each other, and lines follow each other by
    more than half their height, so no two lines are taken for one.
    """
    columns = {}
    for x0, y0, x1, y1, text in words:
        middle = (y0 + y1) / 2
        across = [x for x, top, bottom in rules if top <= middle <= bottom]
        left = max((x for x in across if x <= x0), default=None)
        right = min((x for x in across if x >= x1), default=None)
        columns.setdefault((left, right), []).append((middle, y0, y1, x0, text))
    found = []
    for column in columns.values():
        column.sort()
        line, top, bottom = [], None, None
        for middle, y0, y1, x0, text in column:
            if line and not top <= middle <= bottom:
                found.append(line)
                line = []
            if not line:
                top, bottom = y0, y1
            line.append((x0, text))
        found.append(line)
    return [" ".join(text for _, text in sorted(line)) for line in found]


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
        if [(round(p.width), round(p.height)) for p in found] != \
                [(round(w), round(h)) for w, h in expected]:
            problems.append(f"{edition} {name}: pages"
                            f" {[(p.width, p.height) for p in found]},"
                            f" expected {expected}")
            continue
        for number, (page, paper) in enumerate(zip(found, expected), 1):
            where = f"{edition} {name}, page {number}"
            room = (page.height - MARGIN_MM * MM - page.bottom) / MM
            if room < ROOM_MM:
                problems.append(f"{where}: {room:.1f} mm free above the"
                                f" margin, less than {ROOM_MM} mm")
            if not page.sizes:
                problems.append(f"{where}: no type size found in its drawing")
            elif min(page.sizes) < SMALLEST_PT[paper]:
                problems.append(f"{where}: type of {min(page.sizes):g} pt,"
                                f" less than {SMALLEST_PT[paper]} pt")
            problems += [f"{where}: a line of {len(line)} characters, more"
                         f" than {LONGEST_LINE}: {line}"
                         for line in page.lines if len(line) > LONGEST_LINE]
    source, committed = layouts.values()
    if len(source) == len(committed):
        for number, (a, b) in enumerate(zip(source, committed), 1):
            if abs(a.bottom - b.bottom) > AGREE_MM * MM:
                problems.append(f"{edition}, page {number}: the source ends"
                                f" {(b.bottom - a.bottom) / MM:+.1f} mm from"
                                " the .doc; regenerate with"
                                " scripts/make-documents.sh")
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
