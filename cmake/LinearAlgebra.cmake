# Finds BLAS and LAPACK. BLA_VENDOR, as a cache or an environment variable, names the library;
# without it ATLAS is taken, or OpenBLAS on a system that has no ATLAS.

set(BLA_SIZEOF_INTEGER 4)

if(NOT BLA_VENDOR AND NOT DEFINED ENV{BLA_VENDOR})
  set(BLA_VENDOR ATLAS)
  find_package(BLAS QUIET)
  if(NOT BLAS_FOUND)
    set(BLA_VENDOR OpenBLAS)
  endif()
endif()

find_package(BLAS REQUIRED)
find_package(LAPACK REQUIRED)
