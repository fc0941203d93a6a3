# The SDL backend's tests: their own executable, run under xvfb-run when it is there. Without a
# display or OpenGL 3.3 they skip. Mesa's own leaks are not ours, so LeakSanitizer is off here.
add_executable(vovo_sdl_tests
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudioTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlDialogBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHudTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHudLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlLevelHudTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlLevelViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlInputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlRenderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlSavesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlTitleScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlWormsLairTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/TempFolder.cpp
)
target_link_libraries(vovo_sdl_tests PRIVATE vovo_game vovo_platform_sdl vovo_platform_headless GTest::gtest GTest::gtest_main vovo_warnings)
target_compile_definitions(vovo_sdl_tests PRIVATE VOVO_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
                                                 ${VOVO_CONTENT_DIR_DEFINITION})
find_program(VOVO_XVFB_RUN xvfb-run)
if(VOVO_XVFB_RUN)
  add_test(NAME vovo_sdl_tests
           COMMAND ${VOVO_ISOLATED_HOME} ${VOVO_XVFB_RUN} -a -s "-screen 0 2048x2048x24" $<TARGET_FILE:vovo_sdl_tests>)
else()
  add_test(NAME vovo_sdl_tests COMMAND ${VOVO_ISOLATED_HOME} $<TARGET_FILE:vovo_sdl_tests>)
endif()
set_tests_properties(vovo_sdl_tests PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")

# The game binary: a headless run needs none of the window's or sound's libraries, and a windowed
# run finds its backend module.
add_test(NAME vovo_headless_links_no_window_or_sound_libraries
         COMMAND sh -c "! readelf -d \"$1\" | grep NEEDED | grep -E 'SDL|asound|pulse|epoxy|GL'" sh $<TARGET_FILE:vovo>)
if(VOVO_XVFB_RUN)
  add_test(NAME vovo_windowed_run_loads_its_backend
           COMMAND ${VOVO_ISOLATED_HOME} ${VOVO_XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:vovo> --frames 3
                   --scene Sandbox)
  set_tests_properties(vovo_windowed_run_loads_its_backend PROPERTIES
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy")
  add_test(NAME vovo_windowed_run_keeps_the_audio_librarys_lines_off_stderr
           COMMAND ${VOVO_ISOLATED_HOME} ${VOVO_XVFB_RUN} -a -s "-screen 0 1280x720x24"
                   bash ${CMAKE_CURRENT_LIST_DIR}/windowed-quiet.sh $<TARGET_FILE:vovo>)
  set_tests_properties(vovo_windowed_run_keeps_the_audio_librarys_lines_off_stderr PROPERTIES
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
