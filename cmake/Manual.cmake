# The manual, Corvale.pdf, written beside Corvale.uvlx: the properties
# sheet's Help button opens the PDF of the library's own name in its folder.
# Headless Chromium prints it from docs/manual (tools/build_manual.py).
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
find_program(CHROMIUM_EXECUTABLE NAMES chromium chromium-browser PATHS /usr/bin REQUIRED)
# Debian's python3, which has python3-markdown (tools/setup.sh installs it).
find_program(DEBIAN_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(PDFTOTEXT_EXECUTABLE NAMES pdftotext REQUIRED)

# The commit's date, which the manual and the release zip carry instead of
# the clock's. Looked up on every build; the file changes (and what depends
# on it is made again) only when the date does.
set(CORVALE_SOURCE_DATE ${CMAKE_BINARY_DIR}/source-date.txt)
add_custom_target(corvale_source_date
                  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/source_date.py
                          ${CORVALE_SOURCE_DATE}
                  BYPRODUCTS ${CORVALE_SOURCE_DATE}
                  COMMENT "The commit's date for the release")

set(CORVALE_MANUAL ${CMAKE_BINARY_DIR}/bin/Corvale.pdf)
file(GLOB CORVALE_MANUAL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/manual/*.md
     ${CMAKE_SOURCE_DIR}/docs/manual/*.css ${CMAKE_SOURCE_DIR}/docs/manual/images/*.png)
add_custom_command(OUTPUT ${CORVALE_MANUAL}
                   COMMAND ${DEBIAN_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/build_manual.py
                           --version ${CORVALE_VERSION} --out ${CORVALE_MANUAL}
                           --date-file ${CORVALE_SOURCE_DATE}
                           --node ${NODE_EXECUTABLE} --chromium ${CHROMIUM_EXECUTABLE}
                   DEPENDS ${CORVALE_MANUAL_SOURCES} ${CMAKE_SOURCE_DIR}/tools/build_manual.py
                           ${CMAKE_SOURCE_DIR}/tools/print_pdf.mjs
                           ${CMAKE_SOURCE_DIR}/resources/ReleaseVersion.h
                           ${CORVALE_SOURCE_DATE} corvale_source_date
                   COMMENT "Printing the manual, Corvale.pdf")
add_custom_target(corvale_manual ALL DEPENDS ${CORVALE_MANUAL})

# The printed manual: its chapters, pictures, page numbers and links.
add_test(NAME manual_pdf
         COMMAND ${DEBIAN_PYTHON3} ${CMAKE_SOURCE_DIR}/tests/manual/check_manual.py
                 ${CORVALE_MANUAL} ${CMAKE_SOURCE_DIR}/docs/manual/manual.md ${CORVALE_VERSION})
