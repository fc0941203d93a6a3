# Sources of platform/animation.
list(APPEND VOVO_PLATFORM_SOURCES
)
