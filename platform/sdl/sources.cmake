# The windowed backend: set VOVO_SDL_SOURCES and VOVO_SDL_LIBS.
pkg_check_modules(VOVO_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(VOVO_EPOXY REQUIRED IMPORTED_TARGET epoxy)
set(VOVO_SDL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GlRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlBackend.cpp
)
set(VOVO_SDL_LIBS PkgConfig::VOVO_SDL2 PkgConfig::VOVO_EPOXY)
