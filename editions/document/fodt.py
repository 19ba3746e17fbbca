"""Shared writer for the editions' Flat ODT (.fodt) documents.

Each edition's build.py holds its wording and table layout and hands the
finished styles and body to document(); everything both editions write the
same way lives here.

Cell text markup: *bold*, _italic_, ~struck out~ (a wrong form); a newline
starts a new paragraph. Straight apostrophes become typographic ones (’), and
no line ends where Russian typesetting forbids it (see typeset()).

Everything here is chosen so that the Word 97 file the documents are shipped
as lays out the same as this Flat ODT: LibreOffice writes proportional line
spacing to .doc in 240ths of a line and reads it back rounded down to a whole
per cent (92 % comes back as 91 %), and a Word table has no space above it, so
a table's top margin is lost; and a .doc comes back with pair kerning on,
which sets a line a little tighter. Line heights are therefore multiples of
5 % (exact in 240ths), space above a table belongs to the paragraph before
it, and the text is kerned here too.
"""
import re
import sys
from xml.sax.saxutils import escape

FONT = "Liberation Sans"

# Landscape page sizes, width x height.
PAGE_SIZES_MM = {"A4": (297, 210), "A3": (420, 297)}

NAMESPACES = (
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
    'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
    'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/"')

# Text styles used by the markup in runs().
MARKUP_STYLES = [
    '<style:style style:name="B" style:family="text">\n'
    '  <style:text-properties fo:font-weight="bold"/>\n'
    ' </style:style>',
    '<style:style style:name="I" style:family="text">\n'
    '  <style:text-properties fo:font-style="italic" fo:language="en"'
    ' fo:country="GB"/>\n'
    ' </style:style>',
    '<style:style style:name="Wrong" style:family="text">\n'
    '  <style:text-properties style:text-line-through-style="solid"'
    ' style:text-line-through-type="single" fo:language="en"'
    ' fo:country="GB"/>\n'
    ' </style:style>',
]

APOSTROPHE = "\u2019"
NO_BREAK_SPACE = "\u00a0"


# An English form set in Russian text ("must have done", "don't have to")
# is read as one word: broken across lines, its halves read as two items.
# Longer English runs are sentences, which may break like any other.
FORM_CHARS = 24
LATIN = re.compile(r"[A-Za-z]")
CYRILLIC = re.compile(r"[А-яЁё]")
# What may stand inside a form without being a word: signs, brackets,
# markup and the dash that follows it.
SIGNS = re.compile(r"[-+−?/…=≈→()*_~.,;:!" + APOSTROPHE + " —]+")
MARKUP = re.compile(r"[*_~]")
# Where a run too long to be one form is cut into forms, the strongest cut
# first: after a sentence or a clause (not after the sign that opens an
# example: "? Can you…?" is one piece), around a dash or an arrow ("He cans
# → He can" is one mistake with its correction, short enough to hold
# together; a longer pair is two sentences); then between the items of a
# list; then before a closing bracket, which glosses the form before it
# ("'d = had (you'd better)"; one inside a sentence is part of it); last
# between the two sides of an equation.
CUTS = [re.compile(r"((?:(?<=[\w…)»”][.;:!?])|(?<=[\w…)»”][.;:!?][*_~])|"
                   r"(?<=[\w…)»”][*_~][.;:!?])) (?![/—→])| — | → )"),
        re.compile(r"(, | / )"),
        re.compile(r"( (?=[*_~]*\([^()]*\)[*_~.,;:!?]*$))"),
        re.compile(r"( = )")]


def hold(english, cuts=CUTS):
    """english with no-break spaces inside each of its forms."""
    if len(MARKUP.sub("", english)) <= FORM_CHARS:
        return english.replace(" ", NO_BREAK_SPACE)
    for i, cut in enumerate(cuts):
        pieces = cut.split(english)
        if len(pieces) > 1:
            return "".join(p if j % 2 else hold(p, cuts[i:])
                           for j, p in enumerate(pieces))
    return english


