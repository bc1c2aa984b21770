# Helpers shared by every CMakeLists of the project.

# The folder of the client-dataset sample files (with their JSON oracles) that some reader tests
# compare against; they live outside the repository, and those tests say so when they skip.
set(QIMTARA_CDS_SAMPLES_DIR "${PROJECT_SOURCE_DIR}/../shared/cds-samples"
    CACHE PATH "Folder of the client-dataset sample files used by the reader tests")

# Our own code builds with every warning; the warnings are errors when QIMTARA_WARNINGS_AS_ERRORS
# is on (the presets and CI), never forced on a packager's build with another compiler.
function(qimtara_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(QIMTARA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror -Wno-error=deprecated-declarations)
  endif()
endfunction()

# A static library for one area: every .cpp of the folder, headers included by folder path.
function(qimtara_area_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB resources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources} ${headers} ${resources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  qimtara_warnings(${name})
endfunction()

# What every test program is told about the world outside the repository.
function(qimtara_test_settings name)
  target_compile_definitions(${name} PRIVATE QIMTARA_CDS_SAMPLES_DIR="${QIMTARA_CDS_SAMPLES_DIR}")
  qimtara_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# One GoogleTest program for one area's tests: every *_test.cpp of the folder.
function(qimtara_gtest name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  qimtara_test_settings(${name})
endfunction()

# One QtTest program (the window tests): the given sources, run twice. The fast pass is offscreen
# (label `window`); the second runs on the X11 platform on a private Xvfb with a window manager
# (labels `window` and `x11`, test name ending in _x11), where the window manager's and the X
# server's own facts can be read. `ctest -L x11` or `ctest -LE x11` runs one pass alone.
function(qimtara_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  qimtara_test_settings(${name})
  set_tests_properties(${name} PROPERTIES LABELS window)
  add_test(NAME ${name}_x11 COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-x11.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name}_x11 PROPERTIES LABELS "window;x11" ENVIRONMENT "QT_QPA_PLATFORM=xcb")
endfunction()
