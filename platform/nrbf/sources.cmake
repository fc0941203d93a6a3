# Sources of platform/nrbf.
list(APPEND VOVO_PLATFORM_SOURCES
)
