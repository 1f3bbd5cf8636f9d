# Each folder of src/ is one module: a library of every .cpp under it.
# Modules are separate targets so that one module can be built and tested
# alone while another is being worked on.

set(LOOPVARD_WARNINGS -Wall -Wextra -Werror)
# GCC 12's optimiser reports impossible sizes inside libstdc++'s own string
# and vector code (false positives, fixed in later releases); they would stop
# the optimised build only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND LOOPVARD_WARNINGS -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# loopvard_module(<target> <folder> [DEPS <targets>...] [OBJECT])
function(loopvard_module target folder)
    cmake_parse_arguments(ARG "OBJECT" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    if(NOT sources)
        # header-only so far
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        if(ARG_DEPS)
            target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        endif()
        return()
    endif()
    if(ARG_OBJECT)
        add_library(${target} OBJECT ${sources})
    else()
        add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${LOOPVARD_WARNINGS})
    if(ARG_DEPS)
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    endif()
endfunction()

# loopvard_test_module(<name> <folder> DEPS <targets>...)
# Collects tests/<folder>/**.cpp into an object library that the one
# loopvard_tests binary links, and a binary of its own (not built by default)
# for running one module's tests quickly: loopvard_tests_<name>.
function(loopvard_test_module name folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(tests_${name} OBJECT ${sources})
    target_compile_options(tests_${name} PRIVATE ${LOOPVARD_WARNINGS})
    target_include_directories(tests_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(tests_${name} PUBLIC ${ARG_DEPS} GTest::gtest GTest::gmock)
    add_executable(loopvard_tests_${name} EXCLUDE_FROM_ALL
        $<TARGET_OBJECTS:tests_${name}>)
    target_link_libraries(loopvard_tests_${name} PRIVATE tests_${name} test_support GTest::gtest_main)
    set_property(GLOBAL APPEND PROPERTY LOOPVARD_TEST_MODULES tests_${name})
endfunction()
