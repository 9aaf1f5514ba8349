# The tests of the web build (build/web/site), skipped while there is no web build: its
# download within the size a phone should fetch, and the browser test (headless Chromium through
# chromedriver plays from the title to a lobby rally by taps and finds the profile kept after a
# reload), registered when Chromium and chromedriver are installed.
find_program(EDGEBALL_CHROMEDRIVER chromedriver)
find_program(EDGEBALL_CHROMIUM chromium)
find_program(EDGEBALL_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(EDGEBALL_SYSTEM_PYTHON)
  add_test(NAME web.download COMMAND ${EDGEBALL_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tests/web/download_size.py
    --site ${CMAKE_SOURCE_DIR}/build/web/site)
  set_tests_properties(web.download PROPERTIES SKIP_RETURN_CODE 77)
endif()
if(EDGEBALL_CHROMEDRIVER AND EDGEBALL_CHROMIUM AND EDGEBALL_SYSTEM_PYTHON)
  add_test(NAME web.browser COMMAND ${EDGEBALL_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tests/web/browser_test.py
    --site ${CMAKE_SOURCE_DIR}/build/web/site)
  set_tests_properties(web.browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL ON)
endif()
