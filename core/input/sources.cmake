# core/input/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MiniGestureRecognizer.cpp
)
