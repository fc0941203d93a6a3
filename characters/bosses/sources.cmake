# characters/bosses/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BossMoves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Meneleaus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Agamemnon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Odysseus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Patroclaus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TelemonianAias.cpp
)
