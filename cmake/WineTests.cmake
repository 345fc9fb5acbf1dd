# GoogleTest programs run under Wine with a private prefix in the build tree
# and one wineserver kept alive for the whole run.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

find_program(WINE_EXECUTABLE NAMES wine REQUIRED)
find_program(WINESERVER_EXECUTABLE NAMES wineserver REQUIRED)
find_program(MINGW_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
set(CORVALE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)

# The fonts the test programs see: Wine's own (fonts-wine, linked into each
# prefix's Fonts folder by tools/wine-start.sh) and the font files of the
# Debian packages tools/setup.sh installs, which Wine finds through
# fontconfig. Wine would list every font of the machine that way; this
# configuration names a folder of links to those packages' files alone, so
# that the font list, and the pictures that show it, are the same on every
# machine. The system's conf.d still sets how fonts are rendered.
set(CORVALE_WINE_FONT_PACKAGES fonts-liberation2 fonts-dejavu-core)
set(CORVALE_WINE_FONTS ${CMAKE_BINARY_DIR}/wine-fonts)
set(CORVALE_WINE_FONTS_CONF ${CMAKE_BINARY_DIR}/wine-fonts.conf)
execute_process(COMMAND dpkg-query -L ${CORVALE_WINE_FONT_PACKAGES}
                OUTPUT_VARIABLE package_files RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "The font packages ${CORVALE_WINE_FONT_PACKAGES} are not installed (tools/setup.sh)")
endif()
file(REMOVE_RECURSE ${CORVALE_WINE_FONTS})
file(MAKE_DIRECTORY ${CORVALE_WINE_FONTS})
string(REPLACE "\n" ";" package_files "${package_files}")
foreach(path ${package_files})
  if(path MATCHES "\\.(ttf|otf)$" AND EXISTS ${path})
    get_filename_component(font ${path} NAME)
    file(CREATE_LINK ${path} ${CORVALE_WINE_FONTS}/${font} SYMBOLIC)
  endif()
endforeach()
file(WRITE ${CORVALE_WINE_FONTS_CONF}
     "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
     "<!-- Written by cmake/WineTests.cmake: the fonts of ${CORVALE_WINE_FONT_PACKAGES} only. -->\n"
     "<fontconfig>\n  <dir>${CORVALE_WINE_FONTS}</dir>\n"
     "  <cachedir>${CMAKE_BINARY_DIR}/wine-fonts-cache</cachedir>\n"
     "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")

set(CORVALE_WINE_ENV "WINEPREFIX=${CORVALE_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;CORVALE_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts;FONTCONFIG_FILE=${CORVALE_WINE_FONTS_CONF}")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/artifacts)

add_test(NAME wine_start COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-start.sh ${CORVALE_WINEPREFIX})
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${CORVALE_WINE_ENV}")
add_test(NAME wine_stop COMMAND sh -c "WINEPREFIX='${CORVALE_WINEPREFIX}' '${WINESERVER_EXECUTABLE}' -k || true")
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)

