# Game sources of world/.
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DoorBarricade.cpp
)
