/*
 * Multiplies matrices through the BLAS library, sharing large products among threads. xgemm
 * settles the empty and negative cases, checks the arguments and packs them in a LibraryCall;
 * plan_product chooses how to cut C, and run_in_blocks runs the pieces. No two pieces write the
 * same element of C, so beta is applied once to each and the threads need no lock among
 * themselves. matmpy tries fmtca2, which calls xgemm, for larger products and uses plain loops
 * otherwise.
 */
#include "util/num/multiply.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "util/base/text.h"
#include "util/link/error.h"
#include "util/link/job_options.h"
#include "util/link/threads.h"
#include "util/num/blas.h"
#include "util/num/cutoffs.h"
#include "util/num/kernels.h"
#include "util/num/matrix_print.h"

namespace morva {
namespace {

constexpr Word least_block_work = 800'000'000;  // multiply-adds
constexpr Word least_block_size = 16;
constexpr Word narrow_block = 160;
constexpr double least_work_for_library = 1000;

// Given an illegal argument, the library would stop the process with status 0.

using BlasLimits = std::numeric_limits<BlasInt>;

BlasInt library_integer(std::string_view name, Word value, Word least = BlasLimits::min()) {
    // The check must precede the cast, which could silently change a value that BlasInt cannot
    // hold.
    check_range("xgemm", name, value, least, BlasLimits::max());
    return static_cast<BlasInt>(value);
}

char library_letter(const char* name, char letter) {
    if (letter == 'N' || letter == 'T' || letter == 'C') return letter;
    mrverr(c_formatted("%s=\"%c\" is not N, T or C in xgemm.", name, letter));
}

char operation_letter(Word kind, std::string_view op) {
    char letter = 0;
    upcas1(op, {&letter, 1});
    // Conjugation does nothing to reals, and kernel_for knows only T as transposed.
    return kind == number_kind::real && letter == 'C' ? 'T' : letter;
}

/// One call of the library.
struct LibraryCall {
    Word kind;
    char op_a, op_b;
    BlasInt m, n, k;
    std::array<double, 2> alpha, beta;  ///< as complex numbers
    const double *a, *b;
    double* c;
    BlasInt lda, ldb, ldc;

    /// The part of this product that gives one block of C.
    LibraryCall block(const ProductPlan& plan, Word index) const {
        LibraryCall part = *this;
        const Word first = index * plan.size;
        if (plan.split == Split::columns) {
            part.n = static_cast<BlasInt>(std::min(plan.size, n - first));
            // The next column of op(B) is ldb elements on in B, or 1 if B is transposed; `kind`
            // turns elements into doubles. Complex elements, first = 200 and ldb = 500 give 2 *
            // 200 * 500 = 200000.
            part.b += kind * first * (op_b == 'N' ? ldb : 1);
            part.c += kind * first * ldc;
        } else {
            part.m = static_cast<BlasInt>(std::min(plan.size, m - first));
            part.a += kind * first * (op_a == 'N' ? 1 : lda);
            part.c += kind * first;
        }
        return part;
    }

