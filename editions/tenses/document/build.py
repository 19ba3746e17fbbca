#!/usr/bin/env python3
"""Writes the tenses document as a Flat ODT: one A3 landscape page.

All wording lives in the data below; the code only lays it out.
Cell text markup: *bold*, _italic_; a newline starts a new paragraph.
Usage: build.py OUTPUT.fodt
"""
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "document"))
from fodt import (cell, cell_style, columns, column_styles,  # noqa: E402
                  document, header_row, main, paragraph, paragraph_style,
                  table_style)

# ---------------------------------------------------------------- content

TITLE = ("Времена английского глагола в действительном и страдательном"
         " залогах (A3) · English Tenses: Active and Passive Voice")

HEAD = [
    "Время\nTense",
    "Действительный залог: формула, + − ?, перевод\nActive Voice (write)",
    "Страдательный залог: формула, + − ?, перевод\nPassive Voice (be written)",
    "Маркеры времени\nTime markers",
    "Употребление\nUse",
]


class NotUsed:
    """A passive form that English does not use, and what replaces it."""

    def __init__(self, formula, example, translation):
        self.formula = formula
        self.example = (example, translation)


# Group heading, then its tenses.  A tense is: English name, Russian name,
# active formula and (+, −, ?) examples as (English, Russian) pairs, then
# the same for the passive, or NotUsed in place of the passive formula;
# time markers; use.
GROUPS = [
    ("PRESENT · НАСТОЯЩЕЕ ВРЕМЯ", [
        ("Present Simple (Indefinite)", "Настоящее простое",
         "V / V-s (he, she, it); do/does not + V; Do/Does … + V?",
         [("He writes letters every week.", "Он пишет письма каждую неделю."),
          ("He doesn't write letters.", "Он не пишет писем."),
          ("Does he write letters?", "Он пишет письма?")],
         "am/is/are + V3",
         [("Letters are written every week.",
           "Письма пишутся каждую неделю."),
          ("Letters aren't written by hand.", "Письма не пишутся от руки."),
          ("Are letters written every week?",
           "Письма пишутся каждую неделю?")],
         "always, usually, often, sometimes, never, every day",
         "Регулярное, повторяющееся действие; факт, общеизвестная истина;"
         " расписание."),
        ("Present Continuous (Progressive)", "Настоящее длительное",
         "am/is/are + V-ing",
         [("He is writing a letter now.", "Он сейчас пишет письмо."),
          ("He isn't writing a letter now.", "Он сейчас не пишет письмо."),
          ("Is he writing a letter now?", "Он сейчас пишет письмо?")],
         "am/is/are being + V3",
         [("The letter is being written now.", "Письмо сейчас пишется."),
          ("The letter isn't being written now.",
           "Письмо сейчас не пишется."),
          ("Is the letter being written now?", "Письмо сейчас пишется?")],
         "now, at the moment, at present, currently, Look!, Listen!",
         "Действие в момент речи; временная ситуация; запланированное"
         " действие в ближайшем будущем."),
        ("Present Perfect", "Настоящее совершённое",
         "have/has + V3",
         [("He has already written the letter.", "Он уже написал письмо."),
          ("He hasn't written the letter yet.", "Он ещё не написал письмо."),
          ("Has he written the letter yet?", "Он уже написал письмо?")],
         "have/has been + V3",
         [("The letter has already been written.", "Письмо уже написано."),
          ("The letter hasn't been written yet.", "Письмо ещё не написано."),
          ("Has the letter been written yet?", "Письмо уже написано?")],
         "already, just, yet, ever, never, recently, so far, today,"
         " this week, since, for",
         "Действие завершилось к настоящему моменту, важен результат;"
         " период времени ещё не закончился."),
        ("Present Perfect Continuous", "Настоящее совершённое длительное",
         "have/has been + V-ing",
         [("He has been writing for an hour.", "Он пишет уже час."),
          ("He hasn't been writing for long.", "Он пишет недолго."),
          ("How long has he been writing?", "Как долго он пишет?")],
         NotUsed("have/has been + V3 (Present Perfect Passive)",
                 "The letter has been written.", "Письмо написано."),
         "for an hour, since morning, how long, all day, lately",
         "Действие началось в прошлом и продолжается до сих пор (или только"
         " что закончилось); важна длительность."),
    ]),
    ("PAST · ПРОШЕДШЕЕ ВРЕМЯ", [
        ("Past Simple (Indefinite)", "Прошедшее простое",
         "V2 (V-ed); did not + V; Did … + V?",
         [("He wrote a letter yesterday.", "Вчера он написал письмо."),
          ("He didn't write a letter yesterday.",
           "Вчера он не написал письма."),
          ("Did he write a letter yesterday?", "Он написал письмо вчера?")],
         "was/were + V3",
         [("The letter was written yesterday.",
           "Письмо было написано вчера."),
          ("The letter wasn't written yesterday.",
           "Письмо не было написано вчера."),
          ("Was the letter written yesterday?",
           "Письмо было написано вчера?")],
         "yesterday, last week, two days ago, in 2010, then, when",
         "Законченное действие или ряд действий в прошлом; время"
         " действия известно или указано."),
        ("Past Continuous (Progressive)", "Прошедшее длительное",
         "was/were + V-ing",
         [("He was writing a letter at five.", "В пять он писал письмо."),
          ("He wasn't writing a letter at five.",
           "В пять он не писал письмо."),
          ("Was he writing a letter at five?", "Он писал письмо в пять?")],
         "was/were being + V3",
         [("The letter was being written at five.",
           "В пять письмо писалось."),
          ("The letter wasn't being written at five.",
           "В пять письмо не писалось."),
          ("Was the letter being written at five?",
           "Письмо писалось в пять?")],
         "at five o'clock yesterday, when he came, while,"
         " all day yesterday",
         "Процесс в определённый момент прошлого; фон для другого"
         " действия в прошлом."),
        ("Past Perfect", "Прошедшее совершённое",
         "had + V3",
         [("He had written the letter by five.",
           "Он написал письмо к пяти часам."),
          ("He hadn't written the letter by five.",
           "Он не написал письмо к пяти часам."),
          ("Had he written the letter by five?",
           "Он написал письмо к пяти часам?")],
         "had been + V3",
         [("The letter had been written by five.",
           "Письмо было написано к пяти часам."),
          ("The letter hadn't been written by five.",
           "Письмо не было написано к пяти часам."),
          ("Had the letter been written by five?",
           "Письмо было написано к пяти часам?")],
         "by five o'clock, by then, before, after, already,"
         " when (he came)",
         "Действие завершилось до определённого момента или до другого"
         " действия в прошлом («предпрошедшее»)."),
        ("Past Perfect Continuous", "Прошедшее совершённое длительное",
         "had been + V-ing",
         [("He had been writing for an hour when she came.",
           "Он писал уже час, когда она пришла."),
          ("He hadn't been writing for long when she came.",
           "Он писал недолго, когда она пришла."),
          ("How long had he been writing when she came?",
           "Как долго он писал, когда она пришла?")],
         NotUsed("had been + V3 (Past Perfect Passive)",
                 "The letter had been written by then.",
                 "Письмо было написано к тому времени."),
         "for an hour, since, how long, before, when (she came)",
         "Длительное действие, которое продолжалось до определённого"
         " момента в прошлом."),
    ]),
    ("FUTURE · БУДУЩЕЕ ВРЕМЯ", [
        ("Future Simple (Indefinite)", "Будущее простое",
         "will + V",
         [("He will write the letter tomorrow.",
           "Он напишет письмо завтра."),
          ("He won't write the letter tomorrow.",
           "Он не напишет письмо завтра."),
          ("Will he write the letter tomorrow?",
           "Он напишет письмо завтра?")],
         "will be + V3",
         [("The letter will be written tomorrow.",
           "Письмо будет написано завтра."),
          ("The letter won't be written tomorrow.",
           "Письмо не будет написано завтра."),
          ("Will the letter be written tomorrow?",
           "Письмо будет написано завтра?")],
         "tomorrow, next week, soon, in a year, I think, probably",
         "Действие в будущем; решение в момент речи; предсказание,"
         " обещание."),
        ("Future Continuous (Progressive)", "Будущее длительное",
         "will be + V-ing",
         [("He will be writing the letter at five tomorrow.",
           "Завтра в пять он будет писать письмо."),
          ("He won't be writing the letter at five tomorrow.",
           "Завтра в пять он не будет писать письмо."),
          ("Will he be writing the letter at five tomorrow?",
           "Он будет писать письмо завтра в пять?")],
         NotUsed("will be + V3 (Future Simple Passive)",
                 "The letter will be written tomorrow.",
                 "Письмо будет написано завтра."),
         "at five tomorrow, this time tomorrow, all day tomorrow",
         "Процесс, который будет происходить в определённый момент"
         " в будущем."),
        ("Future Perfect", "Будущее совершённое",
         "will have + V3",
         [("He will have written the letter by five.",
           "Он напишет письмо к пяти часам."),
          ("He won't have written the letter by five.",
           "Он не напишет письмо к пяти часам."),
          ("Will he have written the letter by five?",
           "Он напишет письмо к пяти часам?")],
         "will have been + V3",
         [("The letter will have been written by five.",
           "Письмо будет написано к пяти часам."),
          ("The letter won't have been written by five.",
           "Письмо не будет написано к пяти часам."),
          ("Will the letter have been written by five?",
           "Письмо будет написано к пяти часам?")],
         "by five o'clock tomorrow, by then, by the end of the year",
         "Действие завершится до определённого момента в будущем."),
        ("Future Perfect Continuous", "Будущее совершённое длительное",
         "will have been + V-ing",
         [("By five he will have been writing for an hour.",
           "К пяти часам он будет писать уже час."),
          ("By five he won't have been writing for long.",
           "К пяти часам он будет писать ещё недолго."),
          ("Will he have been writing for an hour by five?",
           "К пяти часам он будет писать уже час?")],
         NotUsed("will have been + V3 (Future Perfect Passive)",
                 "The letter will have been written by five.",
                 "Письмо будет написано к пяти часам."),
         "by five … for an hour, by the time, by then … for",
         "Длительное действие, которое будет продолжаться до"
         " определённого момента в будущем."),
    ]),
    ("FUTURE IN THE PAST · БУДУЩЕЕ В ПРОШЕДШЕМ"
     " (после глагола в прошедшем времени: said, thought, knew, hoped…)", [
        ("Future in the Past Simple", "Будущее простое в прошедшем",
         "would + V",
         [("He said he would write the letter.",
           "Он сказал, что напишет письмо."),
          ("He said he wouldn't write the letter.",
           "Он сказал, что не напишет письмо."),
          ("I asked if he would write the letter.",
           "Я спросил, напишет ли он письмо.")],
         "would be + V3",
         [("He said the letter would be written.",
           "Он сказал, что письмо будет написано."),
          ("He said the letter wouldn't be written.",
           "Он сказал, что письмо не будет написано."),
          ("I asked if the letter would be written.",
           "Я спросил, будет ли письмо написано.")],
         "the next day, the following week, soon, later",
         "Будущее действие с точки зрения прошлого (в косвенной речи,"
         " в придаточном предложении)."),
        ("Future in the Past Continuous",
         "Будущее длительное в прошедшем",
         "would be + V-ing",
         [("He said he would be writing at five.",
           "Он сказал, что в пять будет писать."),
          ("He said he wouldn't be writing at five.",
           "Он сказал, что в пять не будет писать."),
          ("I asked if he would be writing at five.",
           "Я спросил, будет ли он писать в пять.")],
         NotUsed("would be + V3 (Future in the Past Simple Passive)",
                 "He said the letter would be written.",
                 "Он сказал, что письмо будет написано."),
         "at five the next day, at that time the next day",
         "Процесс в определённый момент будущего с точки зрения"
         " прошлого."),
        ("Future in the Past Perfect", "Будущее совершённое в прошедшем",
         "would have + V3",
         [("He said he would have written the letter by five.",
           "Он сказал, что напишет письмо к пяти."),
          ("He said he wouldn't have written the letter by five.",
           "Он сказал, что не напишет письмо к пяти."),
          ("I asked if he would have written the letter by five.",
           "Я спросил, напишет ли он письмо к пяти.")],
         "would have been + V3",
         [("He said the letter would have been written by five.",
           "Он сказал, что письмо будет написано к пяти."),
          ("He said the letter wouldn't have been written by five.",
           "Он сказал, что письмо не будет написано к пяти."),
          ("I asked if the letter would have been written by five.",
           "Я спросил, будет ли письмо написано к пяти.")],
         "by five the next day, by then, by the end of the week",
         "Действие, которое завершится к определённому моменту будущего"
         " с точки зрения прошлого."),
        ("Future in the Past Perfect Continuous",
         "Будущее совершённое длительное в прошедшем",
         "would have been + V-ing",
         [("He said by five he would have been writing for an hour.",
           "Он сказал, что к пяти будет писать уже час."),
          ("He said by five he wouldn't have been writing for long.",
           "Он сказал, что к пяти будет писать ещё недолго."),
          ("I asked if by five he would have been writing for an hour.",
           "Я спросил, будет ли он к пяти писать уже час.")],
         NotUsed("would have been + V3 (Future in the Past Perfect Passive)",
                 "He said the letter would have been written by five.",
                 "Он сказал, что письмо будет написано к пяти."),
         "by five … for an hour, by the time … for",
         "Длительное действие, которое будет продолжаться до"
         " определённого момента будущего с точки зрения прошлого."),
    ]),
]

