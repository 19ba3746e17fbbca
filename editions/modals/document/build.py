#!/usr/bin/env python3
"""Writes the modal-verbs document as a Flat ODT.

Page 1 (A4 landscape) is the compact overview, page 2 (A3 landscape) the
full table.  All wording lives in the data below; the code only lays it out.

Cell text markup: *bold*, _italic_; a newline starts a new paragraph.
Usage: build.py OUTPUT.fodt
"""
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "document"))
from fodt import (cell, columns, column_styles, covered, document,  # noqa: E402
                  header_row, main, paragraph, paragraph_style, table_style)

# ---------------------------------------------------------------- content

A4_TITLE = ("Модальные глаголы английского языка — краткая таблица (A4)"
            " · English Modal Verbs: Quick Reference")
A3_TITLE = ("Модальные глаголы английского языка — полная таблица (A3)"
            " · English Modal Verbs: Full Table")

# One row per verb: verb, meanings (Russian), forms, negative / question,
# one example (English, Russian).
COMPACT_HEAD = [
    "Глагол\nVerb",
    "Основные значения\nMeanings",
    "Формы: наст. / прош. / буд.\nPresent / Past / Future",
    "Отрицание / вопрос\nNegative / Question",
    "Пример — перевод\nExample — Translation",
]
COMPACT = [
    ("can", "умение, способность; разрешение (разг.); просьба; возможность;"
     " can't — запрет, невероятность",
     "can / could / will be able to", "can't (cannot) / Can I…?",
     ("I can swim.", "Я умею плавать.")),
    ("could", "способность в прошлом; вежливая просьба; предположение;"
     " предложение; could have done — упрёк",
     "could (прош. от can; условное «мог бы»)",
     "couldn't / Could you…?",
     ("Could you open the window?", "Не могли бы вы открыть окно?")),
    ("be able to", "способность в любом времени; удалось (однократно)",
     "am/is/are able to / was/were able to / will be able to",
     "isn't able to / Are you able to…?",
     ("He was able to escape.", "Ему удалось сбежать.")),
    ("may", "разрешение (официально); просьба о разрешении;"
     " предположение (≈ 50 %); пожелание",
     "may / might (в косв. речи) / — (will be allowed to)",
     "may not / May I…?",
     ("She may be at home.", "Возможно, она дома.")),
    ("might", "слабое предположение; очень вежливая просьба;"
     " might have done — упрёк",
     "might (о настоящем и будущем)",
     "might not (mightn't) / Might I…?",
     ("He might come later.", "Может быть, он придёт позже.")),
    ("must", "долг, необходимость (мнение говорящего); mustn't — запрет;"
     " уверенное предположение",
     "must / — (had to) / — (will have to)",
     "mustn't / Must I…?",
     ("She must be tired.", "Она, должно быть, устала.")),
    ("have to", "необходимость из-за обстоятельств;"
     " don't have to — нет необходимости",
     "have/has to / had to / will have to",
     "don't have to / Do I have to…?",
     ("I have to get up at six.", "Мне приходится вставать в шесть.")),
    ("have got to", "необходимость (разг., брит.); уверенный вывод",
     "have/has got to / — / —",
     "haven't got to / Have I got to…?",
     ("I've got to go now.", "Мне уже пора идти.")),
    ("be to", "необходимость по плану, договорённости; приказ; судьба",
     "am/is/are to / was/were to / —",
     "isn't to / Am I to…?",
     ("The train is to arrive at five.", "Поезд должен прибыть в пять.")),
    ("shall", "предложение помощи; вопрос-указание; обещание, угроза;"
     " обязанность (в документах)",
     "shall (с I, we) / — / shall",
     "shan't (shall not) / Shall I…?",
     ("Shall I help you?", "Вам помочь?")),
    ("should", "совет; моральный долг; ожидаемая вероятность;"
     " should have done — упрёк",
     "should / should have done / should",
     "shouldn't / Should I…?",
     ("You should see a doctor.", "Тебе следует обратиться к врачу.")),
    ("ought to", "совет, моральный долг (≈ should); вероятность",
     "ought to / ought to have done / ought to",
     "ought not to / Ought I to…?",
     ("You ought to apologise.", "Тебе следует извиниться.")),
    ("will", "будущее; решение в момент речи; обещание; просьба;"
     " won't — отказ; предположение",
     "will / — (would) / will",
     "won't (will not) / Will you…?",
     ("I'll call you tomorrow.", "Я позвоню тебе завтра.")),
    ("would", "вежливая просьба, предложение; условие («бы»);"
     " привычка в прошлом; wouldn't — отказ",
     "would (прош. от will; условное «бы»)",
     "wouldn't / Would you…?",
     ("Would you like some tea?", "Хотите чаю?")),
    ("need", "необходимость (в вопросах); need to — нужно",
     "need / needed to / will need to",
     "needn't / Need I…?",
     ("Need I come tomorrow?", "Мне нужно приходить завтра?")),
    ("needn't", "отсутствие необходимости; needn't have done — зря сделал",
     "needn't / didn't need to, needn't have done / —",
     "— / (вопрос: Need I…?)",
     ("You needn't hurry.", "Можно не спешить.")),
    ("dare", "осмелиться, посметь; How dare…! — возмущение",
     "dare / dared / —",
     "daren't (dare not) / Dare he…?",
     ("How dare you!", "Как ты смеешь!")),
    ("had better", "настоятельный совет, предупреждение",
     "had better ('d better) / — / —",
     "had better not / Had I better…?",
     ("You'd better hurry.", "Тебе лучше поторопиться.")),
]

