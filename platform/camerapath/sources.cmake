# Sources of platform/camerapath.
list(APPEND VOVO_PLATFORM_SOURCES
)
