"""The notes under the tables, shared by both pages.

Markup as in verbs.py, plus ~text~ for a wrong form, which prints struck out.
"""
import re

CERTAINTY = (
    "*Степень вероятности* (о настоящем; от «точно да» к «точно нет»): must — уверен,"
    " что да; should / ought to — ожидаю; may — возможно; might / could —"
    " возможно, но менее уверенно; can't / couldn't — уверен, что нет"
    " (mustn't здесь не употребляется; в амер. английском возможно и must"
    " not). О прошлом — те же глаголы + have done: _must have left, can't"
    " have left_ (но should have done — чаще упрёк).")

INFINITIVES = (
    "*Инфинитив после модальных глаголов:* простой — _He must work._"
    " — Он должен работать; длительный — _He must be sleeping._ — Он, должно быть, спит;"
    " перфектный — _He must have worked late._ — Он, должно быть, работал допоздна;"
    " перфектный длительный — _He must have been waiting for ages._"
    " — Он, должно быть, заждался; страдательный — _It must be done today._"
    " — Это нужно сделать сегодня; перфектный страдательный —"
    " _It should have been done yesterday._ — Это надо было сделать ещё вчера.")

TO_RULE = (
    "*Частица to:* после модальных глаголов инфинитив употребляется без to;"
    " с to — ought to, have (got) to, be to, be able to, be allowed to и"
    " смысловые need to, dare (to).")

# Typical mistakes of Russian speakers: (correction, also on the A4 page).
MISTAKES_HEAD = "*Типичные ошибки* (зачёркнуто — неверно): "
MISTAKES = [
    ("~He must to go~ → _He must go_", True),
    ("~He cans~ → _He can_", True),
    ("~Do you can…?~ → _Can you…?_", True),
    ("~I will can~ → _I will be able to…_", True),
    ("~It can rain tomorrow~ → _It may/could rain tomorrow_", True),
    ("~She mustn't be at home~ (вывод) → _She can't be at home_ (в амер."
     " английском возможно и _She must not be at home_)", False),
    ("~If I would know~ → _If I knew, I would tell you_ (в условии после if"
     " — Past Simple)", False),
    ("~You had better to go~, ~You'd better went~, ~You would better go~"
     " → _You'd better go_ ('d = had)", False),
    ("«не обязан» — _You don't have to / needn't_, а не ~You mustn't~ (= «нельзя»)",
     False),
]


def mistakes(brief=False):
    return (MISTAKES_HEAD +
            "; ".join(m for m, short in MISTAKES if short or not brief) + ".")


# The tense slots, explained together when a page uses all three.
TENSES = ("наст./прош./буд.", "настоящее/прошедшее/будущее время")

# Every abbreviation the pages may use; a page lists those it uses, and
# shows an entry under its own heading where the word is always followed by
# the same noun.
ABBREVIATIONS = {
    "наст.": "настоящее время",
    "прош.": "прошедшее время",
    "буд.": "будущее время",
    "перф.": "перфект",
    "косв.": "косвенная",
    "разг.": "разговорное",
    "амер.": "американское",
    "брит.": "британское",
    "книжн.": "книжное",
    "офиц.": "официальное",
    "устарев.": "устаревающее",
    "ср.": "сравните",
}
HEADINGS = {"косв.": ("косв. речь", "косвенная речь")}

# The short forms the pages use, each with what finds it in a page's text.
# 'd is had before better and would elsewhere: the trap is "You would better".
# The text is typeset, so a space in it may be a no-break one.
CONTRACTIONS = [
    (r"n['’]t\b", "n't = not"),
    (r"['’]d\sbetter", "'d = had (_you'd better_)"),
    (r"['’]d\s(?!better)", "'d = would (_I'd rather_)"),
    (r"['’]ll\b", "'ll = will"),
    (r"['’]ve\b", "'ve = have"),
    (r"['’]re\b", "'re = are"),
    (r"['’]m\b", "'m = am"),
]


def contractions(text):
    """The short forms that occur in text, as a legend entry (or "")."""
    used = [entry for pattern, entry in CONTRACTIONS if re.search(pattern, text)]
    return "*Краткие формы:* " + "; ".join(used) + "." if used else ""
