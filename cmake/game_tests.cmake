# cmake -D ROOT=<source folder> -P game_tests.cmake
# A game's folder copied from another keeps the other's test, which builds and passes and tests the other game. So each
# test suite of the games belongs to one folder, and a `.scene` that a folder's test plays is that folder's scene or one
# of its `<name>.scene.yaml`.

# The suite name that a folder's test takes from it: picture_sums gives PictureSums.
function(suite_of id out)
    string(REGEX MATCHALL "[^_]+" words "${id}")
    set(name "")
    foreach(word IN LISTS words)
        string(SUBSTRING "${word}" 0 1 first)
        string(SUBSTRING "${word}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        string(APPEND name "${first}${rest}")
    endforeach()
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Whether a suite is named after a folder: PictureSums and PictureSumsOnScreen are after picture_sums.
function(named_after suite id out)
    suite_of("${id}" name)
    string(FIND "${suite}" "${name}" at)
    if(at EQUAL 0)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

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
            set(id_${suite} "${id}")
            set(shown_${suite} "${shown}")
        elseif(NOT owner_${suite} STREQUAL folder)
            # The copy is the folder that the suite is not named after, whichever of the two is read first.
            named_after("${suite}" "${id}" here)
            named_after("${suite}" "${id_${suite}}" there)
            if(here AND NOT there)
                set(copy "${shown_${suite}}")
                set(copy_id "${id_${suite}}")
                set(model "${shown}")
            elseif(there AND NOT here)
                set(copy "${shown}")
                set(copy_id "${id}")
                set(model "${shown_${suite}}")
            else()
                message(FATAL_ERROR "${shown_${suite}} and ${shown} both have the test suite ${suite}: give the copied "
                                    "game's test a suite name of its own, and let its `.scene` play its own scene")
            endif()
            suite_of("${copy_id}" own)
            message(FATAL_ERROR "${copy}: the test suite ${suite} is that of ${model}: give this copied game's test a "
                                "suite name of its own, such as ${own}, and let its `.scene` play its own scene, "
                                "${copy_id}")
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