FULL_HEAD = [
    "Глагол\nVerb",
    "Формы\nForms",
    "+ / − / ?\nAffirmative / Negative / Question",
    "Перфектный инфинитив\nPerfect infinitive",
    "Значение и пояснение\nMeaning",
    "Пример — перевод\nExample — Translation",
]

# Each verb: name, forms, (+, −, ?), perfect infinitive notes,
# meanings [(meaning, explanation, (example, translation))].
FULL = [
    ("can",
     "наст.: can\nпрош.: could\nбуд.: will be able to",
     ("I can swim.", "I can't (cannot) swim.", "Can you swim?"),
     "*can't have done* — не может быть, чтобы сделал:\n"
     "_He can't have said that._ — Не может быть, чтобы он это сказал.",
     [("Способность, умение", "физическая или умственная",
       ("She can speak three languages.", "Она говорит на трёх языках.")),
      ("Разрешение, запрет", "разговорное; can't — «нельзя»",
       ("You can go now. You can't park here.",
        "Можешь идти. Здесь нельзя парковаться.")),
      ("Просьба", "неофициальная",
       ("Can you help me?", "Ты можешь мне помочь?")),
      ("Возможность", "теоретическая, «бывает»",
       ("It can be cold here in May.", "Здесь в мае бывает холодно.")),
      ("Сомнение", "can't — «не может быть»; Can…? — «неужели?»",
       ("Can it be true?", "Неужели это правда?"))]),
    ("could",
     "прош.: could\nусловное: could («мог бы»)",
     ("He could read at four.", "He couldn't read.", "Could he read?"),
     "*could have done* — мог бы, но не сделал:\n"
     "_You could have told me!_ — Ты мог бы мне сказать!",
     [("Способность в прошлом", "общее умение (об успехе — was able to)",
       ("I could swim when I was five.", "Я умел плавать в пять лет.")),
      ("Вежливая просьба", "вежливее, чем can",
       ("Could you open the window, please?",
        "Не могли бы вы открыть окно?")),
      ("Предположение", "неуверенное, о настоящем и будущем",
       ("It could rain later.", "Позже, возможно, пойдёт дождь.")),
      ("Предложение", "мягкое, один из вариантов",
       ("We could go to the cinema.", "Мы могли бы сходить в кино."))]),
    ("be able to",
     "наст.: am/is/are able to\nпрош.: was/were able to\n"
     "буд.: will be able to",
     ("She is able to help.", "She isn't able to help.",
      "Is she able to help?"),
     "—",
     [("Способность", "в любом времени, где у can нет формы",
       ("I will be able to drive next year.",
        "В следующем году я смогу водить машину.")),
      ("Удалось", "однократный успех в прошлом (= managed to)",
       ("He was able to escape.", "Ему удалось сбежать.")),
      ("Способность (перфект)", "have/has been able to",
       ("I haven't been able to sleep.", "Я так и не смог уснуть."))]),
    ("may",
     "наст.: may\nпрош.: might (в косв. речи)\nбуд.: will be allowed to",
     ("You may go.", "You may not go.", "May I go?"),
     "*may have done* — возможно, сделал:\n"
     "_He may have missed the train._ — Возможно, он опоздал на поезд.",
     [("Разрешение", "официальное, вежливое",
       ("May I come in? — Yes, you may.", "Можно войти? — Да, можно.")),
      ("Запрет", "may not — официальный запрет",
       ("Visitors may not smoke here.",
        "Посетителям здесь курить запрещается.")),
      ("Предположение", "возможность около 50 %",
       ("She may be at home.", "Возможно, она дома.")),
      ("Пожелание", "книжное: May + подлежащее + глагол",
       ("May you be happy!", "Будь счастлив!"))]),
    ("might",
     "наст./буд.: might\nпрош.: might (в косв. речи)",
     ("It might rain.", "It might not (mightn't) rain.",
      "Might I ask…? (редко)"),
     "*might have done* — возможно, сделал; упрёк:\n"
     "_You might have warned me!_ — Мог бы и предупредить!",
     [("Слабое предположение", "меньше уверенности, чем may",
       ("He might come later.", "Может быть, он придёт позже.")),
      ("Очень вежливая просьба", "официально",
       ("Might I ask you a question?", "Позвольте задать вам вопрос.")),
      ("Разрешение", "в косвенной речи (прош. от may)",
       ("She said I might go.", "Она сказала, что я могу идти."))]),
    ("must",
     "наст.: must\nпрош.: — (had to)\nбуд.: — (will have to)",
     ("I must go.", "You mustn't go.", "Must I go? — No, you needn't."),
     "*must have done* — должно быть, сделал (уверенно):\n"
     "_He must have forgotten._ — Он, должно быть, забыл.",
     [("Обязанность, долг", "по мнению самого говорящего",
       ("I must finish this today.", "Я должен закончить это сегодня.")),
      ("Запрет", "mustn't — «нельзя»",
       ("You mustn't smoke here.", "Здесь нельзя курить.")),
      ("Уверенное предположение", "вывод из фактов",
       ("She must be tired.", "Она, должно быть, устала.")),
      ("Настоятельный совет", "эмоциональная рекомендация",
       ("You must see this film!",
        "Ты обязательно должен посмотреть этот фильм!"))]),
    ("have to",
     "наст.: have/has to\nпрош.: had to\nбуд.: will have to",
     ("I have to work.", "I don't have to work.", "Do I have to work?"),
     "—",
     [("Необходимость", "из-за обстоятельств, правил",
       ("I have to get up at six.", "Мне приходится вставать в шесть.")),
      ("Замена must", "в прошедшем и будущем времени",
       ("We had to wait. You'll have to pay.",
        "Нам пришлось ждать. Вам придётся заплатить.")),
      ("Нет необходимости", "don't have to — «не обязательно» (не запрет!)",
       ("You don't have to come.", "Тебе не обязательно приходить."))]),
    ("have got to",
     "наст.: have/has got to\nпрош.: — (had to)\nбуд.: — (will have to)",
     ("I've got to go.", "I haven't got to go.", "Have I got to go?"),
     "—",
     [("Необходимость", "разговорный вариант have to (брит.)",
       ("I've got to go now.", "Мне уже пора идти.")),
      ("Нет необходимости", "haven't got to = don't have to",
       ("You haven't got to answer.", "Ты не обязан отвечать.")),
      ("Уверенный вывод", "разговорное, эмоционально",
       ("You've got to be joking!", "Ты, должно быть, шутишь!"))]),
    ("be to",
     "наст.: am/is/are to\nпрош.: was/were to\nбуд.: —",
     ("We are to meet at five.", "We aren't to meet.",
      "Are we to meet at five?"),
     "*was/were to have done* — должен был (по плану), но не сделал:\n"
     "_She was to have come._ — Она должна была прийти.",
     [("Необходимость по плану", "договорённость, расписание",
       ("The train is to arrive at five.", "Поезд должен прибыть в пять.")),
      ("Приказ, запрет", "распоряжение; is not to — «нельзя»",
       ("You are not to leave the room.",
        "Вам нельзя выходить из комнаты.")),
      ("Судьба", "was/were to — «суждено было»",
       ("He was never to see her again.",
        "Ему не суждено было больше её увидеть."))]),
    ("shall",
     "наст./буд.: shall (с I, we)\nпрош.: — (should в косв. речи)",
     ("We shall see.", "I shan't (shall not) forget.",
      "Shall I open the window?"),
     "—",
     [("Предложение помощи", "Shall I…? — «мне (сделать)…?»",
       ("Shall I help you?", "Вам помочь?")),
      ("Предложение, указание", "Shall we…? — «давай(те)…»;"
       " What shall I do?",
       ("Shall we dance? What shall I do?",
        "Потанцуем? Что мне делать?")),
      ("Обещание, угроза", "со 2-м и 3-м лицом",
       ("You shall have your money.", "Вы получите свои деньги (обещаю).")),
      ("Обязанность", "в договорах и правилах",
       ("The tenant shall pay monthly.",
        "Арендатор обязан платить ежемесячно."))]),
    ("should",
     "наст./буд.: should\nпрош.: should have done",
     ("You should rest.", "You shouldn't smoke.", "Should I call him?"),
     "*should have done* — следовало, но не сделал:\n"
     "_You should have told me._ — Тебе следовало сказать мне.",
     [("Совет", "рекомендация, мягче, чем must",
       ("You should see a doctor.", "Тебе следует обратиться к врачу.")),
      ("Моральный долг", "как правильно поступать",
       ("We should help our parents.", "Мы должны помогать родителям.")),
      ("Ожидаемая вероятность", "«должно быть», если всё идёт по плану",
       ("They should be home by now.", "Они уже должны быть дома."))]),
    ("ought to",
     "наст./буд.: ought to\nпрош.: ought to have done",
     ("You ought to go.", "You ought not to (oughtn't to) lie.",
      "Ought I to go? (редко)"),
     "*ought to have done* — следовало бы, но не сделал:\n"
     "_You ought to have asked._ — Тебе следовало бы спросить.",
     [("Совет, моральный долг", "≈ should, чуть официальнее",
       ("You ought to apologise.", "Тебе следует извиниться.")),
      ("Запрет, осуждение", "ought not to — «не следует»",
       ("You ought not to lie.", "Не следует лгать.")),
      ("Вероятность", "ожидаемый результат",
       ("The exam ought to be easy.", "Экзамен, вероятно, будет лёгким."))]),
    ("will",
     "буд.: will\nпрош.: — (would)",
     ("I will help.", "I won't (will not) help.", "Will you help?"),
     "*will have done* — наверное, уже сделал:\n"
     "_He will have arrived by now._ — Он, наверное, уже приехал.",
     [("Будущее, решение, обещание", "решение в момент речи",
       ("I'll call you tomorrow.", "Я позвоню тебе завтра.")),
      ("Просьба", "Will you…? — просьба, приглашение",
       ("Will you close the door, please?",
        "Закройте, пожалуйста, дверь.")),
      ("Отказ", "won't — «никак не», «не хочет»",
       ("The car won't start.", "Машина никак не заводится.")),
      ("Предположение", "уверенность говорящего",
       ("That will be the postman.", "Это, наверное, почтальон.")),
      ("Привычка, свойство", "характерное поведение",
       ("Boys will be boys.", "Мальчишки есть мальчишки."))]),
    ("would",
     "прош.: would (от will)\nусловное: would («бы»)",
     ("I would help.", "I wouldn't help.", "Would you help?"),
     "*would have done* — сделал бы, но не сделал:\n"
     "_I would have come, but I was ill._ — Я бы пришёл, но болел.",
     [("Вежливая просьба", "вежливее, чем will",
       ("Would you pass the salt, please?", "Передайте, пожалуйста, соль.")),
      ("Предложение, приглашение", "Would you like…?",
       ("Would you like some tea?", "Хотите чаю?")),
      ("Условие", "воображаемое действие, «бы»",
       ("I would buy a house if I had money.",
        "Я бы купил дом, если бы у меня были деньги.")),
      ("Привычка в прошлом", "повторяющееся действие, «бывало»",
       ("He would sit by the fire for hours.",
        "Он, бывало, часами сидел у камина.")),
      ("Отказ в прошлом", "wouldn't — «никак не»",
       ("The door wouldn't open.", "Дверь никак не открывалась."))]),
    ("need",
     "модальный: need\n"
     "смысловой: need to, needed to, will need to",
     ("You need to go.", "You needn't go.", "Need I go?"),
     "см. needn't have done",
     [("Необходимость (вопрос)", "модальный need, инфинитив без to",
       ("Need I come tomorrow?", "Мне нужно приходить завтра?")),
      ("Необходимость (need to)", "смысловой глагол, в любом времени",
       ("You need to rest.", "Тебе нужно отдохнуть.")),
      ("Вопрос (need to)", "вопрос и отрицание через do",
       ("Do I need to book a table?", "Мне нужно заказывать столик?"))]),
    ("needn't",
     "наст./буд.: needn't\nпрош.: didn't need to",
     ("—", "You needn't worry.", "— (Need I…?)"),
     "*needn't have done* — зря сделал (можно было не делать):\n"
     "_You needn't have cooked._ — Зря ты готовил.",
     [("Нет необходимости", "= don't have to",
       ("You needn't hurry.", "Можно не спешить.")),
      ("Не было необходимости", "didn't need to — и не делали",
       ("I didn't need to wait.", "Мне не нужно было ждать.")),
      ("Сделано зря", "needn't have done — сделали напрасно",
       ("You needn't have bought milk.", "Зря ты купил молоко."))]),
    ("dare",
     "наст.: dare\nпрош.: dared\nсмысловой: dare to",
     ("He dares to argue.", "He daren't (dare not) argue.",
      "Dare he argue?"),
     "—",
     [("Осмелиться, посметь", "чаще в отрицаниях и вопросах",
       ("She didn't dare (to) say a word.",
        "Она не посмела сказать ни слова.")),
      ("Возмущение", "How dare…! — «как ты смеешь!»",
       ("How dare you speak to me like that!",
        "Как ты смеешь так со мной разговаривать!")),
      ("Предположение", "I dare say — «пожалуй, полагаю»",
       ("I dare say you are right.", "Пожалуй, ты прав."))]),
    ("had better",
     "наст./буд.: had better ('d better)\nпрош.: —",
     ("You'd better go.", "You'd better not go.",
      "Had I better go? (редко)"),
     "—",
     [("Настоятельный совет", "иначе будут неприятности",
       ("You'd better hurry, or you'll be late.",
        "Тебе лучше поторопиться, иначе опоздаешь.")),
      ("Предупреждение", "had better not — «лучше не»",
       ("We'd better not tell her.", "Нам лучше ей не говорить.")),
      ("Угроза", "в разговорной речи",
       ("You'd better be on time!", "Смотри не опоздай!"))]),
]

