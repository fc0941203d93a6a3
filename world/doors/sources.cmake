# world/doors/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AuditoriumDoorHatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Door.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorBarricade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorBarricadeTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorOpener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Drawer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GarageDoor.cpp
)
