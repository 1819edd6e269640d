# Finds BLAS and LAPACK. BLA_VENDOR, as a cache or an environment variable, names the library;
# without it ATLAS is taken, or whatever a system without ATLAS has.

set(BLA_SIZEOF_INTEGER 4)

if(NOT BLA_VENDOR AND NOT DEFINED ENV{BLA_VENDOR})
  set(BLA_VENDOR ATLAS)
  find_package(BLAS QUIET)
  if(NOT BLAS_FOUND)
    message(NOTICE "ATLAS is not installed; taking the BLAS library that CMake finds first.")
    set(BLA_VENDOR All)
  endif()
endif()

find_package(BLAS REQUIRED)
find_package(LAPACK REQUIRED)
