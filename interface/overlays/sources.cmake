# interface/overlays/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CreditsPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialScreen.cpp
)
