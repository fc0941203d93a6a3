# world/props/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Beaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BossBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Chair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterMovement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Prop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rotater.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Teleporter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vase.cpp
)
