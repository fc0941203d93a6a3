# flow/manager/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerItemMarkers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerTaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerDoorsState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerSceneState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerVents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsScene.cpp
)
