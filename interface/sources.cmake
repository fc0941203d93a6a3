# Game sources of interface/.
list(APPEND VOVO_GAME_SOURCES
)
