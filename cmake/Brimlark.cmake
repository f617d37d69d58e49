# The project's kinds of target. Each takes every source file of its folder, sub-folders included.

function(brimlark_sources out folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# brimlark_library(NAME [USES library...]): the current folder as a static library.
function(brimlark_library name)
    cmake_parse_arguments(arg "" "" "USES" ${ARGN})
    brimlark_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/engine)
    target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()

# brimlark_program(NAME [USES library...]): the current folder as a program in bin/.
function(brimlark_program name)
    cmake_parse_arguments(arg "" "" "USES" ${ARGN})
    brimlark_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_USES})
endfunction()

# brimlark_tests(NAME [USES library...] [NEEDS target...]): the current folder as NAME_tests.
# The tests find their data under TEST_DATA_DIR, and the programs that they need in PROGRAM_DIR.
function(brimlark_tests name)
    cmake_parse_arguments(arg "" "" "USES;NEEDS" ${ARGN})
    brimlark_program(${name}_tests USES ${arg_USES} test_support GTest::gmock GTest::gtest_main)
    target_compile_options(${name}_tests PRIVATE -O0)
    target_compile_definitions(${name}_tests PRIVATE
        TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        PROGRAM_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    if(arg_NEEDS)
        add_dependencies(${name}_tests ${arg_NEEDS})
    endif()
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# brimlark_generate(LIBRARY OUTPUT COMMAND... [DEPENDS file...]): runs COMMAND with the path of
# OUTPUT as its last argument. LIBRARY's sources include the result as "generated/OUTPUT".
function(brimlark_generate library output)
    cmake_parse_arguments(arg "" "" "DEPENDS" ${ARGN})
    set(path ${CMAKE_CURRENT_BINARY_DIR}/generated/${output})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/generated)
    add_custom_command(OUTPUT ${path} COMMAND ${arg_UNPARSED_ARGUMENTS} ${path}
        DEPENDS ${arg_DEPENDS} VERBATIM)
    target_sources(${library} PRIVATE ${path})
    target_include_directories(${library} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(brimlark_add_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list ${lists})
        get_filename_component(folder ${list} DIRECTORY)
        add_subdirectory(${folder})
    endforeach()
endfunction()
