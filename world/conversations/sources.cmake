# world/conversations/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ConversationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConversationTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameCharacter.cpp
)
