/*
 * Computes C = alpha op(A) op(B) + beta C by cutting the product into cache-sized blocks. The four
 * public products differ just in the transpose flags they hand to `multiply`. It scales C once,
 * then walks blocks of columns, depth and rows, adding one block product at a time. A is copied
 * with alpha folded in, B is copied only when transposed, and both then run contiguously along the
 * summed index.
 */
#include "util/num/kernels.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace morva {
namespace {

// The blocks are sized so that a panel of A, a tile of C and a panel of B stay in the cache.
constexpr Word row_block = 16;
constexpr Word column_block = 128;
constexpr Word depth_block = 128;

/// Columns that are each contiguous.
struct Columns {
    const double* first;
    Word lead;

    const double* operator[](Word j) const { return first + j * lead; }
};

/// A matrix, as it is or transposed.
struct Operand {
    Columns stored;
    bool transposed;

    // The first index of `stored` is the column, so element (i, j) of the transpose is row j of
    // column i.
    double operator()(Word i, Word j) const { return transposed ? stored[i][j] : stored[j][i]; }
};

struct Range {
    Word start;
    Word count;
};

template <class Visit>
void for_each_block(Word length, Word block, Visit visit) {
    // A length below 1 gives no visit, and the last block takes the rest: 300 in blocks of 128
    // gives 128, 128 and 44.
    for (Word start = 0; start < length; start += block)
        visit(Range{start, std::min(block, length - start)});
}

using PanelOfB = std::array<double, depth_block * column_block>;

/// A block of op(B) with contiguous columns: in B itself, or copied to `panel`.
Columns block_of(const Operand& b, Range depth, Range columns, PanelOfB& panel) {
    if (!b.transposed) return {b.stored[columns.start] + depth.start, b.stored.lead};
    for (Word k = 0; k < depth.count; ++k) {
        for (Word j = 0; j < columns.count; ++j) {
            // The columns lie depth_block apart even when depth.count is less, to match the lead
            // returned below.
            panel[j * depth_block + k] = b(depth.start + k, columns.start + j);
        }
    }
    return {panel.data(), depth_block};
}

/// Adds alpha times one block of op(A), times `b`, to the block of C that starts at `c`.
void add_block_product(double alpha, const Operand& a, Range rows, Range depth, Columns b,
                       Word width, double* c, Word ldc) {
    // Left uninitialised: the first rows.count by depth.count entries are filled, and no others
    // are read.
    std::array<std::array<double, depth_block>, row_block> panel;
    for (Word i = 0; i < rows.count; ++i) {
        for (Word k = 0; k < depth.count; ++k)
            panel[i][k] = alpha * a(rows.start + i, depth.start + k);
    }

    std::array<std::array<double, row_block>, column_block> tile;
    for (Word i = 0; i < rows.count; ++i) {
        for (Word j = 0; j < width; ++j) {
            tile[j][i] = std::inner_product(b[j], b[j] + depth.count, panel[i].begin(), 0.0);
        }
    }
    for (Word j = 0; j < width; ++j) {
        for (Word i = 0; i < rows.count; ++i) c[j * ldc + i] += tile[j][i];
    }
}

void multiply(Word m, Word n, Word k, double alpha, const Operand& a, const Operand& b, double beta,
              double* c, Word ldc) {
    if (m < 1) return;
    // Scaling must come before the loops and happen once: the blocks only add, and an element of C
    // receives one addition per depth block.
    scale_matrix(m, n, beta, c, ldc);
    PanelOfB panel;
    for_each_block(n, column_block, [&](Range columns) {
        for_each_block(k, depth_block, [&](Range depth) {
            const Columns block = block_of(b, depth, columns, panel);
            for_each_block(m, row_block, [&](Range rows) {
                add_block_product(alpha, a, rows, depth, block, columns.count,
                                  c + columns.start * ldc + rows.start, ldc);
            });
        });
    });
}

}  // namespace

void dgmnn(Word m, Word n, Word k, double alpha, const double* a, Word lda, const double* b,
           Word ldb, double beta, double* c, Word ldc) {
    multiply(m, n, k, alpha, {{a, lda}, false}, {{b, ldb}, false}, beta, c, ldc);
}

void dgmnt(Word m, Word n, Word k, double alpha, const double* a, Word lda, const double* b,
           Word ldb, double beta, double* c, Word ldc) {
    multiply(m, n, k, alpha, {{a, lda}, false}, {{b, ldb}, true}, beta, c, ldc);
}

// With A transposed, the stored array is k x m, so lda must be at least k.
void dgmtn(Word m, Word n, Word k, double alpha, const double* a, Word lda, const double* b,
           Word ldb, double beta, double* c, Word ldc) {
    multiply(m, n, k, alpha, {{a, lda}, true}, {{b, ldb}, false}, beta, c, ldc);
}

void dgmtt(Word m, Word n, Word k, double alpha, const double* a, Word lda, const double* b,
           Word ldb, double beta, double* c, Word ldc) {
    multiply(m, n, k, alpha, {{a, lda}, true}, {{b, ldb}, true}, beta, c, ldc);
}

void scale_matrix(Word m, Word n, double beta, double* c, Word ldc) {
    if (beta == 1) return;
    for (Word j = 0; j < n; ++j) {
        // A plain product by 0 would keep a NaN and turn an infinity into one.
        for (Word i = 0; i < m; ++i) c[j * ldc + i] = beta == 0 ? 0.0 : beta * c[j * ldc + i];
    }
}

}  // namespace morva
