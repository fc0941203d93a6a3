# world/levels/
list(APPEND VOVO_GAME_SOURCES
)
