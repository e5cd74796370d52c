# cmake -D ROOT=<source folder> -P game_tests.cmake
# A game's folder copied from another keeps the other's test, which builds and passes and tests the other game. So each
# test suite of the games belongs to one folder, and a `.scene` that a folder's test plays is that folder's scene or one
# of its `<name>.scene.yaml`.
file(GLOB tests "${ROOT}/src/games/*/*/*_test.cpp")
set(suites "")
foreach(test IN LISTS tests)
    file(RELATIVE_PATH shown "${ROOT}" "${test}")
    get_filename_component(folder "${test}" DIRECTORY)
    get_filename_component(id "${folder}" NAME)
    file(READ "${test}" text)

    string(REGEX MATCHALL "\nTEST(_F|_P)?\\([A-Za-z0-9_]+," found "\n${text}")
    foreach(match IN LISTS found)
        string(REGEX REPLACE "^\nTEST(_F|_P)?\\(([A-Za-z0-9_]+),$" "\\2" suite "${match}")
        list(FIND suites "${suite}" at)
        if(at EQUAL -1)
            list(APPEND suites "${suite}")
            set(owner_${suite} "${folder}")
            set(shown_${suite} "${shown}")
        elseif(NOT owner_${suite} STREQUAL folder)
            message(FATAL_ERROR "${shown}: the test suite ${suite} is also in ${shown_${suite}}: give the copied game's "
                                "test a suite name of its own, and let its `.scene` play its own scene, ${id}")
        endif()
    endforeach()

    string(REGEX MATCHALL "\\.scene = \"[A-Za-z0-9_]+\"" found "${text}")
    foreach(match IN LISTS found)
        string(REGEX REPLACE "^\\.scene = \"(.*)\"$" "\\1" scene "${match}")
        if(NOT scene STREQUAL id AND NOT EXISTS "${folder}/${scene}.scene.yaml")
            message(FATAL_ERROR "${shown}: the test plays the scene ${scene}, which is not this folder's: a game's test "
                                "plays its own scene, here `.scene = \"${id}\"`")
        endif()
    endforeach()
endforeach()
