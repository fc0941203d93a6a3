# characters/weapons/
list(APPEND VOVO_GAME_SOURCES
)