A4_NOTES = [
    "*Степень уверенности* (о настоящем): must — уверен → should / ought to"
    " — ожидаю → may — возможно → might / could — менее вероятно →"
    " can't — невозможно.",
    "*Запрет и отсутствие необходимости:* mustn't, can't — «нельзя»;"
    " needn't, don't have to — «не обязательно».",
    "*О прошлом* — перфектный инфинитив: must have done, may / might have"
    " done, can't have done, could have done, should have done,"
    " needn't have done (подробно — на второй странице).",
]

A3_NOTE = ("Сокращения: наст. — настоящее время, прош. — прошедшее,"
           " буд. — будущее, косв. речь — косвенная речь."
           " После модальных глаголов (кроме ought to, have to, have got to,"
           " be to, be able to) инфинитив употребляется без частицы to.")

# ----------------------------------------------------------------- layout

A4_COLS_MM = [20, 80, 62, 47, 68]          # 277 mm = A4 landscape - margins
A3_COLS_MM = [20, 42, 50, 70, 100, 118]  # 400 mm = A3 landscape - margins


def example(pair):
    en, ru = pair
    return f"_{en}_ — {ru}"


def compact_table():
    rows = [header_row(COMPACT_HEAD, "HeadA4")]
    for verb, meanings, forms, negq, ex in COMPACT:
        rows.append("<table:table-row>" +
                    cell(f"*{verb}*", "VerbA4", "CellA4") +
                    cell(meanings, "A4", "CellA4") +
                    cell(forms, "A4", "CellA4") +
                    cell(negq, "A4", "CellA4") +
                    cell(example(ex), "A4", "CellA4") +
                    "</table:table-row>")
    return ('<table:table table:name="Compact" table:style-name="TableA4">' +
            columns("ColA4_", A4_COLS_MM) + "".join(rows) + "</table:table>")


