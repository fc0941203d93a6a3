# core/flow/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BlackOutScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Credits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerItemMarkers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerTaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerDoorsState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerSceneState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerVents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneTrigger.cpp
)
