# Windows build: the plug-in library, the host driver and the Wine-run tests.
add_compile_definitions(UNICODE _UNICODE __USE_MINGW_ANSI_STDIO=1 WINVER=0x0601
                        _WIN32_WINNT=0x0601 NOMINMAX)
# Link the runtime statically: the library and the driver import only
# Windows system DLLs.
add_link_options(-static -static-libgcc -static-libstdc++)
# No link time in the PE headers: the same objects link to the same bytes.
add_link_options(-Wl,--no-insert-timestamp)

# Resources drawn by our script.
set(CORVALE_IMAGE_DIR ${CMAKE_BINARY_DIR}/images)
set(CORVALE_IMAGES ${CORVALE_IMAGE_DIR}/toolbar.bmp ${CORVALE_IMAGE_DIR}/searchicon.png
    ${CORVALE_IMAGE_DIR}/website.ico ${CORVALE_IMAGE_DIR}/page.ico ${CORVALE_IMAGE_DIR}/folder.ico
    ${CORVALE_IMAGE_DIR}/menuroot.ico ${CORVALE_IMAGE_DIR}/menuitem.ico
    ${CORVALE_IMAGE_DIR}/menuitemwarning.ico ${CORVALE_IMAGE_DIR}/checkoff.ico
    ${CORVALE_IMAGE_DIR}/checkon.ico ${CORVALE_IMAGE_DIR}/checkmixed.ico)
add_custom_command(OUTPUT ${CORVALE_IMAGES}
                   COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/draw_images.py
                           ${CORVALE_IMAGE_DIR}
                   DEPENDS ${CMAKE_SOURCE_DIR}/tools/draw_images.py
                   COMMENT "Drawing the library's images")
add_custom_target(corvale_images DEPENDS ${CORVALE_IMAGES})
set(CORVALE_RC ${CMAKE_SOURCE_DIR}/resources/Corvale.rc)
# The resource compiler reports no included files: each dialog's own .rc
# file and the ids are named here.
file(GLOB CORVALE_RC_PARTS CONFIGURE_DEPENDS resources/*.rc resources/*.h)
set_source_files_properties(${CORVALE_RC} PROPERTIES OBJECT_DEPENDS
                            "${CORVALE_IMAGES};${CORVALE_RC_PARTS}")
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${CORVALE_IMAGE_DIR} -I${CMAKE_SOURCE_DIR}/resources")
enable_language(RC)

file(GLOB CORVALE_WIN32_SOURCES CONFIGURE_DEPENDS
     framework/win32/*.cpp preview/*.cpp editor/*.cpp dialogs/*.cpp controls/*.cpp)
add_library(corvale_objects STATIC ${CORVALE_NEUTRAL_SOURCES} ${CORVALE_WIN32_SOURCES})
target_include_directories(corvale_objects PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(corvale_objects PUBLIC CORVALE_BUILDING_DLL)
set(CORVALE_SYSTEM_LIBS comctl32 gdi32 user32 advapi32 shell32 comdlg32 ole32 oleaut32 oleacc uuid
    windowscodecs)
target_link_libraries(corvale_objects PUBLIC ${CORVALE_SYSTEM_LIBS})

add_library(Corvale SHARED core/Exports.cpp ${CORVALE_RC})
target_link_libraries(Corvale PRIVATE corvale_objects)
set_target_properties(Corvale PROPERTIES PREFIX "" SUFFIX ".uvlx" OUTPUT_NAME Corvale)
# Link maps of the shipped binaries: what the linker took from which library
# (the release's notices must name each one; test release_notices).
set(CORVALE_LINK_MAPS ${CMAKE_BINARY_DIR}/maps)
file(MAKE_DIRECTORY ${CORVALE_LINK_MAPS})
target_link_options(Corvale PRIVATE -Wl,-Map=${CORVALE_LINK_MAPS}/Corvale.map)
add_dependencies(Corvale corvale_images)

# The host driver. It reaches the plug-in's object only by slot; the
# framework code it uses comes from the objects library, and so does the
# dialog code of select-page, which no slot opens (it runs on the loaded
# library's resources).
file(GLOB HOST_SOURCES CONFIGURE_DEPENDS host/*.cpp)
add_executable(corvale-host ${HOST_SOURCES})
target_include_directories(corvale-host PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(corvale-host PRIVATE -municode -Wl,-Map=${CORVALE_LINK_MAPS}/corvale-host.map)
# version: the release number that `info` reads from the library's file.
target_link_libraries(corvale-host PRIVATE corvale_objects version)
add_dependencies(corvale-host Corvale)

include(cmake/WineTests.cmake)
include(cmake/Manual.cmake)
include(cmake/Release.cmake)

# Benchmarks of the controls under Wine (bench/win/*.cpp, timed by the
# program itself), run by hand (docs/benchmarks.md): built with everything,
# not run by the tests, whose GUI programs they would share the display with.
file(GLOB WIN_BENCH_SOURCES CONFIGURE_DEPENDS bench/win/*.cpp)
foreach(src ${WIN_BENCH_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src} tests/gui/IconFont.cpp tests/common/RepositoryPath.cpp
                         ${CORVALE_RC})
  target_link_libraries(${name} PRIVATE corvale_objects)
  target_link_options(${name} PRIVATE -mconsole)
  add_dependencies(${name} corvale_images)
endforeach()

# Published-page tests in headless Chromium.
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/browser/BrowserTests.cmake)
  include(${CMAKE_SOURCE_DIR}/tests/browser/BrowserTests.cmake)
endif()
