# interface/screens/
list(APPEND VOVO_GAME_SOURCES
)
