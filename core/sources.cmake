# Game sources of core/.
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CharacterMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MiniGestureRecognizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkChecker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rotater.cpp
)
