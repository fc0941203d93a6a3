# Sources of platform/music.
list(APPEND VOVO_PLATFORM_SOURCES
)
