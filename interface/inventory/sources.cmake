# interface/inventory/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Inventory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InventoryRestore.cpp
)
