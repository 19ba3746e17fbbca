"""The facts about each modal verb, written once for both pages.

The A4 page is a summary of the A3 page: it takes its forms, its negative and
question lines, its meaning labels and its perfect forms from these records,
so the two pages cannot teach different things.

Cell text markup: *bold*, _italic_; a newline starts a new paragraph.
"""
from dataclasses import dataclass, field


@dataclass(frozen=True)
class Meaning:
    label: str               # bold on A3; the A4 meanings column lists these
    detail: str              # A3 only: the explanation after the label; one
    #                          that opens a sentence of its own (capital
    #                          Cyrillic letter, "Ср.") follows a full stop
    example: tuple           # (English, Russian)
    brief: bool = True       # also listed on A4


@dataclass(frozen=True)
class Perfect:
    form: str                # can't have done
    sense: str               # не может быть, чтобы сделал
    example: tuple           # (English, Russian)
    brief: bool = True       # also listed on A4
    note: str = ""           # A3 only: said after the sense


@dataclass(frozen=True)
class Verb:
    name: str
    forms: list              # [(slot, text)]: slot is наст., прош., буд. ...
    negative: str            # markup: English in _italic_, Russian notes outside
    question: str
    meanings: list
    perfects: list = field(default_factory=list)


VERBS = [
    Verb("can",
         [("наст.", "can"), ("прош.", "could, was/were able to"),
          ("буд.", "can (если возможность есть уже сейчас: _I can come"
           " tomorrow_), will be able to")],
         "_I can't (cannot) swim._", "_Can you swim?_",
         [Meaning("Умение, способность", "физическая или умственная",
                  ("She can speak three languages.", "Она говорит на трёх языках.")),
          Meaning("Разрешение (нейтральное, самое употребительное); can't — запрет",
                  "",
                  ("You can go now. You can't park here.",
                   "Можешь идти. Здесь нельзя парковаться.")),
          Meaning("Просьба; предложение помощи",
                  "Can you…? — просьба (неофициально); Can I…? — предложение"
                  " помощи или просьба о разрешении",
                  ("Can you help me? Can I help you?", "Поможешь мне? Вам помочь?")),
          Meaning("Возможность («бывает»); can't — невозможность («не может быть»)",
                  "В вопросе — недоверие («неужели?»); о вероятности"
                  " в конкретном случае («может быть, …») в утверждении —"
                  " may/might/could, не\u00a0can",
                  ("It can be cold here in May. That can't be true.",
                   "Здесь в мае бывает холодно. Не может быть!"))],
         [Perfect("can't have done", "не может быть, чтобы сделал",
                  ("He can't have said that.", "Не может быть, чтобы он это сказал."),
                  brief=False)]),
    Verb("could",
         [("наст./буд.", "could («мог бы»: просьба, предположение)"),
          ("прош.", "could (от can)")],
         "_He couldn't read at four._", "_Could he read at four?_",
         [Meaning("Умение в прошлом", "общее умение; об успехе в конкретном"
                  " случае — was able to (= managed to), но с see, hear —"
                  " could; couldn't — и в конкретном случае",
                  ("I could swim at five. I couldn't open the door.",
                   "В пять лет я уже умел плавать. Я не смог открыть дверь.")),
          Meaning("Разрешение в прошлом", "обычно общее («разрешали»)",
                  ("We could stay up late on Saturdays.",
                   "По субботам нам разрешали ложиться поздно."), brief=False),
          Meaning("Вежливая просьба", "вежливее, чем can",
                  ("Could you open the window, please?", "Не могли бы вы открыть окно?")),
          Meaning("Предположение (неуверенное); мягкое предложение", "",
                  ("It could rain later. We could go to the cinema.",
                   "Позже может пойти дождь. Можно было бы сходить в кино."))],
         [Perfect("could have done", "мог бы, но не сделал; возможно, сделал",
                  ("You could have told me!", "Мог бы и сказать!")),
          Perfect("couldn't have done", "не может быть, чтобы сделал",
                  ("She couldn't have seen us.",
                   "Не может быть, чтобы она нас видела."), brief=False)]),
    Verb("be able to",
         [("наст.", "am/is/are able to"), ("перф.", "have/has been able to"),
          ("прош.", "was/were able to"), ("буд.", "will be able to")],
         "_She isn't able to help._", "_Is she able to help?_",
         [Meaning("Способность там, где у can нет нужной формы",
                  "инфинитив (to be able to), перфект, будущее",
                  ("I haven't been able to sleep lately.",
                   "В последнее время я не могу уснуть.")),
          Meaning("Однократный успех в прошлом («удалось, смог»)", "= managed to",
                  ("He was able to escape.", "Ему удалось сбежать."))]),
    Verb("may",
         [("наст.", "may"),
          ("прош.", "— (разрешение: was/were allowed to; предположение:"
           " may have done; в косв. речи — might)"),
          ("буд.", "may (о будущем), will be allowed to")],
         "_You may not go._", "_May I go?_",
         [Meaning("Разрешение (официальное, вежливое)",
                  "о прошлом — was/were allowed to",
                  ("“May I come in?” “Yes, you may.”", "«Можно войти?» — «Да, можно».")),
          Meaning("Запрет (may not, офиц.)", "в правилах, объявлениях",
                  ("Visitors may not smoke here.", "Посетителям здесь курить запрещено.")),
          Meaning("Предположение (≈\u00a050\u00a0%); may not — «возможно, не»",
                  "Усиление: may well — «вполне возможно»",
                  ("He may not be at home.", "Возможно, его нет дома.")),
          Meaning("Пожелание (книжн.)", "May + подлежащее + глагол",
                  ("May you be happy!", "Будь счастлив!"), brief=False)],
         [Perfect("may have done", "возможно, сделал",
                  ("He may have missed the train.", "Возможно, он опоздал на поезд."))]),
    Verb("might",
         [("наст./буд.", "might"), ("прош.", "might — в косв. речи (от may)")],
         "_It might not (mightn't) rain._", "_Might I ask…?_ (редко)",
         [Meaning("Слабое предположение", "менее уверенно, чем may;"
                  " might not — «возможно, не»",
                  ("He might come later.", "Может быть, он придёт позже.")),
          Meaning("Просьба о разрешении (очень формально, редко)", "Might I…?",
                  ("Might I ask you a question?", "Позвольте задать вам вопрос.")),
          Meaning("Разрешение в косвенной речи", "прош. от may",
                  ("She said I might go.", "Она сказала, что я могу идти."),
                  brief=False)],
         [Perfect("might have done", "возможно, сделал; упрёк («мог бы и…»)",
                  ("He might have got lost. You might have warned me!",
                   "Возможно, он заблудился. Мог бы и предупредить!"))]),
    Verb("must",
         [("наст.", "must"),
          ("прош.", "— (долг: had to; вывод: must have done)"),
          ("буд.", "must (о будущем), will have to")],
         "_You mustn't go._", "_Must I go?_ — _No, you needn't._",
         [Meaning("Долг, необходимость (по мнению говорящего)", "",
                  ("I must finish this today.", "Я должен закончить это сегодня.")),
          Meaning("Настоятельный совет", "",
                  ("You must see this film!", "Обязательно посмотри этот фильм!")),
          Meaning("Запрет (mustn't) — «нельзя»", "Ср.: «не обязан» — don't have to,"
                  " needn't",
                  ("You mustn't smoke here.", "Здесь нельзя курить.")),
          Meaning("Уверенное предположение (отрицание — can't)", "вывод из фактов;"
                  " не mustn't (амер. также must not)",
                  ("She must be tired. That can't be Tom.",
                   "Она, должно быть, устала. Это точно не Том."))],
         [Perfect("must have done", "должно быть, сделал",
                  ("He must have forgotten.", "Он, должно быть, забыл."),
                  note="отрицание — can't/couldn't have done")]),
    Verb("have to",
         [("наст.", "have/has to"), ("прош.", "had to"), ("буд.", "will have to")],
         "_I don't have to work._", "_Do I have to work?_",
         [Meaning("Необходимость из-за обстоятельств",
                  "заменяет must там, где у него нет формы (had to, will have to)",
                  ("I have to get up at six.", "Мне приходится вставать в шесть.")),
          Meaning("Нет необходимости (don't have to) — «не обязательно»",
                  "Это не запрет!",
                  ("You don't have to come.", "Тебе не обязательно приходить."))]),
    Verb("have got to",
         [("наст.", "have/has got to"), ("прош.", "— (had to)"),
          ("буд.", "have/has got to (о будущем), will have to")],
         "_I haven't got to go._", "_Have I got to go?_",
         [Meaning("Необходимость (= have to; разг., чаще брит.); haven't got to"
                  " = don't have to («не обязательно»)", "",
                  ("I've got to go now.", "Мне пора идти.")),
          Meaning("Уверенный вывод (разг., эмоционально)", "«должно быть», «наверняка»",
                  ("You've got to be joking!", "Ты, должно быть, шутишь!"))]),
    Verb("be to",
         [("наст.", "am/is/are to (о будущем по плану)"), ("прош.", "was/were to"),
          ("буд.", "— (am/is/are to)")],
         "_You aren't to tell anyone._", "_Am I to wait here?_",
         [Meaning("Действие по плану, договорённости, расписанию",
                  "часто в новостях, официальных сообщениях",
                  ("The Minister is to visit Paris.", "Министр посетит Париж.")),
          Meaning("Приказ, запрет", "am/is/are not to — «нельзя»",
                  ("You are not to leave the room.", "Вам нельзя выходить из комнаты.")),
          Meaning("Судьба", "was/were to — «суждено было»",
                  ("He was never to see her again.",
                   "Ему больше не суждено было её увидеть."), brief=False)],
         [Perfect("was/were to have done", "должен был (по плану), но не сделал",
                  ("She was to have come.", "Она должна была прийти (но не пришла)."),
                  brief=False)]),
    Verb("shall",
         [("наст.", "shall (Shall I/we…?)"), ("прош.", "— (should в косв. речи)"),
          ("буд.", "shall (с I, we — офиц., брит.; обычно will)")],
         "_I shan't (shall not) forget._", "_Shall I open the window?_",
         [Meaning("Предложение", "Shall I…? — «Мне сделать…?»; Shall we…? — «Давай(те)…»",
                  ("Shall I help you? Shall we dance?", "Вам помочь? Потанцуем?")),
          Meaning("Просьба о совете, указании", "",
                  ("What shall I do?", "Что мне делать?")),
          Meaning("Будущее", "с I, we (офиц., брит.); обычно will",
                  ("We shall see.", "Посмотрим."), brief=False),
          Meaning("Обещание, угроза (устарев., книжн.); обязанность (в договорах)",
                  "со 2-м и 3-м лицом (you, he, they)",
                  ("You shall have your money. The tenant shall pay monthly.",
                   "Вы получите свои деньги, обещаю. Арендатор обязан платить"
                   " ежемесячно."))]),
    Verb("should",
         [("наст./буд.", "should"), ("прош.", "— (о прошлом: should have done)")],
         "_You shouldn't smoke._", "_Should I call him?_",
         [Meaning("Совет, моральный долг", "мягче, чем must",
                  ("You should see a doctor.", "Тебе стоит сходить к врачу.")),
          Meaning("Ожидаемая вероятность", "«по идее», «должны бы» — если всё"
                  " идёт как ожидалось",
                  ("They should be home by now.", "По идее, они уже дома.")),
          Meaning("Маловероятное условие (if … should)", "«если вдруг»",
                  ("If you should see him, call me.",
                   "Если вдруг увидишь его, позвони мне."), brief=False)],
         [Perfect("should have done", "следовало, но не сделал",
                  ("You should have told me.", "Тебе надо было мне сказать."),
                  note="упрёк"),
          Perfect("shouldn't have done", "не следовало (а сделал)",
                  ("You shouldn't have said that.", "Не надо было этого говорить."),
                  brief=False),
          Perfect("should have done", "по идее, уже сделал (ожидание)",
                  ("They should have arrived by now.",
                   "Они уже должны были приехать."), brief=False)]),
    Verb("ought to",
         [("наст./буд.", "ought to"), ("прош.", "— (о прошлом: ought to have done)")],
         "_You ought not to (oughtn't to) lie._", "_Ought I to go?_ (редко)",
         [Meaning("Совет, моральный долг (≈ should)", "ought not to — неодобрение, «не следует»",
                  ("You ought to apologize.", "Тебе следует извиниться.")),
          Meaning("Ожидаемая вероятность", "≈ should",
                  ("The exam ought to be easy.", "Экзамен, по идее, будет лёгким."))],
         [Perfect("ought to have done", "следовало, но не сделал",
                  ("You ought to have asked.", "Тебе надо было спросить."), brief=False)]),
    Verb("will",
         [("наст.", "will (просьба, отказ, предположение, привычка)"),
          ("прош.", "would"), ("буд.", "will")],
         "_I won't (will not) help._", "_Will you help me?_",
         [Meaning("Будущее; решение в момент речи; обещание", "",
                  ("I'll call you tomorrow.", "Я позвоню тебе завтра.")),
          Meaning("Просьба, приглашение", "Will you…? / Won't you…?",
                  ("Won't you sit down?", "Не хотите присесть?")),
          Meaning("Отказ (won't)", "«никак не», «не хочет»",
                  ("The car won't start.", "Машина никак не заводится.")),
          Meaning("Предположение", "уверенность говорящего",
                  ("That will be the postman.", "Это наверняка почтальон.")),
          Meaning("Привычка, свойство", "характерное поведение",
                  ("He will sit for hours watching television.",
                   "Он может часами сидеть у телевизора."))],
         [Perfect("will have done", "наверняка уже сделал; к сроку — «(уже)"
                  " сделает к…» (Future Perfect)",
                  ("He will have arrived by now.", "Он наверняка уже приехал."),
                  brief=False)]),
    Verb("would",
         [("наст./буд.", "would («бы»)"),
          ("прош.", "would (от will: в косв. речи, привычка, отказ)")],
         "_I wouldn't do that._", "_Would you help me?_",
         [Meaning("Вежливая просьба, предложение", "вежливее, чем will;"
                  " Would you like…? — предложение",
                  ("Would you pass the salt, please? Would you like some tea?",
                   "Передайте, пожалуйста, соль. Хотите чаю?")),
          Meaning("Желание, предпочтение", "I'd like… — «хотел бы»; I'd rather…"
                  " — «лучше бы, предпочёл бы»",
                  ("I'd rather stay at home.", "Я бы лучше остался дома."),
                  brief=False),
          Meaning("Условное наклонение («бы»)", "would — в главном предложении;"
                  " в условии после if — Past Simple (if I had…), о прошлом — Past"
                  " Perfect (if I had known…). Но после"
                  " if would бывает: в вежливой просьбе (if you would wait…) и в"
                  " косвенном вопросе (I asked if he would come)",
                  ("I would buy a house if I had the money.",
                   "Я бы купил дом, если бы у меня были деньги.")),
          Meaning("Будущее в прошедшем", "в косвенной речи",
                  ("He said he would call.", "Он сказал, что позвонит."), brief=False),
          Meaning("Привычка в прошлом", "только действия; о состояниях — used to",
                  ("He would sit by the fire for hours.",
                   "Он, бывало, часами сидел у камина.")),
          Meaning("Отказ в прошлом (wouldn't)", "«никак не»",
                  ("The door wouldn't open.", "Дверь никак не открывалась."),
                  brief=False)],
         [Perfect("would have done", "сделал бы, но не сделал",
                  ("I would have come, but I was ill.", "Я бы пришёл, но был болен."))]),
    Verb("need",
         [("модальный", "need — в вопросах и отрицаниях; прош. нет"),
          ("смысловой", "need(s) to, needed to, will need to")],
         "_You needn't go._ / _You don't need to go._",
         "_Need I go?_ / _Do I need to go?_",
         [Meaning("Необходимость: модальный need (брит.; Need I…? — книжн.) или смысловой"
                  " need to", "Модальный — инфинитив без to; смысловой — в"
                  " любом времени, вопрос и отрицание через do",
                  ("Need I come tomorrow? Do I need to book a table?",
                   "Мне нужно приходить завтра? Нужно ли заказывать столик?")),
          Meaning("Что-то нужно сделать (needs doing)", "= needs to be done",
                  ("The car needs washing.", "Машину нужно помыть."), brief=False)]),
    Verb("needn't",
         [("наст./буд.", "needn't"), ("прош.", "didn't need to")],
         "_You needn't worry._", "_Need I worry?_ — _No, you needn't._",
         [Meaning("Нет необходимости", "= don't have to, «можно не»",
                  ("You needn't hurry.", "Можно не спешить.")),
          Meaning("Не было необходимости (didn't need to)", "обычно значит, что и"
                  " не делали; ср. needn't have done — сделали, но зря",
                  ("I didn't need to wait.", "Мне не пришлось ждать."), brief=False)],
         [Perfect("needn't have done", "сделал, но зря (можно было не делать)",
                  ("You needn't have cooked.", "Зря ты готовил."))]),
    Verb("dare",
         [("модальный", "dare, daren't (прош.: dared not, книжн.)"),
          ("смысловой", "dare(s) (to), dared (to), will dare (to)")],
         "_He daren't ask._ / _He doesn't dare (to) ask._",
         "_Dare he ask?_ (редко, книжн.) / _Does he dare (to) ask?_",
         [Meaning("Осмелиться, посметь", "чаще в отрицаниях и вопросах",
                  ("She didn't dare (to) say a word.",
                   "Она не посмела сказать ни слова.")),
          Meaning("Возмущение, угроза", "How dare…! — «как ты смеешь!»;"
                  " Don't you dare! — «только попробуй!»",
                  ("How dare you! Don't you dare touch it!",
                   "Как ты смеешь! Только тронь!")),
          Meaning("Вызов (I dare you to…); оборот I dare say — «пожалуй»", "",
                  ("I dare you to jump! I dare say you're right.",
                   "Слабо прыгнуть? Пожалуй, ты прав."), brief=False)]),
    Verb("had better",
         [("наст./буд.", "had better ('d better) + глагол без to"),
          ("прош.", "— (had здесь не прошедшее время)")],
         "_You'd better not go._",
         "_Hadn't we better go?_ (редко)",
         [Meaning("Настоятельный совет; had better not — «лучше не»",
                  "в конкретной ситуации, иначе — неприятности",
                  ("You'd better hurry or you'll be late.",
                   "Поторопись, а то опоздаешь.")),
          Meaning("Угроза (разг.)", "",
                  ("You'd better be on time!", "Смотри не опоздай!"), brief=False)]),
]
