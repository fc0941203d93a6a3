# Game sources of interface/.
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UIManager.cpp
)
