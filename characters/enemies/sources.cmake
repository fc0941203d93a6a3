# characters/enemies/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TargetSweep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaredevBrain.cpp
)
