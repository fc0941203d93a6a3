# Game sources of core/, by family.
include(${CMAKE_CURRENT_LIST_DIR}/audio/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/diagnostics/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/events/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/flow/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/input/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/save/sources.cmake)
