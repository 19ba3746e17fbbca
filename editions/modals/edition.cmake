# The modal-verbs edition: English modal verbs, an A4 and an A3 table.
set(EDITION_MAIN_CAPTION "Таблицы всех английских модальных глаголов - автор Орвиндар")
