#!/usr/bin/env python3
"""Writes the tenses document as a Flat ODT: one A3 landscape page.

All wording lives in the data below; the code only lays it out.
Cell text markup: *bold*, _italic_; a newline starts a new paragraph.
Usage: build.py OUTPUT.fodt
"""
import sys
from collections import namedtuple
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "document"))
from fodt import (cell, cell_style, columns, column_styles,  # noqa: E402
                  document, header_row, main, paragraph, paragraph_style,
                  table_style)

# ---------------------------------------------------------------- content

# The document's own title; print jobs are named after it.
DOCUMENT_TITLE = "Времена английского глагола в двух залогах"
TITLE = ("Времена английского глагола в двух залогах"
         " · English Tenses: Active and Passive Voice")

HEAD = [
    "Время\nTense",
    "Действительный залог: формула, + − ?, перевод\nActive Voice (write)",
    "Страдательный залог: формула, + − ?, перевод\nPassive Voice (be written)",
    "Маркеры времени\nTime markers",
    "Употребление\nUse",
]

# A voice of a tense: its formula for +, − and ?, then an example of each
# as an (English, Russian) pair.
Voice = namedtuple("Voice", "forms examples")

# A passive that English avoids. Learners meet the form and need to know
# what to say instead, so the form is shown with the replacements that keep
# the meaning, each as (lead-in, English, Russian).
Rare = namedtuple("Rare", "formula form status replacements")

Tense = namedtuple("Tense", "en ru active passive markers use")

SELDOM = "практически не употребляется"
NEVER = "не употребляется"

