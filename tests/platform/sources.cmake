list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilesWorkerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LifeCycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveKillTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerTest.cpp
)
# The kill and two-copies tests run a saving loop of their own and the game itself.
add_executable(vovo_save_loop ${CMAKE_CURRENT_LIST_DIR}/SaveLoopChild.cpp)
target_link_libraries(vovo_save_loop PRIVATE vovo_game vovo_warnings)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/SaveKillTest.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             VOVO_SAVE_LOOP_BINARY="$<TARGET_FILE:vovo_save_loop>" VOVO_GAME_BINARY="$<TARGET_FILE:vovo>")
