# Game sources of core/.
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CassetteTape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MiniGestureRecognizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkChecker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rotater.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XRayReplacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InventoryState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneState.cpp
)