# Present, past, future, future in the past: the table sets each group
# apart with a heavier rule.
GROUPS = [
    [
        Tense("Present Simple",
              "Настоящее простое",
              Voice(("V / V-s, V-es (he, she, it)", "do/does not + V",
                     "Do/Does … + V?"),
                    [("He writes letters every week.",
                      "Он пишет письма каждую неделю."),
                     ("He doesn't write letters.", "Он не пишет писем."),
                     ("Does he write letters?", "Он пишет письма?")]),
              Voice(("am/is/are + V3", "am/is/are not + V3",
                     "Am/Is/Are … + V3?"),
                    [("Letters are written every week.",
                      "Письма пишутся каждую неделю."),
                     ("Letters aren't written here.",
                      "Здесь писем не пишут."),
                     ("Are letters written every week?",
                      "Письма пишутся каждую неделю?")]),
              "always, usually, often, sometimes, never, every day",
              "Регулярное, повторяющееся действие; факт, общеизвестная"
              " истина; расписание."),
        Tense("Present Continuous",
              "Настоящее длительное",
              Voice(("am/is/are + V-ing", "am/is/are not + V-ing",
                     "Am/Is/Are … + V-ing?"),
                    [("He is writing a letter now.",
                      "Он сейчас пишет письмо."),
                     ("He isn't writing a letter now.",
                      "Он сейчас не пишет письмо."),
                     ("Is he writing a letter now?",
                      "Он сейчас пишет письмо?")]),
              Voice(("am/is/are being + V3", "am/is/are not being + V3",
                     "Am/Is/Are … being + V3?"),
                    [("The letter is being written now.",
                      "Письмо сейчас пишется."),
                     ("The letter isn't being written now.",
                      "Письмо сейчас не пишется."),
                     ("Is the letter being written now?",
                      "Письмо сейчас пишется?")]),
              "now, at the moment, at present, currently, Look! Listen!",
              "Действие в момент речи; временная ситуация; заранее"
              " договорённое действие в будущем (_I'm meeting him"
              " tomorrow_)."),
        Tense("Present Perfect", "Настоящее совершенное",
              Voice(("have/has + V3", "have/has not + V3",
                     "Have/Has … + V3?"),
                    [("He has already written the letter.",
                      "Он уже написал письмо."),
                     ("He hasn't written the letter yet.",
                      "Он ещё не написал письмо."),
                     ("Has he written the letter yet?",
                      "Он уже написал письмо?")]),
              Voice(("have/has been + V3", "have/has not been + V3",
                     "Have/Has … been + V3?"),
                    [("The letter has already been written.",
                      "Письмо уже написано."),
                     ("The letter hasn't been written yet.",
                      "Письмо ещё не написано."),
                     ("Has the letter been written yet?",
                      "Письмо уже написано?")]),
              "already, just, yet, ever, never, recently, so far, today,"
              " this week, since, for",
              "Результат важен сейчас; жизненный опыт (_ever, never_);"
              " длящееся состояние (_since, for_). Не употребляется с"
              " _yesterday, ago, in 2010_."),
        Tense("Present Perfect Continuous",
              "Настоящее совершенное длительное",
              Voice(("have/has been + V-ing", "have/has not been + V-ing",
                     "Have/Has … been + V-ing?"),
                    [("He has been writing for an hour.",
                      "Он пишет уже час."),
                     ("He hasn't been writing for long.",
                      "Он пишет совсем недолго."),
                     ("Has he been writing for an hour?",
                      "Он пишет уже час?")]),
              Rare("have/has been being + V3", "has been being written",
                   SELDOM,
                   [("", "They have been writing the letter for an hour.",
                     "Письмо пишут уже час."),
                    ("Или: ", "The letter is still being written.",
                     "Письмо всё ещё пишется."),
                    ("Если важен результат: ", "The letter has been written.",
                     "Письмо написано.")]),
              "for an hour, since morning, how long, all day, lately",
              "Действие началось в прошлом и продолжается до сих пор (или"
              " только что закончилось); важна длительность."),
    ],
    [
        Tense("Past Simple",
              "Прошедшее простое",
              Voice(("V2 (V-ed)", "did not + V", "Did … + V?"),
                    [("He wrote a letter yesterday.",
                      "Вчера он написал письмо."),
                     ("He didn't write a letter yesterday.",
                      "Вчера он не писал писем."),
                     ("Did he write a letter yesterday?",
                      "Он вчера писал письмо?")]),
              Voice(("was/were + V3", "was/were not + V3",
                     "Was/Were … + V3?"),
                    [("The letter was written yesterday.",
                      "Письмо было написано вчера."),
                     ("The letter wasn't written yesterday.",
                      "Письмо не было написано вчера."),
                     ("Was the letter written yesterday?",
                      "Письмо было написано вчера?")]),
              "yesterday, last week, two days ago, in 2010, then, when",
              "Законченное действие или ряд действий в прошлом; время"
              " действия известно или указано."),
        Tense("Past Continuous",
              "Прошедшее длительное",
              Voice(("was/were + V-ing", "was/were not + V-ing",
                     "Was/Were … + V-ing?"),
                    [("He was writing a letter at five.",
                      "В пять он писал письмо."),
                     ("He wasn't writing a letter at five.",
                      "В пять он не писал письмо."),
                     ("Was he writing a letter at five?",
                      "Он писал письмо в пять?")]),
              Voice(("was/were being + V3", "was/were not being + V3",
                     "Was/Were … being + V3?"),
                    [("The letter was being written at five.",
                      "В пять письмо писалось."),
                     ("The letter wasn't being written at five.",
                      "В пять письмо не писалось."),
                     ("Was the letter being written at five?",
                      "Письмо писалось в пять?")]),
              "at five o'clock yesterday, when he came, while,"
              " all day yesterday",
              "Процесс в определённый момент прошлого; фон для другого"
              " действия в прошлом."),
        Tense("Past Perfect", "Прошедшее совершенное",
              Voice(("had + V3", "had not + V3", "Had … + V3?"),
                    [("He had written the letter by five.",
                      "Он написал письмо к пяти."),
                     ("He hadn't written the letter by five.",
                      "К пяти он ещё не написал письмо."),
                     ("Had he written the letter by five?",
                      "Он успел написать письмо к пяти?")]),
              Voice(("had been + V3", "had not been + V3",
                     "Had … been + V3?"),
                    [("The letter had been written by five.",
                      "Письмо было написано к пяти."),
                     ("The letter hadn't been written by five.",
                      "К пяти письмо ещё не было написано."),
                     ("Had the letter been written by five?",
                      "Письмо было написано к пяти?")]),
              "by five o'clock, by then, before, after, already,"
              " when (he came)",
              "Действие завершилось до определённого момента или до"
              " другого действия в прошлом («предпрошедшее»)."),
        Tense("Past Perfect Continuous",
              "Прошедшее совершенное длительное",
              Voice(("had been + V-ing", "had not been + V-ing",
                     "Had … been + V-ing?"),
                    [("He had been writing for an hour when she came.",
                      "Он писал уже час, когда она пришла."),
                     ("He hadn't been writing for long when she came.",
                      "Когда она пришла, он писал совсем недолго."),
                     ("Had he been writing for an hour when she came?",
                      "Он писал уже час, когда она пришла?")]),
              Rare("had been being + V3", "had been being written", SELDOM,
                   [("", "They had been writing the letter for an hour when"
                     " she came.", "Письмо писали уже час, когда она пришла."),
                    ("Или: ", "The letter was still being written at five.",
                     "В пять письмо ещё писалось."),
                    ("Если важен результат: ",
                     "The letter had been written by five.",
                     "Письмо было написано к пяти.")]),
              "for an hour, since, how long, before, when (she came)",
              "Длительное действие, которое продолжалось до определённого"
              " момента в прошлом (или закончилось незадолго до него)."),
    ],
    [
        Tense("Future Simple",
              "Будущее простое",
              Voice(("will + V", "will not + V", "Will … + V?"),
                    [("He will write the letter tomorrow.",
                      "Он напишет письмо завтра."),
                     ("He won't write the letter tomorrow.",
                      "Он не напишет письмо завтра."),
                     ("Will he write the letter tomorrow?",
                      "Он напишет письмо завтра?")]),
              Voice(("will be + V3", "will not be + V3",
                     "Will … be + V3?"),
                    [("The letter will be written tomorrow.",
                      "Письмо будет написано завтра."),
                     ("The letter won't be written tomorrow.",
                      "Письмо не будет написано завтра."),
                     ("Will the letter be written tomorrow?",
                      "Письмо будет написано завтра?")]),
              "tomorrow, next week, soon, in a year, I think, probably",
              "Действие в будущем; решение в момент речи; предсказание,"
              " обещание. С _I, we_ в официальной речи также _shall_."),
        Tense("Future Continuous",
              "Будущее длительное",
              Voice(("will be + V-ing", "will not be + V-ing",
                     "Will … be + V-ing?"),
                    [("He will be writing the letter at five tomorrow.",
                      "Завтра в пять он будет писать письмо."),
                     ("He won't be writing the letter at five tomorrow.",
                      "Завтра в пять он не будет писать письмо."),
                     ("Will he be writing the letter at five tomorrow?",
                      "Он будет писать письмо завтра в пять?")]),
              Rare("will be being + V3", "will be being written", SELDOM,
                   [("", "They will be writing the letter at five tomorrow.",
                     "Завтра в пять письмо будут писать."),
                    ("Если процесс не важен: ",
                     "The letter will be written tomorrow.",
                     "Письмо будет написано завтра.")]),
              "at five tomorrow, this time tomorrow, all day tomorrow",
              "Процесс, который будет происходить в определённый момент"
              " в будущем."),
        Tense("Future Perfect", "Будущее совершенное",
              Voice(("will have + V3", "will not have + V3",
                     "Will … have + V3?"),
                    [("He will have written the letter by five.",
                      "Он напишет письмо к пяти."),
                     ("He won't have written the letter by five.",
                      "Он не успеет написать письмо к пяти."),
                     ("Will he have written the letter by five?",
                      "Он успеет написать письмо к пяти?")]),
              Voice(("will have been + V3", "will not have been + V3",
                     "Will … have been + V3?"),
                    [("The letter will have been written by five.",
                      "Письмо будет написано к пяти."),
                     ("The letter won't have been written by five.",
                      "Письмо не будет написано к пяти."),
                     ("Will the letter have been written by five?",
                      "Письмо будет написано к пяти?")]),
              "by five o'clock tomorrow, by then, by the end of the year",
              "Действие завершится к определённому моменту в будущем."),
        Tense("Future Perfect Continuous", "Будущее совершенное длительное",
              Voice(("will have been + V-ing", "will not have been + V-ing",
                     "Will … have been + V-ing?"),
                    [("By five he will have been writing for an hour.",
                      "К пяти он будет писать уже час."),
                     ("By five he won't have been writing for long.",
                      "К пяти он будет писать совсем недолго."),
                     ("Will he have been writing for an hour by five?",
                      "К пяти он будет писать уже час?")]),
              Rare("will have been being + V3", "will have been being written",
                   NEVER,
                   [("", "By five they will have been writing the letter"
                     " for an hour.", "К пяти письмо будут писать уже час."),
                    ("Если важен результат: ",
                     "The letter will have been written by five.",
                     "Письмо будет написано к пяти.")]),
              "by five … for an hour, by the time, by then … for",
              "Длительное действие, которое будет продолжаться до"
              " определённого момента в будущем."),
    ],
    [
        Tense("Future Simple in the Past",
              "Будущее простое в прошедшем",
              Voice(("would + V", "would not + V", "asked if … would + V"),
                    [("He said he would write the letter.",
                      "Он сказал, что напишет письмо."),
                     ("He said he wouldn't write the letter.",
                      "Он сказал, что не напишет письмо."),
                     ("I asked if he would write the letter.",
                      "Я спросил, напишет ли он письмо.")]),
              Voice(("would be + V3", "would not be + V3",
                     "asked if … would be + V3"),
                    [("He said the letter would be written.",
                      "Он сказал, что письмо будет написано."),
                     ("He said the letter wouldn't be written.",
                      "Он сказал, что письмо не будет написано."),
                     ("I asked if the letter would be written.",
                      "Я спросил, будет ли письмо написано.")]),
              "the next day, the following week, soon, later",
              "Будущее с точки зрения прошлого: в придаточном после"
              " глагола в прошедшем времени (_said, thought, knew, hoped_)."),
        Tense("Future Continuous in the Past",
              "Будущее длительное в прошедшем",
              Voice(("would be + V-ing", "would not be + V-ing",
                     "asked if … would be + V-ing"),
                    [("He said he would be writing at five.",
                      "Он сказал, что в пять будет писать."),
                     ("He said he wouldn't be writing at five.",
                      "Он сказал, что в пять не будет писать."),
                     ("I asked if he would be writing at five.",
                      "Я спросил, будет ли он писать в пять.")]),
              Rare("would be being + V3", "would be being written", SELDOM,
                   [("", "He said they would be writing the letter at five.",
                     "Он сказал, что в пять письмо будут писать."),
                    ("Если процесс не важен: ",
                     "He said the letter would be written.",
                     "Он сказал, что письмо будет написано.")]),
              "at five the next day, at that time the next day",
              "Процесс в определённый момент будущего с точки зрения"
              " прошлого."),
        Tense("Future Perfect in the Past", "Будущее совершенное в прошедшем",
              Voice(("would have + V3", "would not have + V3",
                     "asked if … would have + V3"),
                    [("He said he would have written the letter by five.",
                      "Он сказал, что напишет письмо к пяти."),
                     ("He said he wouldn't have written the letter by five.",
                      "Он сказал, что не успеет написать письмо к пяти."),
                     ("I asked if he would have written the letter by five.",
                      "Я спросил, успеет ли он написать письмо к пяти.")]),
              Voice(("would have been + V3", "would not have been + V3",
                     "asked if … would have been + V3"),
                    [("He said the letter would have been written by five.",
                      "Он сказал, что письмо будет написано к пяти."),
                     ("He said the letter wouldn't have been written by"
                      " five.",
                      "Он сказал, что письмо не будет написано к пяти."),
                     ("I asked if the letter would have been written by"
                      " five.",
                      "Я спросил, будет ли письмо написано к пяти.")]),
              "by five the next day, by then, by the end of the week",
              "Действие, которое завершится к определённому моменту"
              " будущего с точки зрения прошлого. Вне косвенной речи would"
              " have + V3 — обычно «сделал бы» (условное наклонение)."),
        Tense("Future Perfect Continuous in the Past",
              "Будущее совершенное длительное в прошедшем",
              Voice(("would have been + V-ing", "would not have been + V-ing",
                     "asked if … would have been + V-ing"),
                    [("He said that by five he would have been writing for"
                      " an hour.",
                      "Он сказал, что к пяти будет писать уже час."),
                     ("He said that by five he wouldn't have been writing"
                      " for long.",
                      "Он сказал, что к пяти будет писать совсем недолго."),
                     ("I asked if by five he would have been writing for"
                      " an hour.",
                      "Я спросил, будет ли он к пяти писать уже час.")]),
              Rare("would have been being + V3",
                   "would have been being written", NEVER,
                   [("", "He said they would have been writing the letter"
                     " for an hour by five.",
                     "Он сказал, что к пяти письмо будут писать уже час."),
                    ("Если важен результат: ",
                     "He said the letter would have been written by five.",
                     "Он сказал, что письмо будет написано к пяти.")]),
              "by five … for an hour, by the time … for",
              "Длительное действие, которое будет продолжаться до"
              " определённого момента будущего с точки зрения прошлого."),
    ],
]

