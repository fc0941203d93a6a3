# core/save/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InventoryState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InventoryStateCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneStateCodec.cpp
)
