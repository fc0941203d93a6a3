# interface/hud/
list(APPEND VOVO_GAME_SOURCES
)