# The notes under the table: a heading, then its paragraphs.
NOTES = [
    ("Обозначения", [
        "V — инфинитив без _to_ (_write_); V-s / V-es — 3-е лицо"
        " единственного числа настоящего времени (_writes, watches_); V2 — прошедшее время"
        " (_wrote_); V3 — причастие прошедшего времени (_written_); у"
        " правильных глаголов V2 = V3 = V-ed (_worked_); V-ing — причастие"
        " настоящего времени (_writing_); + утверждение, − отрицание,"
        " ? вопрос; в формуле + соединяет её части (_am/is/are + V3_);"
        " … — подлежащее или пропущенные слова; / — или. Краткие"
        " формы: _n't = not_ (_won't = will not_); _'m = am_; _'s = is, has_;"
        " _'re = are_; _'ll = will_. Simple (Indefinite) — простое"
        " (неопределённое); Continuous (Progressive) — длительное"
        " (продолженное). Страдательный залог: be + V3, исполнитель — с"
        " предлогом _by_: _The letter was written by Tom._ — Письмо было"
        " написано Томом (но _by five_ — к пяти).",
    ]),
    ("Глаголы состояния", [
        "(_know, understand, believe, want, like, love, need, belong, seem;"
        " have_ — «иметь») обычно не употребляются в Continuous: _I know"
        " him._ — Я его знаю (не ~I am knowing~). Если глагол называет действие, Continuous"
        " возможен: _He is having lunch._ — Он обедает (но _He has a car._"
        " — У него есть машина).",
    ]),
    ("Когда, если: без will", [
        "В придаточных времени и условия (после _when, if, as soon as,"
        " before, after, until_) — Present Simple или Present Perfect, а не"
        " _will_: _I'll call you when he comes._ — Я позвоню, когда он"
        " придёт. _If it rains, we'll stay at home._ — Если пойдёт дождь, мы"
        " останемся дома. Но в косвенном вопросе _will_ нужен: _I don't know"
        " if he will come._ — Не знаю, придёт ли он.",
    ]),
    ("Present Perfect или Past Simple", [
        "Present Perfect — важен результат или опыт; время не названо или"
        " ещё не истекло (_today, this week_): _I have lost my keys._ — Я"
        " потерял ключи (сейчас их нет). Past Simple — время названо или"
        " ясно: _I lost my keys yesterday._ — Вчера я потерял ключи."
        " _When…?_ о прошлом — только Past Simple: _When did you arrive?_ — Когда ты"
        " приехал? (В американском английском с _just, already, yet_ часто"
        " и Past Simple: _I just saw him._)",
    ]),
    ("Будущее: will, be going to, Present Continuous", [
        "_Will_ — решение в момент речи, предсказание: _I'll help you._ —"
        " Я тебе помогу. _Be going to_ — намерение; предсказание по явным"
        " признакам: _I'm going to buy a car._ — Я собираюсь купить машину."
        " _Look at those clouds! It's going to rain._ — Смотри, какие тучи!"
        " Сейчас пойдёт дождь. Present Continuous — заранее договорённое"
        " действие: _I'm meeting him tomorrow._ — Завтра я с ним"
        " встречаюсь.",
    ]),
]

