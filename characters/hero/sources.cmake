# characters/hero/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameCam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vovo.cpp
)
