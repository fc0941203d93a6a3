# characters/creatures/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CreatureParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrZadara.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PressureSuitGuy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rerevoro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Squirrel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VovedeEggPod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VovedeEggPodTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VovedeHatchling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VovedeLarge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Zeus.cpp
)
