# interface/items/
list(APPEND VOVO_GAME_SOURCES
)
