# world/buildings/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BuildingFloor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuildingFloorTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShadowPlane.cpp
)
