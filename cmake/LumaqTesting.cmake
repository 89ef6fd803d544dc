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

# lumaq_add_test(<name> SOURCES <files...> [LIBS <targets...>] LABELS <labels...> [TIMEOUT <s>] [SITE])
#
# One QtTest executable per subject. Every test runs offscreen, in its own program folder, so
# `ctest -j` never lets two tests share a Settings.ini or a report file. SITE marks tests that
# build their own network namespaces (they need root and carry the label `site`).
function(lumaq_add_test name)
    cmake_parse_arguments(T "SITE" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test lumaq_testsupport lumaq_warnings ${T_LIBS})
    lumaq_test_pch(${name})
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
        set(sanitizer ";${LUMAQ_TSAN_TEST_ENV}")
    elseif(LUMAQ_ASAN)
        math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
        set(sanitizer ";${LUMAQ_ASAN_TEST_ENV}")
    endif()
    # QtTest's own watchdog (five minutes, counted over the whole run here) must not end a test that
    # is allowed longer.
    math(EXPR watchdogMs "${T_TIMEOUT} * 1000")
    set(progdir ${CMAKE_BINARY_DIR}/tests/programdir/${name})
    file(MAKE_DIRECTORY ${progdir})
    # Before ctest has measured the tests, the ones given the longest bound start first (COST), so that
    # a long test does not start last and hold up the end of the run.
    # A test is never run with the rights of whoever started the test run through sudo or pkexec:
    # those that need such a user name one themselves.
    set_tests_properties(${name} PROPERTIES
        LABELS "${labels}"
        TIMEOUT ${T_TIMEOUT}
        COST ${T_TIMEOUT}
        ENVIRONMENT "SUDO_UID=;SUDO_GID=;PKEXEC_UID=;QT_QPA_PLATFORM=offscreen;LUMAQ_DEBUG=1;LUMAQ_PROGRAM_DIR=${progdir};LUMAQ_BUILD_DIR=${CMAKE_BINARY_DIR};LUMAQ_SOURCE_DIR=${CMAKE_SOURCE_DIR};QTEST_FUNCTION_TIMEOUT=${watchdogMs}${sanitizer}")
endfunction()
