#!/usr/bin/env python3
"""Writes the modal-verbs document as a Flat ODT.

Page 1 (A4 landscape) is the compact overview, page 2 (A3 landscape) the
full table.  Both are drawn from the one set of facts in verbs.py and
notes.py; this file only lays them out.

Usage: build.py OUTPUT.fodt
"""
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
HERE = Path(__file__).resolve().parent
sys.path[:0] = [str(HERE), str(HERE.parents[1] / "document")]
from fodt import (cell, cell_style, columns, column_styles,  # noqa: E402
                  covered, document, header_row, main, paragraph,
                  paragraph_style, table_style)
from notes import (ABBREVIATIONS, CERTAINTY, HEADINGS,  # noqa: E402
                   INFINITIVES, TENSES, TO_RULE, contractions, mistakes)
from verbs import VERBS  # noqa: E402

# The document's own title; print jobs are named after it.
DOCUMENT_TITLE = "Модальные глаголы английского языка"
# The paper size is the start dialog's business, not the handout's.
A4_TITLE = ("Модальные глаголы и их эквиваленты — краткая таблица"
            " · English Modal Verbs: Quick Reference")
A3_TITLE = ("Модальные глаголы и их эквиваленты — полная таблица"
            " · English Modal Verbs: Full Table")

# One line each: the page has no room for a second. The verb column is too
# narrow for its English name, which is no news to a reader of this table.
A4_HEAD = [
    "Глагол",
    "Основные значения · Meanings",
    "Формы · Forms",
    "Примеры: + − ? · Examples",
]
# The degrees of certainty are a note on A3 only: here the rows give the
# senses, and the page has no room for more.
A4_NOTES = [mistakes(brief=True)]
A4_NOTE_COLS_MM = [122, 155]  # side by side: a line across the page is too
#                               long to find the next one
# Some A4 examples have no room for their Russian; the reader is told
# where to find it, so that a missing one is not taken for an oversight.
A4_TRANSLATIONS = "Переводы всех примеров — в полной таблице (A3)."
# Prohibition vs no necessity is spelt out in the must and have to rows here.
A3_NOTES = [[INFINITIVES, TO_RULE], [CERTAINTY], [mistakes()]]
# The legend's abbreviations and its short forms and signs go under the two
# shorter notes, so that no note column sets the page's depth alone.
A3_LEGEND_COLUMNS = (1, 2)

# The verb column just takes the longest name (have got to) on one line.
A4_COLS_MM = [21, 105, 81, 70]      # 277 mm = A4 landscape - margins
A4_EXAMPLE_CHARS = 44                # what a line of the examples column holds
#                                      whatever its mix of Latin and Cyrillic
# A3 sets the verbs in three columns of about 95 characters a line: a grid
# with a cell for each meaning and one for its example, at no more than 110
# characters a line, left most of its cells half empty and ran a third of a
# page past the sheet.
A3_COLS_MM = [134, 135, 131]         # 400 mm = A3 landscape - margins
A3_BREAKS = ["must", "will"]         # the first verb of the 2nd and 3rd column
A3_NOTE_COLS_MM = A3_COLS_MM  # the notes line up with the verbs

# Body sizes: a handout is read at arm's length and often photocopied.
A4_PT = 9
A3_PT = 8
# Line spacing, per cent of the font's own: at the minimum body sizes
# neither table fits its page at 100 %, and under 95 % the lines crowd each
# other. The type keeps its size, only the leading shrinks.
A4_LEADING = 95
A3_LEADING = 95

# ------------------------------------------------------------ the facts


def example(pair):
    en, ru = pair
    return f"_{en}_ — {ru}"


def signed(sign, pair):
    """A negative or question line: its English is markup already."""
    en, ru = pair
    return f"{sign} {en} — {ru}"


def a4_examples(verb):
    """The affirmative the row has room for, then the negative and the
    question, as on A3. A translation that would take the line past the
    column's width is left to A3: a second line for it would make every row
    taller, and the page has no room for that."""
    def fitted(sign, pair):
        line = signed(sign, pair)
        return (line if len(re.sub(r"[*_~]", "", line)) <= A4_EXAMPLE_CHARS
                else f"{sign} {pair[0]}")
    lines = [fitted("+", (f"_{m.example[0]}_", m.example[1]))
             for m in verb.meanings if m.on_a4]
    return "\n".join(lines + [fitted("−", verb.negative),
                              fitted("?", verb.question)])


def forms(verb):
    return [f"{slot}: {text}" for slot, text in verb.forms]


