# One library target per layer. A target sees a folder's headers only when it
# links that folder's target: each folder is exposed through a directory of
# its own in the build tree that holds nothing but a link named after the
# folder, so `#include "catalogue/x.h"` resolves only for those who link
# tavo_catalogue (or its GUI half), and a stray include fails to build.

# tavo_expose_folder(<target> <folder>): <target> and those that link it
# include the folder's headers as "<folder>/x.h".
function(tavo_expose_folder target folder)
    string(REPLACE "/" "_" key "${folder}")
    set(root "${CMAKE_BINARY_DIR}/layers/${key}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${folder}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()

# tavo_werror(<target>...): warnings are errors in these targets when
# TAVO_WERROR is on (the default under CI=true).
function(tavo_werror)
    if(TAVO_WERROR)
        foreach(target IN LISTS ARGN)
            target_compile_options(${target} PRIVATE -Werror)
        endforeach()
    endif()
endfunction()

# tavo_add_layer(<target> FOLDER <folder> [GUI] [NO_WERROR] SOURCES <file>... [USES <target>...])
# A static library of one folder. USES are the lower layers it may include;
# they are public because its headers include theirs. GUI marks the Qt half.
# NO_WERROR keeps warnings as warnings in a target that still has some.
function(tavo_add_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "GUI;NO_WERROR" "FOLDER" "SOURCES;USES")
    add_library(${target} STATIC ${arg_SOURCES})
    tavo_expose_folder(${target} ${arg_FOLDER})
    target_link_libraries(${target} PUBLIC ${arg_USES})
    if(arg_GUI)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
    if(NOT arg_NO_WERROR)
        tavo_werror(${target})
    endif()
endfunction()
