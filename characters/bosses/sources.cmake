# characters/bosses/
list(APPEND VOVO_GAME_SOURCES
)
