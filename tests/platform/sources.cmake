list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilesWorkerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LifeCycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerTest.cpp
)
