# world/lights/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FlickerLight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ForceField.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ForceFieldBeam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ForceFieldTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LightSwitch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageLight.cpp
)