# ----------------------------------------------------------------- layout

# The markers column takes its longest phrase (at that time the next day)
# on one line.
COLS_MM = [36, 131, 131, 40, 62]   # 400 mm = A3 landscape - margins
# Each note gets a width in proportion to its text, so that they all end
# at about the same depth.
NOTE_COLS_MM = [120, 58, 68, 74, 80]


def voice(v):
    """A voice's cell: the formulas in bold, then the examples, which are
    whole sentences with their translations; a form English avoids opens
    with that verdict in bold and its formula in plain type."""
    if isinstance(v, Rare):
        lines = [f"*{v.status[0].upper()}{v.status[1:]}:* {v.formula}"
                 f" (_{v.form}_); вместо этого:"]
        lines += [f"{lead}_{en}_ — {ru}" for lead, en, ru in v.replacements]
        return "\n".join(lines)
    affirmative, negative, question = v.forms
    signs = ["+ ", "− ", "? "]
    if question.startswith("asked if"):
        # Future in the past has no question of its own: the reported
        # question is a statement, so it goes without the "?" sign. Its
        # formula is kept on one line: a stray "V3" at the start of the next
        # reads as part of the examples.
        formula = question.replace(" ", "\u00a0")
        head = f"*{affirmative}*; *− {negative}*; косвенный вопрос: *{formula}*"
        signs[2] = ""
    else:
        head = f"*{affirmative}*; *− {negative}*; *? {question}*"
    lines = [head]
    lines += [f"{sign}_{en}_ — {ru}" for sign, (en, ru) in zip(signs, v.examples)]
    return "\n".join(lines)


