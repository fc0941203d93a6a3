# interface/hud/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HealthBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OkPrompt.cpp
)
