list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AllocationCount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneGatherReference.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TempFolder.cpp
)
