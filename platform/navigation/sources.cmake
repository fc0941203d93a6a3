# Sources of platform/navigation.
list(APPEND VOVO_PLATFORM_SOURCES
)
