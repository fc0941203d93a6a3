# world/cages/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Cage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Crystal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Prisoners.cpp
)