def brief_meanings(verb):
    """The A4 summary: the labels of the chief meanings, then the perfect forms."""
    parts = [m.label for m in verb.meanings if m.brief]
    parts += [f"{p.form} — {p.sense}" for p in verb.perfects if p.brief]
    return " • ".join(p[0].lower() + p[1:] for p in parts)


def sentence(text):
    """Closes a label with a full stop unless it already ends a sentence."""
    return text if text.rstrip("*_»”").endswith((".", "?", "!")) else text + "."


def meaning_text(m):
    """The label in bold, then its detail: after a colon, or as a sentence
    of its own where it starts as one."""
    if not m.detail:
        return f"*{m.label}*"
    if re.match(r"[А-ЯЁ]", m.detail):
        return sentence(f"*{m.label}*") + " " + m.detail
    return f"*{m.label}*: {m.detail}"


# --------------------------------------------------------------- layout


def compact_table():
    rows = [header_row(A4_HEAD, "HeadA4", "Head")]
    for v in VERBS:
        rows.append("<table:table-row>" +
                    cell(f"*{v.name}*", "VerbA4", "Block") +
                    cell(brief_meanings(v), "A4", "Block") +
                    cell("; ".join(forms(v)), "A4", "Block") +
                    cell(a4_examples(v), "A4", "Block") +
                    "</table:table-row>")
    return ('<table:table table:name="Compact" table:style-name="TableA4">' +
            columns("ColA4_", A4_COLS_MM) + "".join(rows) + "</table:table>")


def verb_block(v):
    """A verb on A3: its forms, its negative and question, then each meaning
    and each perfect form with its example on a line of its own."""
    # The signs are set in bold and well apart, so that "?" is not read as
    # the full stop's neighbour.
    paras = [("VerbA3", f"*{v.name}*\u2002 " + "; ".join(forms(v))),
             ("A3", signed("*−*", v.negative) + "\u2003\u2003" +
              signed("*?*", v.question))]
    for m in v.meanings:
        paras += [("MeaningA3", "• " + meaning_text(m)),
                  ("ExampleA3", example(m.example))]
    for p in v.perfects:
        note = f" ({p.note})" if p.note else ""
        paras += [("MeaningA3", f"• перф.: *{p.form}* — {p.sense}{note}"),
                  ("ExampleA3", example(p.example))]
    xml = "".join(paragraph(style, text) for style, text in paras)
    # The name is the first bold span: it is set larger, as a heading.
    return xml.replace('text:style-name="B"', 'text:style-name="Name"', 1)


def full_table():
    columns_of_verbs, current = [], []
    for v in VERBS:
        if v.name in A3_BREAKS:
            columns_of_verbs.append(current)
            current = []
        current.append(v)
    columns_of_verbs.append(current)
    cells = "".join(
        '<table:table-cell table:style-name="Verbs">' +
        "".join(verb_block(v) for v in column) + "</table:table-cell>"
        for column in columns_of_verbs)
    return ('<table:table table:name="Full" table:style-name="TableA3">' +
            columns("ColA3_", A3_COLS_MM) +
            f"<table:table-row>{cells}</table:table-row></table:table>")


def notes_table(name, groups, para, widths):
    """The notes in columns of a readable line length under a table."""
    cells = "".join(cell("\n".join(group), para, "Note") for group in groups)
    return (f'<table:table table:name="{name}" table:style-name="{name}">' +
            columns(f"Col{name}_", widths) +
            f"<table:table-row>{cells}</table:table-row></table:table>")


ABBREVIATION = re.compile(r"(?<![\w.])([а-яёА-ЯЁ][а-яё]*\.)(?=[:,;)]|[ \u00a0]+[а-яёa-z(])")


def legend(xml, affirmative=False):
    """What the marks and short words on a page stand for.

    The abbreviations are those that occur in the page's text, and one
    missing from the list stops the build: a reader on the far side of the
    page has nothing else to go by. affirmative: the page marks its
    affirmative examples with "+". Returns the abbreviations, and the short
    forms with the signs, as two texts: a narrow page sets them apart.
    """
    text = re.sub(r"<[^>]+>", "\n", xml)
    used = {a.lower() for a in ABBREVIATION.findall(text)}
    unknown = used - ABBREVIATIONS.keys()
    if unknown:
        sys.exit(f"build.py: unexplained abbreviations: {sorted(unknown)}")
    entries = [HEADINGS.get(a, (a, meaning))
               for a, meaning in ABBREVIATIONS.items() if a in used]
    tenses = TENSES[0].split("/")
    if all(t in used for t in tenses):
        entries = [TENSES] + [e for e in entries if e[0] not in tenses]
    abbreviations = "*Сокращения:* " + "; ".join(
        f"{a} — {m}" for a, m in entries) + "."
    # A sign and its meaning are one entry: "+ —" at a line's end means nothing.
    signs = " ".join(p for p in [
        contractions(text),
        ("+\u00a0—\u00a0утверждение, " if affirmative else "") +
        "−\u00a0—\u00a0отрицание, ?\u00a0—\u00a0вопрос."] if p)
    return abbreviations, signs


