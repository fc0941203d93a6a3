# characters/kids/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AuditoriumKid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GymKid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GymKidSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Kid.cpp
)
