# characters/students/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StudentBody.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WrenHolloway.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TobiasOstrand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BenediktQuenbyCorwin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnselmRutherby.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaxDamage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MiloFerrant.cpp
)
