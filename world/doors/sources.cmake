# world/doors/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DoorBarricade.cpp
)
