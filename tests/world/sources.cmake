list(APPEND VOVO_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AreasTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AreaSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuildingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConversationSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConversationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GadgetTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KidsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchoolSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WiringTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LightsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropsTest.cpp
)
