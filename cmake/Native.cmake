# Native Linux build of the platform-neutral code.
option(CORVALE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
option(CORVALE_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(CORVALE_BENCH "Build the benchmarks" ON)

# UndefinedBehaviorSanitizer stops the run at its first report (compiled in,
# and halt_on_error for the test runs), so no runtime error passes silently.
set(CORVALE_SANITIZER_ENV "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
if(CORVALE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(CORVALE_UBSAN=1)
endif()

file(GLOB CORVALE_POSIX_SOURCES CONFIGURE_DEPENDS framework/posix/*.cpp)
add_library(corvale_neutral STATIC ${CORVALE_NEUTRAL_SOURCES} ${CORVALE_POSIX_SOURCES}
            core/HeadlessSlots.cpp)
target_include_directories(corvale_neutral PUBLIC ${CMAKE_SOURCE_DIR})
if(CORVALE_FUZZ)
  # Coverage for libFuzzer in the code under test, not only in the targets.
  target_compile_options(corvale_neutral PRIVATE -fsanitize=fuzzer-no-link)
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB NATIVE_TEST_SOURCES CONFIGURE_DEPENDS tests/native/*.cpp tests/common/*.cpp)
add_executable(corvale_native_tests ${NATIVE_TEST_SOURCES})
target_link_libraries(corvale_native_tests PRIVATE corvale_neutral GTest::gtest_main)
add_test(NAME native_tests COMMAND corvale_native_tests)
set_tests_properties(native_tests PROPERTIES ENVIRONMENT "${CORVALE_SANITIZER_ENV}")

if(CORVALE_FUZZ AND EXISTS ${CMAKE_SOURCE_DIR}/fuzz/CMakeLists.txt)
  add_subdirectory(fuzz)
endif()
if(CORVALE_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()

# Every include goes to the file's own folder or a folder of a lower layer
# (docs/code-layers.md).
add_test(NAME include_layers
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/check_layers.py ${CMAKE_SOURCE_DIR})
