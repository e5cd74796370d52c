# The three kinds of target. Each finds its sources by looking in the calling folder:
#   *_test.cpp  tests      *_fuzz.cpp  fuzzers      main.cpp  a program      the rest: the folder's library

include(GoogleTest)

# littlesums_library(<name> [USES <lower layers>...] [HIDES <third-party libraries>...])
# Components register themselves from static initialisers, so a program takes every object file, not an archive.
function(littlesums_library name)
    cmake_parse_arguments(ARG "" "" "USES;HIDES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "(_test|_fuzz|/main)\\.cpp$|/testing/")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_HIDES} INTERFACE $<TARGET_OBJECTS:${name}>)
endfunction()

# littlesums_tests(<name> <libraries>...): one program from every *_test.cpp under the calling folder.
# Tests run in the source root, so they find content/ and build/content/ by relative paths.
function(littlesums_tests name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *_test.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${ARGN} PkgConfig::gtest)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
endfunction()

# littlesums_fuzzer(<name> SOURCES <files>... USES <libraries>...)
# Built under the sanitize preset only, where it runs for a few seconds as a test.
function(littlesums_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    if(NOT LITTLESUMS_SANITIZE)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    add_test(NAME ${name} COMMAND ${name} -max_total_time=3 -verbosity=0 -close_fd_mask=2)
endfunction()

# littlesums_fuzzed(<library>): lets the fuzzers see the branches of a library that reads outside input.
function(littlesums_fuzzed name)
    if(LITTLESUMS_SANITIZE)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()