def bind_forms(text):
    """No-break spaces inside each short run of English words."""
    out, run = [], []

    def flush():
        # The spaces around a run part it from the Russian: they may break.
        # So may the space after a dash between a Russian word and the run
        # ("в утверждении — may/might/could"), as after any dash in Russian;
        # a dash after a slot label ("прош.: — (had to)") stands for a form.
        after_word = out and re.search(r"(?:[^\W_]|[»)])$", out[-1])
        dash = r" *— " if after_word else ""
        lead, english, trail = re.fullmatch(rf"((?:{dash})? *)(.*?)( *)",
                                            "".join(run), re.S).groups()
        if LATIN.search(english):
            english = hold(english)
        out.append(lead + english + trail)
        run.clear()

    # Words and the spaces between them; a wider space ends a run.
    for part in re.split(r"([ \u2002\u2003])", text):
        if part == " " and run or (
                part and not CYRILLIC.search(part) and
                (LATIN.search(part) or SIGNS.fullmatch(part))):
            run.append(part)
            if part.endswith(";"):  # the end of an item in a list
                flush()
        else:
            flush()
            out.append(part)
    flush()
    return "".join(out)


def typeset(text):
    """Typographic apostrophes, and no-break spaces where a line break would
    leave a word stranded: inside English forms, after a bullet, an
    abbreviation, a slot label ("буд.:") or a word of one or two letters,
    and before a dash or a particle (бы, ли, же)."""
    text = bind_forms(text.replace("'", APOSTROPHE))
    # A particle keeps to the word before it, a short word to the one after.
    text = re.sub(r" (бы|ли|же)(?![^\W_])", NO_BREAK_SPACE + r"\1", text)
    text = re.sub(r"(?<![^\W_])(?!(?:бы|ли|же)\b)([а-яёА-ЯЁ]{1,2}|I) ",
                  r"\1" + NO_BREAK_SPACE, text)
    # A word and a full stop before a capital end a sentence, not an
    # abbreviation: bound to the next sentence, they would push it whole to
    # the next line and leave a gap. A slot label ("перф.:") takes either.
    text = re.sub(r"(?<![^\W_])([а-яё]+\.:) (?=[*_]*[а-яёa-zA-Z(])",
                  r"\1" + NO_BREAK_SPACE, text)
    text = re.sub(r"(?<![^\W_])([а-яё]+\.) (?=[*_]*\(?[а-яёa-z])",
                  r"\1" + NO_BREAK_SPACE, text)
    return text.replace("• ", "•" + NO_BREAK_SPACE).replace(
        " —", NO_BREAK_SPACE + "—")


def runs(text):
    """Turns *bold* / _italic_ / ~struck~ markup into ODF spans."""
    out = escape(typeset(text))
    out = re.sub(r"\*(.+?)\*", r'<text:span text:style-name="B">\1</text:span>', out)
    out = re.sub(rf"(?<![\w{APOSTROPHE}])_(.+?)_(?![\w{APOSTROPHE}])",
                 r'<text:span text:style-name="I">\1</text:span>', out)
    out = re.sub(r"~(.+?)~", r'<text:span text:style-name="Wrong">\1</text:span>', out)
    return out


def paragraph(style, text, markup=True):
    content = runs(text) if markup else escape(typeset(text))
    return f'<text:p text:style-name="{style}">{content}</text:p>'


def cell(text, para, style="Cell", rows=1, cols=1):
    """A table cell, one paragraph per line of text.

    A cell spanning several columns brings its covered cells along; one
    spanning several rows leaves them to the rows below (see covered()).
    """
    span = f' table:number-rows-spanned="{rows}"' if rows > 1 else ""
    span += f' table:number-columns-spanned="{cols}"' if cols > 1 else ""
    paras = "".join(paragraph(para, line) for line in text.split("\n"))
    return (f'<table:table-cell table:style-name="{style}"{span}>{paras}'
            f"</table:table-cell>{covered() * (cols - 1)}")


def covered():
    return "<table:covered-table-cell/>"


def header_row(heads, para, style="Head"):
    cells = "".join(cell(h, para, style) for h in heads)
    return ("<table:table-header-rows><table:table-row>" + cells +
            "</table:table-row></table:table-header-rows>")


def columns(prefix, widths):
    return "".join(f'<table:table-column table:style-name="{prefix}{i}"/>'
                   for i in range(len(widths)))


def column_styles(prefix, widths):
    return "".join(
        f'<style:style style:name="{prefix}{i}" style:family="table-column">'
        f'<style:table-column-properties style:column-width="{w}mm"/></style:style>'
        for i, w in enumerate(widths))


def table_style(name, widths):
    return (f'<style:style style:name="{name}" style:family="table">\n'
            f'  <style:table-properties style:width="{sum(widths)}mm"'
            ' table:align="left"/>\n'
            ' </style:style>')