def rule_above(style):
    """The rule that sets a verb apart from the one above it.

    Word keeps the space between a paragraph and its border in whole
    points, so the padding is given in points too.
    """
    return style.replace("<style:paragraph-properties ",
                         '<style:paragraph-properties fo:border-top="1.5pt solid'
                         ' #000000" fo:padding-top="1pt" ')


def hanging(style):
    """A meaning's later lines stand in from its bullet."""
    return style.replace("<style:paragraph-properties ",
                         '<style:paragraph-properties fo:margin-left="2mm"'
                         ' fo:text-indent="-2mm" ')


def indented(style):
    """Examples stand in from their meaning, so that a photocopy that loses
    the italics still tells them apart."""
    return style.replace("<style:paragraph-properties ",
                         '<style:paragraph-properties fo:margin-left="4mm" ')


def styles():
    return [
        table_style("TableA4", A4_COLS_MM),
        table_style("TableA3", A3_COLS_MM),
        table_style("NotesA4", A4_NOTE_COLS_MM),
        table_style("NotesA3", A3_NOTE_COLS_MM),
        column_styles("ColA4_", A4_COLS_MM),
        column_styles("ColA3_", A3_COLS_MM),
        column_styles("ColNotesA4_", A4_NOTE_COLS_MM),
        column_styles("ColNotesA3_", A3_NOTE_COLS_MM),
        cell_style("Cell", "0.1mm", padding_bottom="0.35mm"),
        cell_style("Block", "0.1mm", padding_bottom="0.35mm", border_top="1.5pt"),
        cell_style("Head", "0.4mm", shade="#d0d0d0", padding_bottom="0.5mm"),
        cell_style("Note", "0.6mm"),
        cell_style("Verbs", "0mm", padding_bottom="0.6mm"),
        paragraph_style("TitleA4", 11, bold=True, master="PageA4",
                        space_after="1mm"),
        paragraph_style("TitleA3", 12, bold=True, master="PageA3",
                        space_after="1mm"),
        paragraph_style("A4", A4_PT, line_height=A4_LEADING),
        paragraph_style("VerbA4", A4_PT + 1, bold=True),
        paragraph_style("HeadA4", A4_PT, bold=True, align="center"),
        paragraph_style("NoteA4", A4_PT, line_height=A4_LEADING),
        paragraph_style("A3", A3_PT, line_height=A3_LEADING),
        rule_above(paragraph_style("VerbA3", A3_PT, line_height=A3_LEADING,
                                   space_before="0.6mm")),
        hanging(paragraph_style("MeaningA3", A3_PT, line_height=A3_LEADING,
                                space_before="0.1mm")),
        indented(paragraph_style("ExampleA3", A3_PT, line_height=A3_LEADING)),
        '<style:style style:name="Name" style:family="text">'
        f'<style:text-properties fo:font-size="{A3_PT + 1.5}pt"'
        ' fo:font-weight="bold"/></style:style>',
        paragraph_style("End", 1),
        paragraph_style("NoteA3", A3_PT, space_after="0.4mm", line_height=A3_LEADING),
    ]


def build():
    table = compact_table()
    a4 = table + notes_table(
        "NotesA4", [A4_NOTES, [" ".join(legend(table + "".join(A4_NOTES),
                                               True) + (A4_TRANSLATIONS,))]],
        "NoteA4", A4_NOTE_COLS_MM)
    table = full_table()
    a3_notes = [list(g) for g in A3_NOTES]
    for column, part in zip(A3_LEGEND_COLUMNS, legend(
            table + "".join(n for g in A3_NOTES for n in g))):
        a3_notes[column].append(part)
    # A document always ends in a paragraph; after a table, Writer would add
    # one at body size, and a full page would spill it onto a third page.
    a3 = (table + notes_table("NotesA3", a3_notes, "NoteA3", A3_NOTE_COLS_MM) +
          paragraph("End", ""))
    body = (paragraph("TitleA4", A4_TITLE, markup=False) + a4 +
            paragraph("TitleA3", A3_TITLE, markup=False) + a3)
    return document(DOCUMENT_TITLE, ["A4", "A3"], styles(), body,
                    unlimited_hyphen_ladder=True)


if __name__ == "__main__":
    main(build)
