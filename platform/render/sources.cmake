# Sources of platform/render.
list(APPEND VOVO_PLATFORM_SOURCES
)
