# Sources of platform/camerapath.
list(APPEND VOVO_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CameraPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraPathAnimator.cpp
)
