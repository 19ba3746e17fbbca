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
from notes import (ABBREVIATIONS, CERTAINTY, INFINITIVES,  # noqa: E402
                   TENSES, TO_RULE, mistakes)
from verbs import VERBS  # noqa: E402

# The document's own title; print jobs are named after it.
DOCUMENT_TITLE = "Модальные глаголы английского языка"
A4_TITLE = ("Модальные глаголы английского языка — краткая таблица (A4)"
            " · English Modal Verbs: Quick Reference")
A3_TITLE = ("Модальные глаголы английского языка — полная таблица (A3)"
            " · English Modal Verbs: Full Table")

A4_HEAD = [
    "Глагол\nVerb",
    "Основные значения\nMeanings",
    "Формы\nForms",
    "Отрицание; вопрос\nNegative; Question",
]
A3_HEAD = [  # one line each: the page has no line to spare
    "Глагол",
    "Формы; отрицание; вопрос · Forms",
    "Перфектный инфинитив · Perfect infinitive",
    "Значение, пояснение; пример — перевод · Meaning; Example — Translation",
]

A4_NOTES = [CERTAINTY, mistakes(brief=True)]
# Prohibition vs no necessity is spelt out in the must and have to rows here.
A3_NOTES = [[INFINITIVES], [CERTAINTY, TO_RULE], [mistakes()]]
A3_LEGEND_COLUMN = 2  # under the shortest note

A4_COLS_MM = [18, 97, 88, 74]       # 277 mm = A4 landscape - margins
A3_COLS_MM = [16, 84, 84, 216]      # 400 mm = A3 landscape - margins
A3_NOTE_COLS_MM = [125, 115, 160]

# Body sizes: a handout is read at arm's length and often photocopied.
A4_PT = 9
A3_PT = 8

# ------------------------------------------------------------ the facts


def example(pair):
    en, ru = pair
    return f"_{en}_ — {ru}"


def forms(verb):
    return [f"{slot}: {text}" for slot, text in verb.forms]


def perfect_text(p):
    return f"*{p.form}* — {p.sense}:\n{example(p.example)}"


def brief_meanings(verb):
    """The A4 summary: the labels of the chief meanings, then the perfect forms."""
    parts = [m.label for m in verb.meanings if m.brief]
    parts += [f"{p.form} — {p.sense}" for p in verb.perfects if p.brief]
    return "; ".join(p[0].lower() + p[1:] for p in parts)


def sentence(text):
    """Closes a label with a full stop unless it already ends a sentence."""
    return text if text.rstrip("*_").endswith((".", "?", "!")) else text + "."


def meaning_text(m):
    return f"*{m.label}*" + (f": {m.detail}" if m.detail else "")


# --------------------------------------------------------------- layout


def compact_table():
    rows = [header_row(A4_HEAD, "HeadA4", "Head")]
    for v in VERBS:
        rows.append("<table:table-row>" +
                    cell(f"*{v.name}*", "VerbA4", "Block") +
                    cell(brief_meanings(v), "A4", "Block") +
                    cell("; ".join(forms(v)), "A4", "Block") +
                    cell(f"− {v.negative}\n? {v.question}", "A4", "Block") +
                    "</table:table-row>")
    return ('<table:table table:name="Compact" table:style-name="TableA4">' +
            columns("ColA4_", A4_COLS_MM) + "".join(rows) + "</table:table>")


def full_table():
    rows = [header_row(A3_HEAD, "HeadA3", "Head")]
    for v in VERBS:
        n = len(v.meanings)
        perfects = "\n".join(perfect_text(p) for p in v.perfects) or "—"
        for i, m in enumerate(v.meanings):
            # The first row of a verb carries the heavy rule that sets the
            # verb apart from the one above.
            style = "Block" if i == 0 else "Cell"
            row = "<table:table-row>"
            if i == 0:
                row += cell(f"*{v.name}*", "VerbA3", style, rows=n)
                row += cell("; ".join(forms(v)) +
                            f"\n− {v.negative}   ? {v.question}",
                            "A3", style, rows=n)
                row += cell(perfects, "A3", style, rows=n)
            else:
                row += covered() * 3
            row += cell(sentence(meaning_text(m)) + " " + example(m.example),
                        "A3", style)
            rows.append(row + "</table:table-row>")
    return ('<table:table table:name="Full" table:style-name="TableA3">' +
            columns("ColA3_", A3_COLS_MM) + "".join(rows) + "</table:table>")


