# interface/map/
list(APPEND VOVO_GAME_SOURCES
)
