# Run by the install. Earlier installs put the content into share/littlesums, which under the prefix ~/.local is the
# app's data folder too, where it must not stay. The content came with the pack's list of what it wrote (.packed, a
# line "<key> <path>" for each file): the files that it names are removed, then the folders that they leave empty,
# then the list. Nothing else there is touched, so a family's progress, settings, login and accounts stay.

set(old "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/littlesums")
if(NOT EXISTS "${old}/.packed")
    return()
endif()

file(STRINGS "${old}/.packed" lines)
set(removed 0)
set(folders "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^ ]+ " "" path "${line}")
    # Only what the pack writes, inside the folder: its first folders are these.
    if(path STREQUAL line OR NOT path MATCHES "^(builtin|streaming|ott|OTTVideo)/" OR path MATCHES "(^|/)\\.\\.?(/|$)"
       OR path MATCHES "//|\\\\")
        continue()
    endif()
    if(EXISTS "${old}/${path}" AND NOT IS_DIRECTORY "${old}/${path}")
        file(REMOVE "${old}/${path}")
        math(EXPR removed "${removed} + 1")
    endif()
    get_filename_component(folder "${path}" DIRECTORY)
    while(folder)
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()

# Sorted, a folder comes after those that hold it; reversed, before them, so each is emptied before its own.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
    execute_process(COMMAND rmdir "${old}/${folder}" OUTPUT_QUIET ERROR_QUIET)
endforeach()
file(REMOVE "${old}/.packed")
execute_process(COMMAND rmdir "${old}" OUTPUT_QUIET ERROR_QUIET)
message(STATUS "Removed from ${old} the ${removed} content files that an earlier install put there")
