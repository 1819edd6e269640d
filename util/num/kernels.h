// Real matrix products without the BLAS library: C = alpha op(A) op(B) + beta C, where op(A) is
// m x k and op(B) is k x n. The last two letters of a name say whether A and B are taken as they
// are (n) or transposed (t). Only the m x n part of C is touched.
#pragma once

#include "util/base/word.h"

namespace morva {

using ProductKernel = void(Word m, Word n, Word k, double alpha, const double* a, Word lda,
                           const double* b, Word ldb, double beta, double* c, Word ldc);

ProductKernel dgmnn, dgmnt, dgmtn, dgmtt;

/// C = beta C. A beta of 0 clears C whatever it held.
void scale_matrix(Word m, Word n, double beta, double* c, Word ldc);

}  // namespace morva
