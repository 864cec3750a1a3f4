# oriel_subsystem(<name> [DEPS ...] [UI ... UI_DEPS ...]): a static library oriel_<name> from
# every .cpp of the current folder (minus those listed in EXCLUDE); an interface library while
# the folder is empty. The sources listed in UI (the dialogs and the experts' Run) make up
# oriel_<name>_ui above it, which alone may use Qt (through UI_DEPS), so a program that links
# only oriel_<name> links no Qt.
function(oriel_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;UI;UI_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(skip IN LISTS ARG_EXCLUDE ARG_UI)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${skip})
    endforeach()
    if(sources)
        add_library(oriel_${name} STATIC ${sources})
        target_include_directories(oriel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(oriel_${name} PUBLIC ${ARG_DEPS})
        if(ARG_UI)
            set_target_properties(oriel_${name} PROPERTIES AUTOMOC OFF)
        endif()
    else()
        add_library(oriel_${name} INTERFACE)
        target_include_directories(oriel_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(oriel_${name} INTERFACE ${ARG_DEPS})
    endif()
    if(ARG_UI)
        list(TRANSFORM ARG_UI PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
        add_library(oriel_${name}_ui STATIC ${ARG_UI})
        target_link_libraries(oriel_${name}_ui PUBLIC oriel_${name} ${ARG_UI_DEPS})
    endif()
endfunction()

# oriel_test(<name> DEPS ...): one GoogleTest program from every .cpp of a tests/ folder,
# run by CTest with the offscreen Qt platform; the target suite builds them all.
function(oriel_test name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} oriel_test_support GTest::gtest GTest::gmock)
    target_compile_definitions(${name}_tests PRIVATE
        ORIEL_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
        ORIEL_BIN="${CMAKE_BINARY_DIR}/bin")
    add_test(NAME ${name} COMMAND ${name}_tests)
    set_property(GLOBAL APPEND PROPERTY ORIEL_TEST_PROGRAMS ${name}_tests)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LC_ALL=C.UTF-8"
        TIMEOUT 600)
endfunction()
