# Sources of platform/music.
list(APPEND VOVO_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MusicPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicTheme.cpp
)
