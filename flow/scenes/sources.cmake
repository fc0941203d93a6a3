# flow/scenes/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SceneTrigger.cpp
)
