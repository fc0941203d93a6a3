# The windowed backend: set VOVO_SDL_SOURCES and VOVO_SDL_LIBS.
set(VOVO_SDL_SOURCES "")
set(VOVO_SDL_LIBS "")
