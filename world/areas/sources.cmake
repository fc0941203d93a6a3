# world/areas/
list(APPEND VOVO_GAME_SOURCES
)
