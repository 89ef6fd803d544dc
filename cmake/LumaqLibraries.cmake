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
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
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
