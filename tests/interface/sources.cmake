list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimatedUIElementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonPadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelApproachTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OverlaysTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestLogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchControlsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HudLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InventoryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitleScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InventoryRestoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HudWidgetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreAndItemsScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotebookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OkPromptTest.cpp
)
