// Matrix products. Matrices are stored column after column, their leading dimension apart.
#pragma once

#include <span>
#include <string_view>

#include "util/base/word.h"

namespace morva {

/// Reals per element. A complex element has its real part first, and counts as one in dimensions.
namespace number_kind {
constexpr Word real = 1;
constexpr Word complex = 2;
}  // namespace number_kind

/// C = alpha op(A) op(B) + beta C through the BLAS library, large products in blocks over the
/// thread team. op(A) is m x k and op(B) is k x n; op is named by a first letter N, T or C
/// (conjugate transpose) in either case. Another letter, a leading dimension below its matrix's
/// rows or a dimension too large for the library's integers ends the job, unless m, n or k is below
/// 1. The serial build of OpenBLAS gets whole products, one at a time.
void xgemm(Word kind, std::string_view op_a, std::string_view op_b, Word m, Word n, Word k,
           double alpha, const double* a, Word lda, const double* b, Word ldb, double beta,
           double* c, Word ldc);

enum class Split { none, columns, rows };

/// How xgemm divides C.
struct ProductPlan {
    Split split;
    Word size;  ///< columns or rows in every block but the last
    Word blocks;

    bool operator==(const ProductPlan&) const = default;
};

/// At most one block per thread, and none so small that it is not worth one. All arguments are
/// >= 1.
ProductPlan plan_product(Word m, Word n, Word k, Word threads);

/// Adds A B to C, or subtracts it if `sign` is negative; A is m x k. Note the order of the
/// dimensions. False, with C untouched, if the library is switched off by debug::no_blas.
bool fmtca2(Word unused, const double* a, const double* b, double* c, Word lda, Word ldc, Word ldb,
            Word k, Word n, Word m, Word sign);

/// C = A B for compact matrices, A being m x k and B k x n.
void matmpy(Word m, Word k, Word n, std::span<const double> a, std::span<const double> b,
            std::span<double> c);

}  // namespace morva
