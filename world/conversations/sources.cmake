# world/conversations/
list(APPEND VOVO_GAME_SOURCES
)
