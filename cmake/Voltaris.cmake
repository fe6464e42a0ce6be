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

# voltaris_test_folder(<variable>)
# The current folder below tests/ with dots, e.g. "core.host" for tests/core/host.
function(voltaris_test_folder variable)
    file(RELATIVE_PATH folder ${VOLTARIS_TESTS_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(folder STREQUAL "" OR folder MATCHES "^\\.\\.")
        message(FATAL_ERROR "test outside a folder below tests/")
    endif()
    string(REPLACE "/" "." folder "${folder}")
    set(${variable} ${folder} PARENT_SCOPE)
endfunction()

# voltaris_test_name(<name> <variable>)
# A test's name: its folder below tests/ with dots, then <name>, e.g.
# "core.host.pluginmanager" for pluginmanager in tests/core/host.
function(voltaris_test_name name variable)
    voltaris_test_folder(folder)
    set(${variable} ${folder}.${name} PARENT_SCOPE)
endfunction()

# voltaris_test_program(<program> [SOURCES ...] [LIBS ...] [DEPENDS targets...])
# A Qt Test program holding tests that register their entries by name
# (tests/support/testmain/testregistry.h); a second call adds to it. It runs
# from the build's bin folder so that it finds the plug-ins and the tools the
# way the programs do; its fixtures are in the folder's data/.
function(voltaris_test_program program)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
    if(NOT TARGET ${program})
        add_executable(${program})
        target_link_libraries(${program} PRIVATE voltaris-test-main Qt5::Test)
        target_compile_definitions(${program} PRIVATE
            VOLTARIS_BIN_DIR="${VOLTARIS_BIN_DIR}"
            VOLTARIS_PLUGIN_DIR="${VOLTARIS_PLUGIN_DIR}"
            VOLTARIS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
            VOLTARIS_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    endif()
    target_sources(${program} PRIVATE ${ARG_SOURCES})
    target_link_libraries(${program} PRIVATE ${ARG_LIBS})
    if(ARG_DEPENDS)
        add_dependencies(${program} ${ARG_DEPENDS})
    endif()
endfunction()

# voltaris_register_test(<test> <program> [ARGS ...] [TIMEOUT seconds]
#                        [LAUNCHER command...] [LABELS ...])
# Registers a run of <program> with ARGS in CTest, from the build's bin folder,
# with the labels given (default: unit).
function(voltaris_register_test test program)
    cmake_parse_arguments(ARG "" "TIMEOUT" "ARGS;LAUNCHER;LABELS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(NOT ARG_LABELS)
        set(ARG_LABELS unit)
    endif()
    add_test(NAME ${test} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${program}> ${ARG_ARGS}
        WORKING_DIRECTORY ${VOLTARIS_BIN_DIR})
    set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=${VOLTARIS_LSAN_OPTIONS}")
    # The long tests start first, so that the short ones fill the other cores
    # while they run instead of leaving one long test to run alone at the end.
    if(ARG_LABELS MATCHES "sweep|e2e|usb")
        set_tests_properties(${test} PROPERTIES COST 100)
    endif()
endfunction()

# voltaris_add_test(<name> [SOURCES ...] [LIBS ...] [DEPENDS targets...]
#                   [TIMEOUT seconds] [LAUNCHER command...] [LABELS ...])
# A test of the folder's program (named after the folder, e.g. "core.lin"),
# registered in CTest by voltaris_test_name; its sources register its entry as
# <name>. A LAUNCHER command runs the program (e.g. under a display server of
# its own).
function(voltaris_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;DEPENDS;LAUNCHER;LABELS" ${ARGN})
    voltaris_test_folder(program)
    voltaris_test_program(${program} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} DEPENDS ${ARG_DEPENDS})
    voltaris_register_test(${program}.${name} ${program} ARGS ${name}
        TIMEOUT ${ARG_TIMEOUT} LAUNCHER ${ARG_LAUNCHER} LABELS ${ARG_LABELS})
endfunction()

# voltaris_compile_tests_apart()
# The folder's test sources give their file-local helpers the same names: its
# program compiles them one by one instead of in batches (CMAKE_UNITY_BUILD).
function(voltaris_compile_tests_apart)
    voltaris_test_folder(program)
    set_target_properties(${program} PROPERTIES UNITY_BUILD OFF)
endfunction()

# voltaris_add_test_program(<name> ...)
# As voltaris_add_test, but in a program of its own named like the test, run
# without the test's name: for a test that starts its own program again with
# options of its own (e.g. under a preloaded library).
function(voltaris_add_test_program name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;DEPENDS;LAUNCHER;LABELS" ${ARGN})
    voltaris_test_name(${name} test)
    voltaris_test_program(${test} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} DEPENDS ${ARG_DEPENDS})
    voltaris_register_test(${test} ${test}
        TIMEOUT ${ARG_TIMEOUT} LAUNCHER ${ARG_LAUNCHER} LABELS ${ARG_LABELS})
endfunction()

# voltaris_add_test_per_chip(<name> [NAMED_BY_CHIP] [PLUGINS ...] [SOURCES ...]
#                            [LIBS ...] [DEPENDS targets...] [TIMEOUT seconds] [LABELS ...])
# A test of the folder's program run once per device plug-in (default: every
# shipped one), its plug-in file the argument after the test's name. The runs
# are named "<folder>.<name>.<chip>", or "<folder>.<chip>" when NAMED_BY_CHIP.
function(voltaris_add_test_per_chip name)
    cmake_parse_arguments(ARG "NAMED_BY_CHIP" "TIMEOUT" "PLUGINS;SOURCES;LIBS;DEPENDS;LABELS" ${ARGN})
    if(NOT ARG_PLUGINS)
        set(ARG_PLUGINS ${VOLTARIS_DEVICE_PLUGINS})
    endif()
    voltaris_test_folder(program)
    voltaris_test_program(${program} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS}
        DEPENDS ${ARG_PLUGINS} ${ARG_DEPENDS})
    foreach(plugin ${ARG_PLUGINS})
        voltaris_chip_of(${plugin} chip)
        if(ARG_NAMED_BY_CHIP)
            set(test ${program}.${chip})
        else()
            set(test ${program}.${name}.${chip})
        endif()
        voltaris_register_test(${test} ${program} ARGS ${name} ${plugin}
            TIMEOUT ${ARG_TIMEOUT} LABELS ${ARG_LABELS})
    endforeach()
endfunction()

# voltaris_add_gui_test(<name> ...) and voltaris_add_gui_test_per_chip(<name> ...)
# As voltaris_add_test and voltaris_add_test_per_chip, for tests that build the
# real windows of voltaris-gui-lib, offscreen, with the GUI test support
# (scripted prompts, modal watcher, screenshots); labelled gui. The caller's
# LIBS add to these: cmake_parse_arguments gathers a list keyword given twice.
function(voltaris_add_gui_test name)
    voltaris_add_test(${name} LIBS voltaris-gui-lib voltaris-gui-test-support LABELS gui ${ARGN})
endfunction()

# The per-chip GUI tests run beside the adapter emulator.
function(voltaris_add_gui_test_per_chip name)
    voltaris_add_test_per_chip(${name}
        LIBS voltaris-gui-lib voltaris-gui-test-support
        DEPENDS Ferrocomm voltaris-adapter-emulator
        TIMEOUT 180 LABELS gui ${ARGN})
endfunction()

# voltaris_add_check(<name> SCRIPT file [ARGS ...])
# A check of the tree or the build done by a shell script, registered in CTest
# under a name from voltaris_test_name; it passes when the script exits with 0.
function(voltaris_add_check name)
    cmake_parse_arguments(ARG "" "SCRIPT" "ARGS" ${ARGN})
    voltaris_test_name(${name} test)
    add_test(NAME ${test} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SCRIPT} ${ARG_ARGS})
    set_tests_properties(${test} PROPERTIES TIMEOUT 60 LABELS unit)
endfunction()
