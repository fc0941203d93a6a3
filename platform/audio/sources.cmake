# Sources of platform/audio. The SDL2_mixer output is compiled in here; it opens a device only in
# a windowed run.
pkg_check_modules(VOVO_SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
list(APPEND VOVO_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaModules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mixer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudioOutput.cpp
)
list(APPEND VOVO_PLATFORM_LIBS PkgConfig::VOVO_SDL2_MIXER)
