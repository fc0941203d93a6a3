# core/events/
list(APPEND VOVO_GAME_SOURCES
)
