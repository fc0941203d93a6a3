# world/levels/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GymLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetesHouseLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighSchoolBasementLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighSchoolZone2Level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighSchoolZone4Level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighSchoolZone6Level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelScriptHelpers.cpp
)
