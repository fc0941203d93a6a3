# interface/store/
list(APPEND VOVO_GAME_SOURCES
)
