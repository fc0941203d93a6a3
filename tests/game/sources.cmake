list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DaredevCombatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlingshotWheelTest.cpp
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
  ${CMAKE_CURRENT_LIST_DIR}/StoreSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadInputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadRecordTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PerfHistogramTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentReferenceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReadmeTest.cpp
)
# The bad-input tests run the game itself.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/BadInputTest.cpp ${CMAKE_CURRENT_LIST_DIR}/BadRecordTest.cpp
             APPEND PROPERTY COMPILE_DEFINITIONS
             VOVO_GAME_BINARY="$<TARGET_FILE:vovo>")