LEGEND = [
    "*Обозначения:* V — инфинитив без to (write); V-s — 3-е лицо ед. ч."
    " (writes); V2 — прошедшее время (wrote); V3 — причастие прошедшего"
    " времени (written); V-ing — причастие настоящего времени (writing);"
    " + утверждение, − отрицание, ? вопрос.",
    "*Страдательный залог:* be в нужном времени + V3; исполнитель"
    " действия вводится предлогом by: _The letter was written by Tom._"
    " — Письмо было написано Томом. Формы, отмеченные «— не"
    " употребляется», заменяются указанной формой или действительным"
    " залогом.",
]

# ----------------------------------------------------------------- layout

COLS_MM = [38, 138, 130, 36, 58]   # 400 mm = A3 landscape - margins


def voice(formula, examples=None):
    if isinstance(formula, NotUsed):
        en, ru = formula.example
        return ("*— не употребляется*\n"
                f"Вместо него: {formula.formula}\n_{en}_ — {ru}")
    signs = ("+", "−", "?")
    lines = [f"*{formula}*"]
    lines += [f"{s} _{en}_ — {ru}" for s, (en, ru) in zip(signs, examples)]
    return "\n".join(lines)


def table():
    rows = [header_row(HEAD, "Head", "HeadCell")]
    for group, tenses in GROUPS:
        rows.append("<table:table-row>" +
                    cell(group, "Group", "GroupCell", cols=len(HEAD)) +
                    "</table:table-row>")
        for en, ru, a_formula, active, *passive, markers, use in tenses:
            rows.append("<table:table-row>" +
                        cell(f"*{en}*\n{ru}", "Body") +
                        cell(voice(a_formula, active), "Body") +
                        cell(voice(*passive), "Body") +
                        cell(f"_{markers}_", "Body") +
                        cell(use, "Body") +
                        "</table:table-row>")
    return ('<table:table table:name="Tenses" table:style-name="Table">' +
            columns("Col", COLS_MM) + "".join(rows) + "</table:table>")


def styles():
    return [
        table_style("Table", COLS_MM),
        column_styles("Col", COLS_MM),
        cell_style("Cell", "0.25mm"),
        cell_style("HeadCell", "0.4mm", "#e0e0e0", "middle"),
        cell_style("GroupCell", "0.3mm", "#f0f0f0"),
        paragraph_style("Title", 13, bold=True, master="PageA3",
                        space_after="1mm"),
        paragraph_style("Head", 8, bold=True, align="center"),
        paragraph_style("Group", 9, bold=True),
        paragraph_style("Body", 8),
        paragraph_style("Legend", 8, space_before="1mm"),
    ]


def build():
    body = (paragraph("Title", TITLE, markup=False) + table() +
            "".join(paragraph("Legend", n) for n in LEGEND))
    return document(["A3"], styles(), body)


if __name__ == "__main__":
    main(build)
