# core/flow/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BlackOutScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Credits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtils.cpp
)
