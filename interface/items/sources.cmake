# interface/items/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ConsumableItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsumableItemContainer.cpp
)
