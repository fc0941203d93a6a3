# characters/targeting/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TargetableObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TargetableObjectManager.cpp
)
