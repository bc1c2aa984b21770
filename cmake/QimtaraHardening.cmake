# Debian's hardening flags, as a Debian package build uses them: the build `make package` packs
# (the release preset) compiles and links every target with what dpkg-buildflags gives with all
# hardening features on (fortified functions, stack protector, immediate binding, ...). The build
# type keeps its own optimisation and debug flags.
option(QIMTARA_DEBIAN_HARDENING "Compile and link with Debian's hardening flags (dpkg-buildflags)" OFF)
if(NOT QIMTARA_DEBIAN_HARDENING)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
function(qimtara_dpkg_buildflags name result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all "DEB_${name}_MAINT_STRIP=-g -O2"
            ${DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${result} ${flags} PARENT_SCOPE)
endfunction()
qimtara_dpkg_buildflags(CPPFLAGS cppflags)
qimtara_dpkg_buildflags(CXXFLAGS cxxflags)
qimtara_dpkg_buildflags(LDFLAGS ldflags)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
message(STATUS "Debian hardening: ${cppflags} ${cxxflags} / ${ldflags}")
