list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NearbyStaticsBroadphaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsContactTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsQueryTest.cpp
)
