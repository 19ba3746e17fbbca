#!/usr/bin/env python3
"""Spell-checks the wording of the editions' teaching documents.

Each edition's document source is run to a temporary Flat ODT and every
paragraph of that is checked, so the check holds however an edition keeps
its data. Words go to hunspell with the Russian and US English dictionaries;
a word they lack that is nonetheless right (notation such as V-ing) belongs
in editions/document/spelling-words.txt, one a line, in code point order
(LC_ALL=C sort).

Usage: spelling.py [EDITION...]    (default: every edition with a source)
Exit status: 0 all words known, 1 unknown words or a bad word list, 2 the
check could not run.
"""
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
WORD_LIST = ROOT / "editions" / "document" / "spelling-words.txt"
DICTIONARIES = "en_US,ru_RU"

TEXT_NS = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
PARAGRAPHS = {f"{{{TEXT_NS}}}p", f"{{{TEXT_NS}}}h"}
# Elements that stand for white space inside a paragraph.
SPACES = {f"{{{TEXT_NS}}}{name}" for name in ("s", "tab", "line-break")}

# Letters and digits, joined by inner apostrophes or hyphens: "won't",
# "V-ing" and "3-е" are one word each.
WORD = re.compile(r"[^\W_]+(?:['’-][^\W_]+)*")


def fail(message):
    print(f"spelling: {message}", file=sys.stderr)
    sys.exit(2)


def editions(names):
    found = sorted(p.parents[1].name
                   for p in ROOT.glob("editions/*/document/build.py"))
    for name in names:
        if name not in found:
            fail(f"no document source for edition {name!r}")
    return names or found


def paragraphs(fodt):
    """The plain text of every paragraph, markup stripped."""
    def text(element):
        parts = [element.text or ""]
        for child in element:
            parts.append(" " if child.tag in SPACES else text(child))
            parts.append(child.tail or "")
        return "".join(parts)
    # The pages set typographic apostrophes; the word list and the
    # dictionaries' own words are written with the straight one.
    return [text(e).replace("\u2019", "'") for e in ET.parse(fodt).getroot().iter()
            if e.tag in PARAGRAPHS]


def document_paragraphs(edition, work):
    fodt = Path(work) / f"{edition}.fodt"
    source = ROOT / "editions" / edition / "document" / "build.py"
    run = subprocess.run([sys.executable, str(source), str(fodt)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"the {edition} document source failed:\n{run.stderr}")
    return paragraphs(fodt)


def read_word_list():
    lines = WORD_LIST.read_text(encoding="utf-8").splitlines()
    problems = []
    if lines != sorted(set(lines)):
        problems.append(f"{WORD_LIST.name} is not sorted (LC_ALL=C sort -u)")
    if any(not WORD.fullmatch(w) for w in lines):
        problems.append(f"{WORD_LIST.name} holds a line that is not one word")
    return set(lines), problems


def listed(word, known):
    # As the dictionaries do: a listed word may also start a sentence or
    # stand in capitals.
    return (word in known or word.lower() in known and
            word in (word.capitalize(), word.upper()))


def unknown_to_hunspell(words):
    """The words that the dictionaries reject, in the order given."""
    if not words:
        return []
    # One word a line, each behind "^" so that none is read as a command;
    # hunspell answers every line with one result per part and a blank line.
    query = "".join(f"^{w}\n" for w in words)
    run = subprocess.run(["hunspell", "-a", "-i", "UTF-8", "-d", DICTIONARIES],
                         input=query, capture_output=True, text=True)
    if run.returncode != 0 or not run.stdout.startswith("@(#)"):
        fail(f"hunspell with {DICTIONARIES} could not run:"
             f" {run.stderr.strip()}")
    # After the banner, each word's answer ends at an empty line, and a
    # word may get several result lines (one for each part it checks) or,
    # with nothing in it to check, none; counting the empty lines keeps the
    # answers in step with the words.
    answers, current = [], []
    for line in run.stdout.splitlines()[1:]:
        if line:
            current.append(line)
        else:
            answers.append(current)
            current = []
    if len(answers) != len(words):
        fail(f"hunspell answered {len(answers)} of {len(words)} words")
    return [w for w, answer in zip(words, answers)
            if any(line[0] in "&#" for line in answer)]


def main(argv):
    known, problems = read_word_list()
    names = editions(argv)
    used = set()
    first_seen = {}  # word -> (edition, paragraph)
    with tempfile.TemporaryDirectory(prefix="moravel-spelling.") as work:
        for edition in names:
            for para in document_paragraphs(edition, work):
                for word in WORD.findall(para):
                    if word.isdigit():
                        continue
                    if listed(word, known):
                        used.add(word if word in known else word.lower())
                    else:
                        first_seen.setdefault(word, (edition, para))
    for word in unknown_to_hunspell(list(first_seen)):
        edition, para = first_seen[word]
        problems.append(f"{edition}: unknown word {word!r} in: {para}")
    if not argv:
        for word in sorted(known - used):
            problems.append(f"{WORD_LIST.name}: {word!r} is not used in any"
                            " document; remove it")
    for problem in problems:
        print(problem)
    if problems:
        print(f"Fix the spelling, or add a genuine word to {WORD_LIST}.")
        return 1
    print(f"spelling: {', '.join(names)}: every word known")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
