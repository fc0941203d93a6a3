# characters/enemies/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TargetSweep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaredevBrain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaredevOperator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaredevScout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaredevSurveyor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaredevTunneler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoachBrackett.cpp
)