# add_wine_test(NAME TARGET [ARGS...]): runs a Windows program of this build under Wine.
function(add_wine_test name target)
  add_test(NAME ${name} COMMAND ${WINE_EXECUTABLE} $<TARGET_FILE:${target}> ${ARGN}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${CORVALE_WINE_ENV}")
endfunction()

# Code shared by tests that play the host (library loading, slot calls, project files).
set(HOST_SUPPORT_SOURCES host/PluginLibrary.cpp host/ProjectFile.cpp host/HostFiles.cpp host/HostCommand.cpp
    host/PictureWriter.cpp host/SiteStructureCheck.cpp)

# A library whose toolbar text crashes: the driver's crash report is tested
# with it.
add_library(corvale_crashing_library SHARED tests/win/crash/CrashingLibrary.cpp)
set_target_properties(corvale_crashing_library PROPERTIES PREFIX "" OUTPUT_NAME CrashingLibrary)

# Wine draws with its built-in light visual style by default, so the main
# prefix shows the themed face of the controls. A second prefix with the
# visual style switched off shows the classic face: the GUI test program
# runs there a second time for the suites named Classic*.
set(CORVALE_CLASSIC_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix-classic)
set(CORVALE_CLASSIC_WINE_ENV "WINEPREFIX=${CORVALE_CLASSIC_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;CORVALE_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts;FONTCONFIG_FILE=${CORVALE_WINE_FONTS_CONF}")
add_test(NAME wine_start_classic
         COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-start.sh ${CORVALE_CLASSIC_WINEPREFIX} classic)
set_tests_properties(wine_start_classic PROPERTIES FIXTURES_SETUP wine_classic
                     ENVIRONMENT "${CORVALE_CLASSIC_WINE_ENV}")
add_test(NAME wine_stop_classic COMMAND sh -c "WINEPREFIX='${CORVALE_CLASSIC_WINEPREFIX}' '${WINESERVER_EXECUTABLE}' -k || true")
set_tests_properties(wine_stop_classic PROPERTIES FIXTURES_CLEANUP wine_classic)

# Stands in for the PDF viewer that the Help button opens the manual with.
add_executable(corvale_record_open tests/tools/RecordOpen.cpp)
target_link_options(corvale_record_open PRIVATE -municode -mconsole)

# One test program per folder of tests/: tests/win (library and driver),
# tests/gui (dialogs on the Xvfb display).
foreach(kind win gui)
  file(GLOB sources CONFIGURE_DEPENDS tests/${kind}/*.cpp)
  if(sources)
    file(GLOB common CONFIGURE_DEPENDS tests/common/*.cpp)
    list(APPEND sources ${common})
    add_executable(corvale_${kind}_tests ${sources} ${HOST_SUPPORT_SOURCES} ${CORVALE_RC})
    target_link_libraries(corvale_${kind}_tests PRIVATE corvale_objects version GTest::gtest_main)
    target_link_options(corvale_${kind}_tests PRIVATE -mconsole)
    add_dependencies(corvale_${kind}_tests Corvale corvale-host corvale_images corvale_record_open
                     corvale_crashing_library)
    add_wine_test(${kind}_tests corvale_${kind}_tests)
  endif()
endforeach()
set_tests_properties(gui_tests PROPERTIES ENVIRONMENT "${CORVALE_WINE_ENV};GTEST_FILTER=-Classic*")
add_test(NAME gui_tests_classic COMMAND ${WINE_EXECUTABLE} $<TARGET_FILE:corvale_gui_tests>
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(gui_tests_classic PROPERTIES FIXTURES_REQUIRED wine_classic
                     ENVIRONMENT "${CORVALE_CLASSIC_WINE_ENV};GTEST_FILTER=Classic*")
# The programs that open windows and start the driver share the X display
# and the artifacts folder: one at a time, so that no window of one takes
# the activation, the focus or the pointer from a dialog another is driving,
# and so that a save in one prefix never removes a temporary file that a
# process of the other prefix holds open (each prefix has its own Wine
# server, and a file's sharing mode holds only within one).
set_tests_properties(gui_tests gui_tests_classic win_tests PROPERTIES RESOURCE_LOCK display)

# Saves on a full disk (a small tmpfs mounted for the test; skipped where
# mounting is not allowed).
add_test(NAME full_disk_save
         COMMAND sh ${CMAKE_SOURCE_DIR}/tests/win/full-disk.sh ${WINE_EXECUTABLE}
                 $<TARGET_FILE:corvale-host> ${CMAKE_BINARY_DIR}/full-disk)
set_tests_properties(full_disk_save PROPERTIES FIXTURES_REQUIRED wine SKIP_RETURN_CODE 77
                     ENVIRONMENT "${CORVALE_WINE_ENV}")

# The shipped binaries import only Windows system DLLs and export the five
# functions under their plain names.
add_test(NAME binary_imports_exports
         COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${MINGW_OBJDUMP} -DLIBRARY=$<TARGET_FILE:Corvale>
                 -DHOST=$<TARGET_FILE:corvale-host> -P ${CMAKE_SOURCE_DIR}/tests/check_binaries.cmake)

# Modules that stand in for the visual-styles library in the theme helper's
# tests: one with every entry, one without CloseThemeData and
# DrawThemeBackground.
# A module that tells an application identity longer than a path buffer.
add_library(identity_standin SHARED tests/standin/IdentityStandIn.cpp)
set_target_properties(identity_standin PROPERTIES PREFIX "")
add_dependencies(corvale_gui_tests identity_standin)

foreach(standin full partial)
  add_library(theme_standin_${standin} SHARED tests/standin/ThemeStandIn.cpp)
  set_target_properties(theme_standin_${standin} PROPERTIES PREFIX "")
  if(standin STREQUAL partial)
    target_compile_definitions(theme_standin_${standin} PRIVATE CORVALE_PARTIAL_STANDIN)
  endif()
  add_dependencies(corvale_gui_tests theme_standin_${standin})
endforeach()
