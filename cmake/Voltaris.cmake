# Build helpers: one function per kind of target, so a folder's own
# CMakeLists.txt only names its sources and what it links.

set(VOLTARIS_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# voltaris_add_library(<name> [INCLUDE_ROOT dir] [SOURCES ...] [LIBS ...])
# A static library with position-independent code, linked into programs and
# plug-ins. Its symbols are hidden: every plug-in carries its own copy and
# exports none of it. Its users include its headers relative to INCLUDE_ROOT
# (default: the library's own folder), e.g. "eeprom/model_eeprom_root.h" with
# the root core/.
function(voltaris_add_library name)
    cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_INCLUDE_ROOT)
        set(ARG_INCLUDE_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# voltaris_add_plugin(<name> [SOURCES ...] [LIBS ...])
# A Qt plug-in library placed in the programs' "plugins/" folder. It exports
# its Qt plug-in entry points and nothing else (plugin-exports.map).
function(voltaris_add_plugin name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set(exports ${VOLTARIS_CMAKE_DIR}/plugin-exports.map)
    target_link_options(${name} PRIVATE "LINKER:--version-script=${exports}")
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${VOLTARIS_PLUGIN_DIR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LINK_DEPENDS ${exports})
endfunction()

# voltaris_add_program(<name> [SOURCES ...] [LIBS ...])
function(voltaris_add_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# voltaris_add_test(<name> [SOURCES ...] [LIBS ...] [DEPENDS targets...] [TIMEOUT seconds])
# A Qt Test executable registered in CTest. It runs from the build's bin folder so
# that it finds the plug-ins and the tools the way the programs do.
function(voltaris_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        VOLTARIS_BIN_DIR="${VOLTARIS_BIN_DIR}"
        VOLTARIS_PLUGIN_DIR="${VOLTARIS_PLUGIN_DIR}"
        VOLTARIS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        VOLTARIS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    if(ARG_DEPENDS)
        add_dependencies(${name} ${ARG_DEPENDS})
    endif()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${VOLTARIS_BIN_DIR})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
