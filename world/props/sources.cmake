# world/props/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CharacterMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rotater.cpp
)