    void run() const {
        BlasProduct* const product = kind == number_kind::complex ? zgemm_ : dgemm_;
        // dgemm reads just the first double of alpha and beta, zgemm the pair. The trailing ones
        // are the lengths of the two letters, as Fortran passes them.
        product(&op_a, &op_b, &m, &n, &k, alpha.data(), a, &lda, b, &ldb, beta.data(), c, &ldc, 1,
                1);
    }
};

/// Calls that overlap in the serial build of OpenBLAS share its buffers and give wrong products.
bool library_is_serial() {
    static const auto threading = optional_blas_routine<int()>("openblas_get_parallel");
    // A null pointer means that the library has no such routine, so it is not taken for the serial
    // OpenBLAS.
    return threading != nullptr && threading() == 0;
}

void run_in_blocks(const LibraryCall& whole, const ProductPlan& plan) {
    if (library_is_serial()) {
        static std::mutex one_call;  // xgemm itself may be running on several threads
        const std::scoped_lock lock(one_call);
        return whole.run();
    }
    if (plan.split == Split::none) return whole.run();
#pragma omp parallel for schedule(static, 1)
    for (Word index = 0; index < plan.blocks; ++index) whole.block(plan, index).run();
}

// A letter other than T counts as N, even C for complex elements; xgemm comes here only when no
// product is formed.
ProductKernel* kernel_for(char op_a, char op_b) {
    if (op_a == 'T') return op_b == 'T' ? dgmtt : dgmtn;
    return op_b == 'T' ? dgmnt : dgmnn;
}

/// Divides `length` columns or rows, each of which costs `across` x `k` multiply-adds.
ProductPlan divide(Split split, Word length, Word across, Word k, Word threads) {
    // The largest of three lower bounds wins: m = n = 4000, k = 2000 and 8 threads give 500, 16
    // and 100, so 8 blocks of 500. Dividing twice avoids the product across * k, which might
    // overflow.
    const Word size =
        std::max({ceil_div(length, threads), least_block_size, least_block_work / across / k});
    return {split, size, ceil_div(length, size)};
}

}  // namespace

ProductPlan plan_product(Word m, Word n, Word k, Word threads) {
    const ProductPlan by_columns = divide(Split::columns, n, m, k, threads);
    const ProductPlan by_rows = divide(Split::rows, m, n, k, threads);
    // With m = 100000, n = k = 1000 and 8 threads, both ways give 8 blocks, of 125 columns or
    // 12500 rows; the columns are narrow, so rows are chosen.
    const bool columns_are_narrow =
        by_columns.size <= narrow_block && by_rows.size >= 2 * by_columns.size;
    const bool rows_are_better = by_rows.blocks > by_columns.blocks ||
                                 (by_rows.blocks == by_columns.blocks && columns_are_narrow);
    const ProductPlan& chosen = rows_are_better ? by_rows : by_columns;
    return chosen.blocks >= 2 ? chosen : ProductPlan{Split::none, n, 1};
}

void xgemm(Word kind, std::string_view op_a, std::string_view op_b, Word m, Word n, Word k,
           double alpha, const double* a, Word lda, const double* b, Word ldb, double beta,
           double* c, Word ldc) {
    check_range("xgemm", "NR", kind, number_kind::real, number_kind::complex);
    // beta is real, so a complex C can be scaled as twice as many reals.
    if (k == 0) return scale_matrix(kind * m, n, beta, c, kind * ldc);
    if (m == 0 || n == 0) return;

    const char letter_a = operation_letter(kind, op_a);
    const char letter_b = operation_letter(kind, op_b);
    if (m < 0 || n < 0 || k < 0) {
        // The library would end the process. A kernel does no more than scale C, so it serves for
        // complex elements too.
        return kernel_for(letter_a, letter_b)(kind * m, n, k, alpha, a, lda, b, ldb, beta, c,
                                              kind * ldc);
    }

    const LibraryCall whole{
        .kind = kind,
        .op_a = library_letter("TransA", letter_a),
        .op_b = library_letter("TransB", letter_b),
        .m = library_integer("M", m),
        .n = library_integer("N", n),
        .k = library_integer("K", k),
        .alpha = {alpha, 0},
        .beta = {beta, 0},
        .a = a,
        .b = b,
        .c = c,
        .lda = library_integer("LDA", lda, letter_a == 'N' ? m : k),
        .ldb = library_integer("LDB", ldb, letter_b == 'N' ? k : n),
        .ldc = library_integer("LDC", ldc, m),
    };
    run_in_blocks(whole, plan_product(m, n, k, NProc(nproc::current)));
}

bool fmtca2(Word /*unused*/, const double* a, const double* b, double* c, Word lda, Word ldc,
            Word ldb, Word k, Word n, Word m, Word sign) {
    if (!assmok()) return false;
    xgemm(number_kind::real, "N", "N", m, n, k, sign >= 0 ? 1.0 : -1.0, a, lda, b, ldb, 1.0, c,
          ldc);
    return true;
}

void matmpy(Word m, Word k, Word n, std::span<const double> a, std::span<const double> b,
            std::span<double> c) {
    a = a.first(m * k);
    b = b.first(k * n);
    c = c.first(m * n);
    // Both ways below add to C, so it must start from zero.
    std::ranges::fill(c, 0.0);

    const bool large = gfloat(m) * gfloat(k) * gfloat(n) >= least_work_for_library;
    if (large && fmtca2(1, a.data(), b.data(), c.data(), m, m, k, k, n, m, 1)) return;

    for (Word j = 0; j < n; ++j) {
        for (Word l = 0; l < k; ++l) {
            const double factor = b[j * k + l];
            // A large product comes here only when fmtca2 declines it; a NaN factor fails the test
            // and is not skipped.
            if (large && std::abs(factor) <= MDCutO(cutoff::negligible)) continue;
            for (Word i = 0; i < m; ++i) c[j * m + i] += a[l * m + i] * factor;
        }
    }
}

}  // namespace morva
