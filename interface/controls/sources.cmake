# interface/controls/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ButtonPad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DPad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeCam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIManager.cpp
)
