# Game sources of core/.
list(APPEND VOVO_GAME_SOURCES
)
