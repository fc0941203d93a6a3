# interface/screens/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DeathPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KidsSavedPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestLog.cpp
)