def full_table():
    rows = [header_row(FULL_HEAD, "HeadA3")]
    for verb, forms, (aff, neg, q), perfect, meanings in FULL:
        n = len(meanings)
        for i, (meaning, explain, ex) in enumerate(meanings):
            first = i == 0
            row = "<table:table-row>"
            if first:
                row += cell(f"*{verb}*", "VerbA3", rows=n)
                row += cell(forms, "A3", rows=n)
                row += cell(f"+ _{aff}_\n− _{neg}_\n? _{q}_", "A3", rows=n)
                row += cell(perfect, "A3", rows=n)
            else:
                row += covered() * 4
            row += cell(f"*{meaning}*: {explain}", "A3")
            row += cell(example(ex), "A3")
            rows.append(row + "</table:table-row>")
    return ('<table:table table:name="Full" table:style-name="TableA3">' +
            columns("ColA3_", A3_COLS_MM) + "".join(rows) + "</table:table>")


def styles():
    border = "0.5pt solid #000000"
    cell_props = (f'fo:padding-left="0.8mm" fo:padding-right="0.8mm"'
                  f' fo:padding-top="0.2mm" fo:padding-bottom="0.2mm"'
                  f' fo:border="{border}"')
    return [
        table_style("TableA4", A4_COLS_MM),
        table_style("TableA3", A3_COLS_MM),
        column_styles("ColA4_", A4_COLS_MM),
        column_styles("ColA3_", A3_COLS_MM),
        f"""<style:style style:name="Cell" style:family="table-cell">
  <style:table-cell-properties {cell_props} style:vertical-align="top"/>
 </style:style>""",
        f"""<style:style style:name="CellA4" style:family="table-cell">
  <style:table-cell-properties {cell_props.replace("0.2mm", "0.6mm")}
   style:vertical-align="top"/>
 </style:style>""",
        f"""<style:style style:name="Head" style:family="table-cell">
  <style:table-cell-properties {cell_props} fo:background-color="#e0e0e0"
   style:vertical-align="middle"/>
 </style:style>""",
        paragraph_style("TitleA4", 12, bold=True, master="PageA4",
                        space_after="1mm"),
        paragraph_style("TitleA3", 13, bold=True, master="PageA3",
                        space_after="1mm"),
        paragraph_style("A4", 8),
        paragraph_style("VerbA4", 8.5, bold=True),
        paragraph_style("HeadA4", 8, bold=True, align="center"),
        paragraph_style("A3", 8),
        paragraph_style("VerbA3", 9.5, bold=True),
        paragraph_style("HeadA3", 8, bold=True, align="center"),
        paragraph_style("NoteA3", 8),
        paragraph_style("NoteA4", 8, space_after="0.8mm"),
        """<style:style style:name="NotesA4" style:family="paragraph"
  style:parent-style-name="Standard">
  <style:paragraph-properties fo:margin-top="3mm" fo:margin-bottom="0.8mm"/>
  <style:text-properties fo:font-size="8pt"/>
 </style:style>""",
    ]


def build():
    body = (paragraph("TitleA4", A4_TITLE, markup=False) +
            compact_table() +
            "".join(paragraph("NotesA4" if i == 0 else "NoteA4", n)
                    for i, n in enumerate(A4_NOTES)) +
            paragraph("TitleA3", A3_TITLE, markup=False) +
            full_table() +
            paragraph("NoteA3", A3_NOTE, markup=False))
    return document(["A4", "A3"], styles(), body, unlimited_hyphen_ladder=True)


if __name__ == "__main__":
    main(build)
