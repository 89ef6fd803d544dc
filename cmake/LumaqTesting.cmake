# lumaq_add_test(<name> SOURCES <files...> [LIBS <targets...>] LABELS <labels...> [TIMEOUT <s>] [SITE])
#
# One QtTest executable per subject. Every test runs offscreen, in its own program folder, so
# `ctest -j` never lets two tests share a Settings.ini or a report file. SITE marks tests that
# build their own network namespaces (they need root and carry the label `site`).
function(lumaq_add_test name)
    cmake_parse_arguments(T "SITE" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test lumaq_testsupport lumaq_warnings ${T_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    set(labels ${T_LABELS})
    if(T_SITE)
        list(APPEND labels site)
        add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tools/sitens-run.sh $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(sanitizer "")
    if(LUMAQ_TSAN)
        # A report fails the test; Qt's own internals are suppressed.
        target_link_libraries(${name} PRIVATE lumaq_tsan_qt)
        # Instrumented code runs several times slower: the run-time limit grows with it.
        math(EXPR T_TIMEOUT "${T_TIMEOUT} * 4")
        set(sanitizer ";TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan/tsan.supp exitcode=66 halt_on_error=0 ignore_noninstrumented_modules=1 second_deadlock_stack=1 history_size=4")
    endif()
    set(progdir ${CMAKE_BINARY_DIR}/tests/programdir/${name})
    file(MAKE_DIRECTORY ${progdir})
    set_tests_properties(${name} PROPERTIES
        LABELS "${labels}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMAQ_DEBUG=1;LUMAQ_PROGRAM_DIR=${progdir};LUMAQ_BUILD_DIR=${CMAKE_BINARY_DIR};LUMAQ_SOURCE_DIR=${CMAKE_SOURCE_DIR}${sanitizer}")
endfunction()
