# Sources of platform/animation.
list(APPEND VOVO_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimationModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
)
