# interface/inventory/
list(APPEND VOVO_GAME_SOURCES
)
