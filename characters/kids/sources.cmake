# characters/kids/
list(APPEND VOVO_GAME_SOURCES
)