def notes_table(legend):
    """The notes in columns of a readable line length under the A3 table."""
    groups = [list(g) for g in A3_NOTES]
    groups[A3_LEGEND_COLUMN].append(legend)
    cells = "".join(cell("\n".join(group), "NoteA3", "Note") for group in groups)
    return ('<table:table table:name="Notes" table:style-name="NotesA3">' +
            columns("ColN_", A3_NOTE_COLS_MM) +
            f"<table:table-row>{cells}</table:table-row></table:table>")


ABBREVIATION = re.compile(r"(?<![\w.])([а-яё]+\.)(?=[:,;)]| +[а-яёa-z(])")


def abbreviations(xml):
    """The legend for the abbreviations that occur in a page's text.

    An abbreviation missing from the list stops the build: a reader on the
    far side of the page has nothing else to go by.
    """
    text = re.sub(r"<[^>]+>", "\n", xml)
    used = set(ABBREVIATION.findall(text))
    unknown = used - ABBREVIATIONS.keys()
    if unknown:
        sys.exit(f"build.py: unexplained abbreviations: {sorted(unknown)}")
    entries = [(a, meaning) for a, meaning in ABBREVIATIONS.items() if a in used]
    tenses = TENSES[0].split("/")
    if all(t in used for t in tenses):
        entries = [TENSES] + [e for e in entries if e[0] not in tenses]
    return "*Сокращения:* " + "; ".join(f"{a} — {m}" for a, m in entries) + "."


def tight(style):
    """Closer line spacing: the type keeps its size, only the leading shrinks.

    Without it neither table fits its page at the minimum body sizes.
    """
    return style.replace("<style:paragraph-properties ",
                         '<style:paragraph-properties fo:line-height="92%" ')


def strike(xml):
    return re.sub(r"~(.+?)~", r'<text:span text:style-name="Wrong">\1</text:span>', xml)


def styles():
    return [
        table_style("TableA4", A4_COLS_MM),
        table_style("TableA3", A3_COLS_MM),
        table_style("NotesA3", A3_NOTE_COLS_MM),
        column_styles("ColA4_", A4_COLS_MM),
        column_styles("ColA3_", A3_COLS_MM),
        column_styles("ColN_", A3_NOTE_COLS_MM),
        cell_style("Cell", "0.1mm", padding_bottom="0.35mm"),
        cell_style("Block", "0.1mm", padding_bottom="0.35mm", border_top="1.5pt"),
        cell_style("Head", "0.4mm", shade="#d0d0d0", padding_bottom="0.5mm"),
        cell_style("Note", "0.6mm"),
        paragraph_style("TitleA4", 11, bold=True, master="PageA4",
                        space_after="1mm"),
        paragraph_style("TitleA3", 12, bold=True, master="PageA3",
                        space_after="1mm"),
        tight(paragraph_style("A4", A4_PT)),
        paragraph_style("VerbA4", A4_PT + 1, bold=True),
        paragraph_style("HeadA4", A4_PT, bold=True, align="center"),
        tight(paragraph_style("NoteA4", A4_PT, space_before="1mm")),
        tight(paragraph_style("A3", A3_PT)),
        paragraph_style("VerbA3", A3_PT + 1.5, bold=True),
        paragraph_style("HeadA3", A3_PT, bold=True, align="center"),
        paragraph_style("End", 1),
        tight(paragraph_style("NoteA3", A3_PT, space_after="0.4mm")),
        '<style:style style:name="Wrong" style:family="text">'
        '<style:text-properties style:text-line-through-style="solid"'
        ' style:text-line-through-type="single" fo:language="en"'
        ' fo:country="GB"/></style:style>',
    ]


def build():
    a4 = (compact_table() +
          "".join(paragraph("NoteA4", n) for n in A4_NOTES))
    a4 += paragraph("NoteA4", abbreviations(a4))
    table = full_table()
    legend = abbreviations(table + "".join(n for g in A3_NOTES for n in g))
    # A document always ends in a paragraph; after a table, Writer would add
    # one at body size, and a full page would spill it onto a third page.
    a3 = table + notes_table(legend) + paragraph("End", "")
    body = (paragraph("TitleA4", A4_TITLE, markup=False) + strike(a4) +
            paragraph("TitleA3", A3_TITLE, markup=False) + strike(a3))
    return document(DOCUMENT_TITLE, ["A4", "A3"], styles(), body, unlimited_hyphen_ladder=True)


if __name__ == "__main__":
    main(build)
