# Game sources of world/.
list(APPEND VOVO_GAME_SOURCES
)
