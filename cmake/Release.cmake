# The release zip, dist/Corvale-VERSION.zip of this build (tools/release.sh
# makes it from a clean build and copies it to the repository's dist/), and
# the test that unpacks it into an empty folder and uses it from there alone.
set(CORVALE_RELEASE_ZIP ${CMAKE_BINARY_DIR}/dist/Corvale-${CORVALE_VERSION}.zip)
add_custom_command(OUTPUT ${CORVALE_RELEASE_ZIP}
                   COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_release.py
                           --version ${CORVALE_VERSION} --bin ${CMAKE_BINARY_DIR}/bin
                           --modules ${CMAKE_SOURCE_DIR}/node_modules --out ${CORVALE_RELEASE_ZIP}
                           --date-file ${CORVALE_SOURCE_DATE}
                   DEPENDS Corvale corvale-host $<TARGET_FILE:Corvale>
                           $<TARGET_FILE:corvale-host> ${CORVALE_MANUAL}
                           ${CMAKE_SOURCE_DIR}/tools/make_release.py
                           ${CMAKE_SOURCE_DIR}/docs/release/README.txt
                           ${CMAKE_SOURCE_DIR}/package-lock.json
                           ${CORVALE_SOURCE_DATE} corvale_source_date
                   COMMENT "Packing the release, Corvale-${CORVALE_VERSION}.zip")
add_custom_target(corvale_release ALL DEPENDS ${CORVALE_RELEASE_ZIP})

add_test(NAME release_zip
         COMMAND sh ${CMAKE_SOURCE_DIR}/tests/release/check-release.sh ${WINE_EXECUTABLE}
                 ${CORVALE_RELEASE_ZIP} ${CORVALE_VERSION} ${NODE_EXECUTABLE}
                 ${CHROMIUM_EXECUTABLE})
# It saves a picture into the artifacts folder as the GUI tests do (under the
# lock of cmake/WineTests.cmake).
set_tests_properties(release_zip PROPERTIES FIXTURES_REQUIRED wine
                     ENVIRONMENT "${CORVALE_WINE_ENV}" TIMEOUT 300 RESOURCE_LOCK display)

# The release is reproducible: building it again in a fresh folder gives the
# same zip, byte for byte. The build takes every core it is given, so it runs
# alone: beside it, the Wine tests' timing and process starts suffer.
add_test(NAME release_reproducible
         COMMAND sh ${CMAKE_SOURCE_DIR}/tests/release/check-reproducible.sh ${CMAKE_SOURCE_DIR}
                 ${CMAKE_TOOLCHAIN_FILE} ${CMAKE_BINARY_DIR}/reproducible ${CORVALE_RELEASE_ZIP})
set_tests_properties(release_reproducible PROPERTIES TIMEOUT 1800 RUN_SERIAL TRUE)

# The notices name every library and start-up file of the toolchain that
# the link maps show in the shipped binaries.
add_test(NAME release_notices
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/release/check_notices.py
                 ${CORVALE_RELEASE_ZIP} ${CORVALE_LINK_MAPS}/Corvale.map
                 ${CORVALE_LINK_MAPS}/corvale-host.map)
