# Sources of platform/navigation. Debian's librecast-dev ships neither pkg-config nor CMake files.
find_path(VOVO_RECAST_INCLUDE_DIR DetourCrowd.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib DetourCrowd DetourTileCache Detour Recast)
  find_library(VOVO_RECAST_${lib} ${lib} REQUIRED)
endforeach()
if(NOT TARGET vovo_recast)
  add_library(vovo_recast INTERFACE IMPORTED)
  set_target_properties(vovo_recast PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${VOVO_RECAST_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${VOVO_RECAST_DetourCrowd};${VOVO_RECAST_DetourTileCache};${VOVO_RECAST_Detour};${VOVO_RECAST_Recast}")
endif()
list(APPEND VOVO_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NavAgent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavCacheFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Navigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavObstacle.cpp
)
list(APPEND VOVO_PLATFORM_LIBS vovo_recast)
