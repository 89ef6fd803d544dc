# lumaq_layer_library(<name> [sources...])
#
# One layer of the program's own code as a shared library in bin/, beside the program: the
# program, the tools and the tests (tests/bin) load it through their $ORIGIN-relative run path,
# which CMake writes from the library's folder (CMAKE_BUILD_RPATH_USE_ORIGIN). Linking each test
# against a shared layer instead of a static copy keeps the links short and the test binaries
# small. Every undefined symbol must come from a layer below, so an include that runs back up
# fails to link here as it would in a static build of the program.
function(lumaq_layer_library name)
    add_library(${name} SHARED ${ARGN})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    # Default visibility: the tests reach the layers' inner classes.
    # Under clang's sanitizers the run-time comes with the executable, so a library cannot be whole.
    if(NOT LUMAQ_FUZZ)
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
endfunction()

# lumaq_private_copy(<target> <layer>...)
#
# Links a private copy of the layers' objects into <target> (a deliverable that must not depend on
# the program's libraries) without exporting them: its own calls bind to its own copy, and the
# program's calls never bind to it. The objects are the layers' own, compiled once; <target> links
# what they need (Qt) itself.
function(lumaq_private_copy target)
    foreach(layer ${ARGN})
        if(NOT TARGET ${layer}_copy)
            add_library(${layer}_copy STATIC $<TARGET_OBJECTS:${layer}>)
        endif()
        target_link_libraries(${target} PRIVATE ${layer}_copy)
        target_link_options(${target} PRIVATE LINKER:--exclude-libs,lib${layer}_copy.a)
    endforeach()
endfunction()

# lumaq_precompile_qt(<target> <module>...)
#
# The Qt module headers of <target> (e.g. Core Gui Widgets) parsed once for all its sources
# instead of once per source. Name only modules the target links.
function(lumaq_precompile_qt target)
    set(headers "")
    foreach(module ${ARGN})
        list(APPEND headers <Qt${module}/Qt${module}>)
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# lumaq_layer_headers(<layer>...)
#
# Call once, after every folder has added its sources, with the layers lowest first. Each layer
# sees the program's headers only through a folder of its own in the build tree,
# layers/<layer>/<folder>/<header>, which holds links to its own headers and to those of the layers
# below it: an include that runs back up ("panels/x.h" from the device link) is not found and the
# compile fails. A header belongs to the layer that lists it or the source file beside it. An
# include without a folder is found beside the including file, out of the compiler's reach, so
# tools/layercheck.py checks those (and all others) before the layers compile.
function(lumaq_layer_headers)
    set(root ${CMAKE_BINARY_DIR}/layers)
    set(visible)
    set(manifest "")
    set(all_sources)
    set(assigned)
    set(index 0)
    foreach(layer ${ARGN})
        get_target_property(sources ${layer} SOURCES)
        set(own)
        foreach(source ${sources})
            if(source MATCHES "^\\$<")
                continue()
            endif()
            get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
            file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
            if(rel MATCHES "^\\.\\./" OR NOT EXISTS ${path})
                continue()
            endif()
            if(rel MATCHES "\\.(h|cpp)$")
                string(APPEND manifest "${index} ${layer} ${rel}\n")
                list(APPEND all_sources ${path})
            endif()
            if(rel MATCHES "\\.h$")
                list(APPEND own ${rel})
            elseif(rel MATCHES "\\.cpp$")
                string(REGEX REPLACE "\\.cpp$" ".h" sibling ${rel})
                if(EXISTS ${CMAKE_SOURCE_DIR}/${sibling})
                    list(APPEND own ${sibling})
                    string(APPEND manifest "${index} ${layer} ${sibling}\n")
                endif()
            endif()
        endforeach()
        list(REMOVE_DUPLICATES own)
        foreach(header ${own})
            if(header IN_LIST assigned)
                message(FATAL_ERROR "${header} is listed in two layers (the second: ${layer})")
            endif()
        endforeach()
        list(APPEND assigned ${own})
        list(APPEND visible ${own})
        file(REMOVE_RECURSE ${root}/${layer})
        foreach(header ${visible})
            get_filename_component(dir ${root}/${layer}/${header} DIRECTORY)
            file(MAKE_DIRECTORY ${dir})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${layer}/${header} SYMBOLIC)
        endforeach()
        target_include_directories(${layer} PUBLIC ${root}/${layer})
        math(EXPR index "${index} + 1")
    endforeach()

    # Every header of the layers' folders belongs to one layer.
    set(folders)
    foreach(header ${assigned})
        get_filename_component(dir ${header} DIRECTORY)
        list(APPEND folders ${dir})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(homeless)
    foreach(dir ${folders})
        file(GLOB headers RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
        foreach(header ${headers})
            if(NOT header IN_LIST assigned)
                list(APPEND homeless ${header})
            endif()
        endforeach()
    endforeach()
    if(homeless)
        list(JOIN homeless "\n  " homeless)
        message(FATAL_ERROR "Headers that belong to no layer (list each in its folder's "
                            "CMakeLists.txt):\n  ${homeless}")
    endif()

    # Rewritten only when it changes, so that the check runs again only when it has to.
    file(WRITE ${root}/manifest.txt.new "${manifest}")
    configure_file(${root}/manifest.txt.new ${root}/manifest.txt COPYONLY)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_custom_command(
        OUTPUT ${root}/layercheck.stamp
        COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/layercheck.py ${CMAKE_SOURCE_DIR} ${root}/manifest.txt
        COMMAND ${CMAKE_COMMAND} -E touch ${root}/layercheck.stamp
        DEPENDS ${CMAKE_SOURCE_DIR}/tools/layercheck.py ${root}/manifest.txt ${all_sources}
        COMMENT "Checking that includes run down the layers"
        VERBATIM)
    add_custom_target(lumaq_layercheck DEPENDS ${root}/layercheck.stamp)
    foreach(layer ${ARGN})
        add_dependencies(${layer} lumaq_layercheck)
    endforeach()
endfunction()

# lumaq_library_headers(<target> <folder>)
#
# A shared library outside the layers (fwupdater/, sitedossier/, sdk8129protocol/) compiles with the
# source tree on its include path, but hands its users only a tree of links to its own headers,
# libraries/<target>/<folder>/, so that linking it gives a layer no way up to the layers above.
function(lumaq_library_headers target folder)
    set(tree ${CMAKE_BINARY_DIR}/libraries/${target})
    file(REMOVE_RECURSE ${tree})
    file(GLOB_RECURSE headers RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
        get_filename_component(dir ${tree}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${tree}/${header} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} PUBLIC ${tree})
endfunction()
