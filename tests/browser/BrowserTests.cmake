# The published page in headless Chromium: corvale-host publishes the demo
# projects under Wine into the build tree, then node's test runner drives
# Debian's chromium through playwright-core (both pinned by npm, package-lock.json).
find_program(NODE_EXECUTABLE NAMES node nodejs)
find_program(CHROMIUM_EXECUTABLE NAMES chromium chromium-browser PATHS /usr/bin)
if(NOT NODE_EXECUTABLE OR NOT CHROMIUM_EXECUTABLE)
  message(WARNING "node or chromium not found: the browser tests are left out")
  return()
endif()

set(CORVALE_BROWSER_PAGES ${CMAKE_BINARY_DIR}/browser-pages)

add_test(NAME browser_publish
         COMMAND sh ${CMAKE_SOURCE_DIR}/tests/browser/publish-pages.sh ${WINE_EXECUTABLE}
                 $<TARGET_FILE:corvale-host> ${CORVALE_BROWSER_PAGES}
                 ${CMAKE_SOURCE_DIR}/node_modules
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(browser_publish PROPERTIES FIXTURES_REQUIRED wine
                     FIXTURES_SETUP browser_pages ENVIRONMENT "${CORVALE_WINE_ENV}")

file(GLOB CORVALE_BROWSER_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/browser/*.test.mjs)
add_test(NAME browser_tests
         COMMAND ${NODE_EXECUTABLE} --test ${CORVALE_BROWSER_TESTS}
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(browser_tests PROPERTIES FIXTURES_REQUIRED "wine;browser_pages"
                     ENVIRONMENT "${CORVALE_WINE_ENV};CORVALE_PAGES=${CORVALE_BROWSER_PAGES};CORVALE_CHROMIUM=${CHROMIUM_EXECUTABLE}"
                     TIMEOUT 300)
