# interface/easing/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimatedUIElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelApproach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PulseScale.cpp
)
