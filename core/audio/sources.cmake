# core/audio/
list(APPEND VOVO_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CassetteTape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundEffect.cpp
)