def markers(text):
    """Each time marker held on one line: "at [↵] present" reads as two."""
    return ", ".join(m.replace(" ", "\u00a0") for m in text.split(", "))


def row(t, style):
    # "in the Past" is the half of a name that tells it from the future
    # tense above it, so it is kept whole.
    name = t.en.replace(" in the Past", " in\u00a0the\u00a0Past")
    return ("<table:table-row>" +
            cell(f"*{name}*\n{t.ru}", "Body", style) +
            cell(voice(t.active), "Body", style) +
            cell(voice(t.passive), "Body", style) +
            cell(f"_{markers(t.markers)}_", "Body", style) +
            cell(t.use, "Body", style) +
            "</table:table-row>")


def table():
    rows = [header_row(HEAD, "Head", "HeadCell")]
    for tenses in GROUPS:
        rows += [row(t, "Cell" if i else "GroupStart")
                 for i, t in enumerate(tenses)]
    return ('<table:table table:name="Tenses" table:style-name="Table">' +
            columns("Col", COLS_MM) + "".join(rows) + "</table:table>")


def notes():
    # The heading runs into the first paragraph: a line of its own would
    # cost the table a line.
    # A note that opens with a bracket reads on from its heading.
    cells = "".join(cell("\n".join(
                             [f"*{head}*{' ' if paras[0].startswith('(') else '. '}"
                              f"{paras[0]}"] + paras[1:]),
                         "Note", "Cell")
                    for head, paras in NOTES)
    return ('<table:table table:name="Notes" table:style-name="NoteTable">' +
            columns("NoteCol", NOTE_COLS_MM) +
            f"<table:table-row>{cells}</table:table-row></table:table>")


