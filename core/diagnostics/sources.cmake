# core/diagnostics/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NetworkChecker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XRayReplacement.cpp
)
