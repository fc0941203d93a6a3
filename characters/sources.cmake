# Game sources of characters/, by family.
include(${CMAKE_CURRENT_LIST_DIR}/base/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/bosses/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/enemies/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/hero/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/kids/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/students/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/targeting/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/weapons/sources.cmake)
