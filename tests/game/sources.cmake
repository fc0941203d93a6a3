list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DaredevCombatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlackOutScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TapsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmallComponentsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneRecordTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemMarkersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterSceneItemsTest.cpp
)
