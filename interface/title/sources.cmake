# interface/title/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StartScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartScreenCam.cpp
)
