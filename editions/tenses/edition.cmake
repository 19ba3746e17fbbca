# The tenses edition: English tenses in the active and passive voice, one A3 table.
set(EDITION_MAIN_CAPTION "Английские времена в 2-х залогах - автор Орвиндар")
