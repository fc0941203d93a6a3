# world/areas/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AreaLid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AreaManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AreaManagerWiring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneWiring.cpp
)
