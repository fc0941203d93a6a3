# Game sources of interface/, by family.
include(${CMAKE_CURRENT_LIST_DIR}/controls/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/easing/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/hud/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/inventory/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/items/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/map/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/overlays/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/screens/sources.cmake)
