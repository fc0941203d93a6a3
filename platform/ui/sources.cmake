# Sources of platform/ui.
list(APPEND VOVO_PLATFORM_SOURCES
)
