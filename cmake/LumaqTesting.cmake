# The sanitizer's options for every test of the ThreadSanitizer build.
set(LUMAQ_TSAN_TEST_ENV "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan/tsan.supp exitcode=66 halt_on_error=0 ignore_noninstrumented_modules=1 second_deadlock_stack=1 history_size=4")
# The sanitizers' options for every test of the AddressSanitizer/UBSan build: any report, a leak at the
# end included, ends the test. tests/asan/lsan.supp names the leaks of Qt and the system libraries.
set(LUMAQ_ASAN_TEST_ENV
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/asan/lsan.supp:print_suppressions=0")

# lumaq_asan_extra_leaks(<test> <file>)
#
# In the AddressSanitizer build, <test> runs with the leak suppressions of tests/asan/lsan.supp and
# those of tests/asan/<file>: for a leak of Qt's that only that test provokes and that cannot be named
# more narrowly than its library. The sanitizer reads one file, so the two are joined in the build tree.
function(lumaq_asan_extra_leaks test file)
    if(NOT LUMAQ_ASAN)
        return()
    endif()
    set(common ${CMAKE_SOURCE_DIR}/tests/asan/lsan.supp)
    set(extra ${CMAKE_SOURCE_DIR}/tests/asan/${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${common} ${extra})
    file(READ ${common} commonText)
    file(READ ${extra} extraText)
    set(joined ${CMAKE_BINARY_DIR}/asan/lsan-${test}.supp)
    file(CONFIGURE OUTPUT ${joined} CONTENT "${commonText}${extraText}" @ONLY)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${joined}:print_suppressions=0")
endfunction()

# Qt's headers, parsed once for all the tests: lumaq_testpch (tests/common) precompiles them with the
# definitions every test has (it links the Qt modules that every test links), and each test reuses
# its header.
# GCC takes a precompiled header only if the flags and the definitions it depends on match, and says
# so (-Winvalid-pch) when they do not.
# Loading the header costs a few seconds, more than the moc file of a test takes to compile (usually
# empty: the tests include their moc output), so that file goes without it.
function(lumaq_test_pch target)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM lumaq_testpch)
    get_target_property(bindir ${target} BINARY_DIR)
    set_source_files_properties(${bindir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# lumaq_add_test_objects(<name> SOURCES <files...> [LIBS <targets...>])
#
# A test's own code compiled once, for tests linked twice (e.g. against a library and its
# sanitizer build): pass $<TARGET_OBJECTS:<name>> as the SOURCES of each lumaq_add_test().
function(lumaq_add_test_objects name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} OBJECT ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test lumaq_testsupport lumaq_warnings ${T_LIBS})
    if(LUMAQ_TSAN)
        target_link_libraries(${name} PRIVATE lumaq_tsan_qt)
    endif()
    lumaq_test_pch(${name})
endfunction()

# lumaq_add_test(<name> SOURCES <files...> [LIBS <targets...>] LABELS <labels...> [TIMEOUT <s>] [SITE]
#                [PART <part> <selectors...>]...)
#
# One QtTest executable per subject. Every test runs offscreen, in its own program folder, so
# `ctest -j` never lets two tests share a Settings.ini or a report file. SITE marks tests that
# build their own network namespaces (they need root and carry the label `site`).
#
# A long executable is run as several CTest tests side by side, one per PART: the test <name>_<part>
# runs the selectors that follow (QtTest function names, or "function:row" for a function split by
# its rows), in its own program folder and, on the site tier, its own namespaces. Every part has the
# executable's TIMEOUT. The test <name>_parts fails when a function, or a row of a function split by
# rows, is in no part or in two (tools/testparts-check.py), so that a test added later is not left
# out. Data tags cannot hold a semicolon (CMake's list separator).
function(lumaq_add_test name)
    # Each PART starts a group that ends at the next PART or at another keyword.
    set(args "")
    set(parts "")
    set(part "")
    foreach(arg IN LISTS ARGN)
        if(arg STREQUAL "PART")
            set(part "<new>")
        elseif(arg MATCHES "^(SOURCES|LIBS|LABELS|TIMEOUT|SITE)$")
            set(part "")
            list(APPEND args "${arg}")
        elseif(part STREQUAL "<new>")
            if(NOT arg MATCHES "^[A-Za-z0-9]+$")
                message(FATAL_ERROR "${name}: part name \"${arg}\" (letters and digits only)")
            endif()
            if(arg IN_LIST parts OR arg STREQUAL "parts")
                message(FATAL_ERROR "${name}: part ${arg} given twice, or named as the check")
            endif()
            set(part "${arg}")
            list(APPEND parts "${arg}")
            set(selectors_${part} "")
        elseif(part)
            list(APPEND selectors_${part} "${arg}")
        else()
            list(APPEND args "${arg}")
        endif()
    endforeach()
    if(part STREQUAL "<new>")
        message(FATAL_ERROR "${name}: PART without a name")
    endif()
    cmake_parse_arguments(T "SITE" "TIMEOUT" "SOURCES;LIBS;LABELS" ${args})

    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test lumaq_testsupport lumaq_testprogramfolder lumaq_warnings
                          ${T_LIBS})
    lumaq_test_pch(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    set(labels ${T_LABELS})
    if(T_SITE)
        list(APPEND labels site)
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
        set(sanitizer ";${LUMAQ_TSAN_TEST_ENV}")
    elseif(LUMAQ_ASAN)
        math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
        set(sanitizer ";${LUMAQ_ASAN_TEST_ENV}")
    endif()
    # QtTest's own watchdog (five minutes, counted over the whole run here) must not end a test that
    # is allowed longer.
    math(EXPR watchdogMs "${T_TIMEOUT} * 1000")

    if(parts)
        find_package(Python3 REQUIRED COMPONENTS Interpreter)
        set(tests "")
        set(check "")
        foreach(part IN LISTS parts)
            if(NOT selectors_${part})
                message(FATAL_ERROR "${name}: part ${part} runs nothing")
            endif()
            list(APPEND tests ${name}_${part})
            list(APPEND check --part ${part} ${selectors_${part}})
        endforeach()
        add_test(NAME ${name}_parts COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/testparts-check.py
                 $<TARGET_FILE:${name}> ${check})
        set_tests_properties(${name}_parts PROPERTIES LABELS "${labels}" TIMEOUT 300 ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen${sanitizer}")
    else()
        set(tests ${name})
        set(selectors_ "")
    endif()
    foreach(test IN LISTS tests)
        string(REGEX REPLACE "^${name}_?" "" part "${test}")
        # tools/sitens-run.sh names the namespaces after the test, cut to 40 characters: a longer name
        # would no longer say which part a left-over namespace was for.
        string(LENGTH "${test}" length)
        if(T_SITE AND length GREATER 40)
            message(FATAL_ERROR "${test}: a site-tier test's name is at most 40 characters")
        endif()
        if(T_SITE)
            add_test(NAME ${test} COMMAND ${CMAKE_SOURCE_DIR}/tools/sitens-run.sh --name ${test}
                     $<TARGET_FILE:${name}> ${selectors_${part}})
        else()
            add_test(NAME ${test} COMMAND ${name} ${selectors_${part}})
        endif()
        set(progdir ${CMAKE_BINARY_DIR}/tests/programdir/${test})
        file(MAKE_DIRECTORY ${progdir})
        # Before ctest has measured the tests, the ones given the longest bound start first (COST), so
        # that a long test does not start last and hold up the end of the run.
        # A test is never run with the rights of whoever started the test run through sudo or pkexec:
        # those that need such a user name one themselves.
        set_tests_properties(${test} PROPERTIES
            LABELS "${labels}"
            TIMEOUT ${T_TIMEOUT}
            COST ${T_TIMEOUT}
            ENVIRONMENT "SUDO_UID=;SUDO_GID=;PKEXEC_UID=;QT_QPA_PLATFORM=offscreen;LUMAQ_DEBUG=1;LUMAQ_PROGRAM_DIR=${progdir};LUMAQ_BUILD_DIR=${CMAKE_BINARY_DIR};LUMAQ_SOURCE_DIR=${CMAKE_SOURCE_DIR};QTEST_FUNCTION_TIMEOUT=${watchdogMs}${sanitizer}")
    endforeach()
endfunction()
