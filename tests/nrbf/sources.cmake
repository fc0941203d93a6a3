list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/InventoryStateCodecTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NrbfReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveRecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneStateActiveSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneStateCodecTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VariantWriter.cpp
)
