# The SDL backend's tests: their own executable, run under xvfb-run when it is there. Without a
# display or OpenGL 3.3 they skip. Mesa's own leaks are not ours, so LeakSanitizer is off here.
add_executable(vovo_sdl_tests ${CMAKE_CURRENT_LIST_DIR}/SdlAudioTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SdlDialogBoxTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SdlInputTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SdlRenderTest.cpp)
target_link_libraries(vovo_sdl_tests PRIVATE vovo_game vovo_platform_sdl vovo_platform_headless GTest::gtest GTest::gtest_main vovo_warnings)
target_compile_definitions(vovo_sdl_tests PRIVATE VOVO_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
                                                 ${VOVO_CONTENT_DIR_DEFINITION})
find_program(VOVO_XVFB_RUN xvfb-run)
if(VOVO_XVFB_RUN)
  add_test(NAME vovo_sdl_tests COMMAND ${VOVO_XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:vovo_sdl_tests>)
else()
  add_test(NAME vovo_sdl_tests COMMAND vovo_sdl_tests)
endif()
set_tests_properties(vovo_sdl_tests PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")
