# Game sources of characters/.
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseCharacter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameCam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TargetableObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TargetableObjectManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vovo.cpp
)
