list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RollTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StrikeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandWeaponTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroSwingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterBehaviourTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameCamTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroMovementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TargetingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VovoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TargetSweepTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaredevTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoachBrackettTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DaredevSquadTest.cpp
)
