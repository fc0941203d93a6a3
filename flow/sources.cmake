# Game sources of flow/, by family.
include(${CMAKE_CURRENT_LIST_DIR}/diagnostics/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/manager/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/save/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/scenes/sources.cmake)
