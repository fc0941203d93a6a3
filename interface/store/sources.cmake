# interface/store/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StorePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VendingMachine.cpp
)
