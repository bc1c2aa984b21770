# The Debian package of the installed programs, built by `make package` (cpack -G DEB).
set(CPACK_PACKAGE_NAME qimtara)
set(CPACK_PACKAGE_VENDOR "The Qimtara developers")
set(CPACK_PACKAGE_CONTACT "The Qimtara developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "experiments with prime-generating quadratic functions, in Arabic")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Qimtara is a desktop program, in Arabic and read from right to left, for experimenting with "
       "prime-generating quadratic functions f(n) = n(n +- k) +- p such as Euler's n(n+1)+41. The command "
       "qimtara-cli runs the same computations from scripts and terminals.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt 6, the C++ run-time) are found by dpkg-shlibdeps; what the program needs at run
# time without linking it is listed: the window's platform plugins and the fonts of its layout.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(QIMTARA_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-hosny-amiri, fonts-dejavu-core, fonts-dejavu-extra")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()

include(CPack)
