// The routines of the BLAS library that are used, through its standard Fortran interface.
#pragma once

#include <dlfcn.h>

#include <cstddef>

/// The build asks for a library with 32-bit integers.
using BlasInt = int;

using BlasProduct = void(const char* op_a, const char* op_b, const BlasInt* m, const BlasInt* n,
                         const BlasInt* k, const double* alpha, const double* a, const BlasInt* lda,
                         const double* b, const BlasInt* ldb, const double* beta, double* c,
                         const BlasInt* ldc, std::size_t op_a_length, std::size_t op_b_length);

extern "C" BlasProduct dgemm_, zgemm_;

/// A routine that only some libraries have, or null. Which library is loaded is settled at run
/// time, whatever the program was built against.
template <class Routine>
Routine* optional_blas_routine(const char* name) {
    return reinterpret_cast<Routine*>(dlsym(RTLD_DEFAULT, name));
}
