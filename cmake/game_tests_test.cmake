# cmake -D WORK=<scratch folder> -P game_tests_test.cmake
# The check of game_tests.cmake blames the copy, read before or after its model, and names both when it cannot tell.
set(check "${CMAKE_CURRENT_LIST_DIR}/game_tests.cmake")

# case(<name> <expected error> <folder>:<suite>:<scene>...)
function(case name expected)
    set(root "${WORK}/${name}")
    file(REMOVE_RECURSE "${root}")
    foreach(game IN LISTS ARGN)
        string(REPLACE ":" ";" parts "${game}")
        list(GET parts 0 folder)
        list(GET parts 1 suite)
        list(GET parts 2 scene)
        file(WRITE "${root}/src/games/family/${folder}/game_test.cpp"
             "TEST(${suite}, IsPlayed) {\n    PlayAlone({.scene = \"${scene}\"});\n}\n")
    endforeach()
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "ROOT=${root}" -P "${check}" RESULT_VARIABLE failed
                    ERROR_VARIABLE said)
    string(REGEX REPLACE "[ \n]+" " " said "${said}")
    if(expected STREQUAL "" AND failed)
        message(SEND_ERROR "${name}: refused: ${said}")
    elseif(NOT expected STREQUAL "" AND NOT said MATCHES "${expected}")
        message(SEND_ERROR "${name}: expected \"${expected}\", got: ${said}")
    endif()
endfunction()

case(own_names "" picture_sums:PictureSums:picture_sums pear_sums:PearSums:pear_sums walk_home:WalkHomeOnScreen:walk_home)
case(copy_read_first "pear_sums/game_test.cpp: the test suite PictureSums is that of [^ ]*/picture_sums/game_test.cpp: .* such as PearSums, .* its own scene, pear_sums"
     picture_sums:PictureSums:picture_sums pear_sums:PictureSums:pear_sums)
case(copy_read_second "zebra_sums/game_test.cpp: the test suite PictureSums is that of [^ ]*/picture_sums/game_test.cpp: .* such as ZebraSums, .* its own scene, zebra_sums"
     picture_sums:PictureSums:picture_sums zebra_sums:PictureSums:zebra_sums)
case(neither_named "pass_through_a/game_test.cpp and [^ ]*/pass_through_c/game_test.cpp both have the test suite PassThrough"
     pass_through_a:PassThrough:pass_through_a pass_through_c:PassThrough:pass_through_c)
case(model_scene "pear_sums/game_test.cpp: the test plays the scene picture_sums, which is not this folder's"
     picture_sums:PictureSums:picture_sums pear_sums:PearSums:picture_sums)