def paragraph_style(name, size, bold=False, align="start", master=None,
                    space_before="0mm", space_after="0mm", line_height=100):
    """line_height: per cent of the font's own, a multiple of 5 (see above)."""
    if line_height % 5:
        raise ValueError(f"{name}: line height {line_height} % would not"
                         " survive the conversion to .doc")
    master_attr = f' style:master-page-name="{master}"' if master else ""
    weight = ' fo:font-weight="bold"' if bold else ""
    leading = (f' fo:line-height="{line_height}%"' if line_height != 100
               else "")
    return (f'<style:style style:name="{name}" style:family="paragraph"'
            f' style:parent-style-name="Standard"{master_attr}>'
            f'<style:paragraph-properties fo:text-align="{align}"{leading}'
            f' fo:margin-top="{space_before}" fo:margin-bottom="{space_after}"/>'
            f'<style:text-properties fo:font-size="{size}pt"{weight}/>'
            "</style:style>")


def cell_style(name, padding, shade=None, valign="top", padding_bottom=None,
               border_top=None):
    """A cell with 0.5 pt rules all round.

    padding_bottom: a line's descenders sit on the bottom of its box, so a
    cell needs more room below its text than above it to keep them off the
    rule (defaults to padding). border_top: a heavier rule above the cell,
    e.g. "1.5pt", to set a block of rows apart.
    """
    bg = f' fo:background-color="{shade}"' if shade else ""
    below = padding_bottom or padding
    if border_top:
        rules = (' fo:border-left="0.5pt solid #000000"'
                 ' fo:border-right="0.5pt solid #000000"'
                 ' fo:border-bottom="0.5pt solid #000000"'
                 f' fo:border-top="{border_top} solid #000000"')
    else:
        rules = ' fo:border="0.5pt solid #000000"'
    return (f'<style:style style:name="{name}" style:family="table-cell">'
            f'<style:table-cell-properties fo:padding-left="1mm"'
            f' fo:padding-right="1mm" fo:padding-top="{padding}"'
            f' fo:padding-bottom="{below}"{rules}'
            f' style:vertical-align="{valign}"{bg}/></style:style>')


def page_layout(page):
    """Layout<page>: landscape, 10 mm margins all round."""
    width, height = PAGE_SIZES_MM[page]
    return (f'<style:page-layout style:name="Layout{page}">\n'
            f'  <style:page-layout-properties fo:page-width="{width}mm"'
            f' fo:page-height="{height}mm"\n'
            '   style:print-orientation="landscape" fo:margin-top="10mm"\n'
            '   fo:margin-bottom="10mm" fo:margin-left="10mm"'
            ' fo:margin-right="10mm"/>\n'
            ' </style:page-layout>')


def master_page(page):
    """Page<page>; a paragraph style with master="Page<page>" starts one."""
    return (f'<style:master-page style:name="Page{page}"'
            f' style:page-layout-name="Layout{page}"/>')


def document(title, pages, styles, body, unlimited_hyphen_ladder=False):
    """The whole .fodt text.

    title: the document's title, which print jobs are named after;
    pages: page sizes in order of use ("A4", "A3"); styles: the edition's
    own automatic styles (table, column, cell, paragraph), in order; body:
    the office:text content.
    """
    ladder = ('\n   fo:hyphenation-ladder-count="no-limit"'
              if unlimited_hyphen_ladder else "")
    automatic = ([page_layout(p) for p in pages] + list(styles) +
                 MARKUP_STYLES)
    head = f"""
<office:meta><dc:title>{escape(title)}</dc:title></office:meta>
<office:font-face-decls>
 <style:font-face style:name="{FONT}" svg:font-family="'{FONT}'"
  style:font-family-generic="swiss" style:font-pitch="variable"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:text-properties style:font-name="{FONT}" fo:font-size="8pt"
   fo:color="#000000" fo:language="ru" fo:country="RU"
   style:font-name-complex="{FONT}" style:letter-kerning="true"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0mm" fo:margin-bottom="0mm"{ladder}/>
  <style:text-properties style:font-name="{FONT}" fo:hyphenate="false"/>
 </style:style>
</office:styles>
<office:automatic-styles>
{lines(automatic)}
</office:automatic-styles>
<office:master-styles>
{lines(master_page(p) for p in pages)}
</office:master-styles>"""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<office:document {NAMESPACES} office:version="1.3"'
            ' office:mimetype="application/vnd.oasis.opendocument.text">'
            f"{head}<office:body><office:text>{body}"
            "</office:text></office:body></office:document>\n")


def lines(elements):
    """One element per line, indented one space, as the skeleton is."""
    return "\n".join(" " + e for e in elements)


def main(build):
    """Writes build() to the file named on the command line."""
    if len(sys.argv) != 2:
        sys.exit("usage: build.py OUTPUT.fodt")
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write(build())
