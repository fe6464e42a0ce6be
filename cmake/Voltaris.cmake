# Build helpers: one function per kind of target, so a folder's own
# CMakeLists.txt only names its sources and what it links.

set(VOLTARIS_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

include(GNUInstallDirs)
# An installation keeps the build's layout: the programs with every plug-in in
# "plugins/" beside them.
set(VOLTARIS_INSTALL_PLUGIN_DIR ${CMAKE_INSTALL_BINDIR}/plugins)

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
# A Qt plug-in library placed in the programs' "plugins/" folder, and installed
# there. It exports its Qt plug-in entry points and nothing else
# (plugin-exports.map).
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
    install(TARGETS ${name} LIBRARY DESTINATION ${VOLTARIS_INSTALL_PLUGIN_DIR})
endfunction()

# voltaris_add_device_plugin(<name> SOURCES ...)
# A device plug-in: its class and chip constants, the shared device code, and
# the register descriptions listed in resources/<name>/<name>.qrc. Every
# device plug-in is recorded in the global property VOLTARIS_DEVICE_PLUGINS,
# the one list of shipped chips the tests run against.
function(voltaris_add_device_plugin name)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    voltaris_add_plugin(${name}
        SOURCES ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/resources/${name}/${name}.qrc
        LIBS voltaris-device-plugin voltaris-device-chips)
    set_property(GLOBAL APPEND PROPERTY VOLTARIS_DEVICE_PLUGINS ${name})
endfunction()

# voltaris_chip_of(<plugin> <variable>)
# The chip a device plug-in serves, as tests name it: pluginKVR2745_2 -> kvr2745_2.
function(voltaris_chip_of plugin variable)
    string(REGEX REPLACE "^plugin" "" chip ${plugin})
    string(TOLOWER ${chip} chip)
    set(${variable} ${chip} PARENT_SCOPE)
endfunction()

# voltaris_add_program(<name> [INSTALL] [SOURCES ...] [LIBS ...])
# INSTALL: a program that ships; tools for development and tests do not.
function(voltaris_add_program name)
    cmake_parse_arguments(ARG "INSTALL" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    if(ARG_INSTALL)
        install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endfunction()

# voltaris_test_name(<name> <variable>)
# A test's name: its folder below tests/ with dots, then <name>, e.g.
# "core.host.pluginmanager" for pluginmanager in tests/core/host.
function(voltaris_test_name name variable)
    file(RELATIVE_PATH folder ${VOLTARIS_TESTS_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(folder STREQUAL "" OR folder MATCHES "^\\.\\.")
        message(FATAL_ERROR "test ${name} outside a folder below tests/")
    endif()
    string(REPLACE "/" "." test "${folder}.${name}")
    set(${variable} ${test} PARENT_SCOPE)
endfunction()

# voltaris_add_test(<name> [SOURCES ...] [LIBS ...] [DEPENDS targets...]
#                   [DEFINITIONS ...] [TIMEOUT seconds] [LAUNCHER command...])
# A Qt Test program registered in CTest, program and test named by
# voltaris_test_name. It runs from the build's bin folder so that it finds the
# plug-ins and the tools the way the programs do; its fixtures are in the
# folder's data/. A LAUNCHER command runs the program (e.g. under a display
# server of its own).
function(voltaris_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;DEPENDS;DEFINITIONS;LAUNCHER" ${ARGN})
    voltaris_test_name(${name} test)
    add_executable(${test} ${ARG_SOURCES})
    target_link_libraries(${test} PRIVATE Qt5::Test ${ARG_LIBS})
    target_compile_definitions(${test} PRIVATE
        VOLTARIS_BIN_DIR="${VOLTARIS_BIN_DIR}"
        VOLTARIS_PLUGIN_DIR="${VOLTARIS_PLUGIN_DIR}"
        VOLTARIS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        VOLTARIS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        ${ARG_DEFINITIONS})
    if(ARG_DEPENDS)
        add_dependencies(${test} ${ARG_DEPENDS})
    endif()
    add_test(NAME ${test} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${test}> WORKING_DIRECTORY ${VOLTARIS_BIN_DIR})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=${VOLTARIS_LSAN_OPTIONS}")
endfunction()

# voltaris_add_gui_test(<name> [SOURCES ...] [LIBS ...] [DEPENDS targets...]
#                       [DEFINITIONS ...] [TIMEOUT seconds] [LAUNCHER command...])
# A Qt Test program that builds the real windows of voltaris-gui-lib, offscreen,
# with the GUI test support (scripted prompts, modal watcher, screenshots).
# The caller's LIBS add to these: cmake_parse_arguments gathers a list keyword
# given twice.
function(voltaris_add_gui_test name)
    voltaris_add_test(${name} LIBS voltaris-gui-lib voltaris-gui-test-support ${ARGN})
endfunction()

# voltaris_add_gui_test_per_chip(<name> SOURCES ... LIBS ...)
# One GUI test program per shipped device plug-in, "<name>.<chip>", built with
# SHIPPED_PLUGIN naming the plug-in's file and run beside the adapter emulator.
function(voltaris_add_gui_test_per_chip name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    foreach(plugin ${VOLTARIS_DEVICE_PLUGINS})
        voltaris_chip_of(${plugin} chip)
        voltaris_add_gui_test(${name}.${chip}
            SOURCES ${ARG_SOURCES}
            LIBS ${ARG_LIBS}
            DEPENDS ${VOLTARIS_SHIPPED_PLUGINS} voltaris-adapter-emulator
            DEFINITIONS SHIPPED_PLUGIN="${plugin}"
            TIMEOUT 180)
    endforeach()
endfunction()

# voltaris_add_check(<name> SCRIPT file [ARGS ...])
# A check of the tree or the build done by a shell script, registered in CTest
# under a name from voltaris_test_name; it passes when the script exits with 0.
function(voltaris_add_check name)
    cmake_parse_arguments(ARG "" "SCRIPT" "ARGS" ${ARGN})
    voltaris_test_name(${name} test)
    add_test(NAME ${test} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SCRIPT} ${ARG_ARGS})
    set_tests_properties(${test} PROPERTIES TIMEOUT 60)
endfunction()
