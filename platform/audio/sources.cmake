# Sources of platform/audio.
list(APPEND VOVO_PLATFORM_SOURCES
)
