# Sources of platform/physics.
list(APPEND VOVO_PLATFORM_SOURCES
)
