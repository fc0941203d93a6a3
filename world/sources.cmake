# Game sources of world/, by family.
include(${CMAKE_CURRENT_LIST_DIR}/areas/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/buildings/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/conversations/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/doors/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/levels/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/lights/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/props/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/triggers/sources.cmake)
