# world/lights/
list(APPEND VOVO_GAME_SOURCES
)
