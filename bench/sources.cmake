list(APPEND VOVO_BENCH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationBench.cpp ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFramesBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TapsBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RangedBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HudBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SteadyFrameBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/AllocationCount.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/SceneGatherReference.cpp
)