def styles():
    return [
        table_style("Table", COLS_MM),
        column_styles("Col", COLS_MM),
        table_style("NoteTable", NOTE_COLS_MM),
        column_styles("NoteCol", NOTE_COLS_MM),
        cell_style("Cell", "0.2mm", padding_bottom="0.5mm"),
        cell_style("GroupStart", "0.2mm", padding_bottom="0.5mm",
                   border_top="1.5pt"),
        cell_style("HeadCell", "0.4mm", "#d4d4d4", "middle",
                   padding_bottom="0.6mm"),
        paragraph_style("Title", 13, bold=True, master="PageA3",
                        space_after="1mm"),
        paragraph_style("Head", 8, bold=True, align="center"),
        # A little under the font's own leading keeps a line's worth of
        # room at the foot of the page; at 95 % the notes would reach the
        # bottom margin.
        paragraph_style("Body", 8, line_height=90),
        paragraph_style("Note", 8, line_height=90),
        paragraph_style("End", 1),
    ]


def build():
    # A document cannot end on a table: the word processor puts a paragraph
    # after it, and at body size that paragraph alone would spill onto a
    # second sheet. Being empty, it can be made as small as it likes.
    body = (paragraph("Title", TITLE, markup=False) + table() + notes() +
            paragraph("End", ""))
    return document(DOCUMENT_TITLE, ["A3"], styles(), body)


if __name__ == "__main__":
    main(build)
