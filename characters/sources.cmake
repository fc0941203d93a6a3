# Game sources of characters/.
list(APPEND VOVO_GAME_SOURCES
)
