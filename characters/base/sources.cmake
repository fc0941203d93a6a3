# characters/base/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseCharacter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseCharacterMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseCharacterStrikes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseCharacterHits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseCharacterWindUpCancels.cpp
)
