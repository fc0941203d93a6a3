# interface/hud/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BatteryBugGuage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Compass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HealthBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OkPrompt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaminaBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Recticle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DuveruRecticle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectorOption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectorWheel.cpp
)
