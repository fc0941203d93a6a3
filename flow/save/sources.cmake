# flow/save/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CurrentInventoryState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrentSaveState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrentSceneState.cpp
)
