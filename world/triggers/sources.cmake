# world/triggers/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CameraPathTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestItemTrigger.cpp
)
