# The Debian packages of the installed programs, built by `make package` (cpack -G DEB), one per
# install component (packaging/CMakeLists.txt): `qimtara` with both programs, and `qimtara-mpi`
# with the hunt's cluster program, which alone needs Open MPI.
set(CPACK_PACKAGE_NAME qimtara)
set(CPACK_PACKAGE_VENDOR "The Qimtara developers")
set(CPACK_PACKAGE_CONTACT "${QIMTARA_MAINTAINER}")
# Each package's description starts with its own summary line; a project-wide summary would be put
# before both, so there is none.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt 6, the C++ run-time, Open MPI) are found by dpkg-shlibdeps; what a program needs
# at run time without linking it is listed: the window's platform plugins and the fonts of its layout.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME qimtara)
string(CONCAT CPACK_DEBIAN_MAIN_DESCRIPTION
       "experiments with prime-generating quadratic functions, in Arabic\n"
       "Qimtara is a desktop program, in Arabic and read from right to left, for\n"
       "experimenting with prime-generating quadratic functions f(n) = n(n +- k) +- p\n"
       "such as Euler's n(n+1)+41. For a range of n it tests each value for\n"
       "primality, fills the result columns and sums the run up; around it sit an\n"
       "incremental prime search, a search for arithmetic progressions among primes,\n"
       "binary and decimal tools, the Ulam spiral, the density of prime values\n"
       "against the Bateman-Horn prediction and a hunt for the coefficients that give\n"
       "the longest runs of primes.\n"
       "\n"
       "The command qimtara-cli runs the same computations from scripts and\n"
       "terminals. The package qimtara-mpi adds the hunt for clusters.")
if(QIMTARA_GUI)
  set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-hosny-amiri, fonts-dejavu-core, fonts-dejavu-extra")
  set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()

set(CPACK_DEBIAN_MPI_PACKAGE_NAME qimtara-mpi)
string(CONCAT CPACK_DEBIAN_MPI_DESCRIPTION
       "coefficient hunt of Qimtara for MPI clusters\n"
       "qimtara-hunt-mpi searches a box of coefficients a, b, c for the quadratic\n"
       "functions a n^2 + b n + c that give the longest runs of prime values, with\n"
       "the options and the output of qimtara-cli hunt, the box spread over the ranks\n"
       "of an Open MPI job (started by mpirun or by a scheduler such as Slurm).")
# mpirun comes from openmpi-bin; a scheduler may start the ranks without it.
set(CPACK_DEBIAN_MPI_PACKAGE_RECOMMENDS "openmpi-bin")
set(CPACK_DEBIAN_MPI_PACKAGE_SECTION math)

include(CPack)
