# interface/screens/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DeathPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InventoryManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemsScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemsScreenSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KidsSavedPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Notebook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotebookSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlingshotAmmoScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StepKidScreen.cpp
)
