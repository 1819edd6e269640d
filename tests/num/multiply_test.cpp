/*
 * Compares the matrix product routines with a plain triple loop, for real and complex numbers and
 * for the operations N, T and C. Product describes one case; its `check` makes random operands,
 * runs a routine and recomputes elements of the result. Other tests cover how work is divided
 * among threads, which arguments are refused, and the fallback used when the library is switched
 * off.
 */
#include "util/num/multiply.h"

#include <cmath>
#include <complex>

#include "tests/support/expectations.h"
#include "tests/support/wavefunctions.h"
#include "util/link/debug_bits.h"
#include "util/link/job_control.h"
#include "util/link/step_options.h"
#include "util/num/kernels.h"

namespace morva {
namespace {

using Complex = std::complex<double>;

/// A random matrix that is `rows` x `columns` after its operation, with spare rows.
struct Operand {
    Operand(Word reals_per_element, char operation, Word rows, Word columns)
        : kind(reals_per_element),
          op(static_cast<char>(std::toupper(operation))),
          lead((op == 'N' ? rows : columns) + 3),
          words(random_reals(kind * lead * (op == 'N' ? columns : rows))) {}

    Complex operator()(Word i, Word j) const {
        // Storage runs down the columns. For a complex matrix with op N and lead 8, element (1, 2)
        // starts at 2 * (2 * 8 + 1) = 34, and its imaginary part is at 35.
        const Word index = kind * (op == 'N' ? j * lead + i : i * lead + j);
        const Complex value(words[index], kind == 2 ? words[index + 1] : 0);
        return op == 'C' ? std::conj(value) : value;
    }

    Word kind;
    char op;
    Word lead;
    std::vector<double> words;
};

struct Product {
    Word kind;
    char op_a, op_b;
    Word m, n, k;

    /// Compares every `stride`-th element of the result with a plain sum, and the spare rows with
    /// what they were.
    void check(const std::function<ProductKernel>& multiply, Word stride = 1) const {
        constexpr double alpha = 0.7, beta = -1.5;
        const Operand a(kind, op_a, m, k), b(kind, op_b, k, n), before(kind, 'N', m, n);
        Operand c = before;
        multiply(m, n, k, alpha, a.words.data(), a.lead, b.words.data(), b.lead, beta,
                 c.words.data(), c.lead);
        // Runs over the spare rows too. For those, with i at m or above, neither beta nor the sum
        // applies, so the routine must not have touched them.
        for (Word index = 0; index < c.lead * n; index += stride) {
            const Word i = index % c.lead, j = index / c.lead;
            Complex expected = before(i, j);
            if (i < m) expected *= beta;
            for (Word l = 0; l < k && i < m; ++l) expected += alpha * a(i, l) * b(l, j);
            ASSERT_LT(std::abs(c(i, j) - expected), 1e-10)
                << kind << op_a << op_b << " at " << i << "," << j;
        }
    }

    void check_xgemm(Word stride = 1) const {
        check(
            [this](auto... arguments) {
                // Passes the letters as given, in either case, as views of length one, since a
                // single char has no terminating zero.
                xgemm(kind, {&op_a, 1}, {&op_b, 1}, arguments...);
            },
            stride);
    }
};

TEST(Multiply, XgemmAgreesWithATripleLoop) {
    for (const Word kind : {number_kind::real, number_kind::complex}) {
        for (const char op_a : {'N', 't', 'C'}) {
            for (const char op_b : {'n', 'T', 'c'})
                Product{kind, op_a, op_b, 5, 7, 4}.check_xgemm();
        }
    }
}

TEST(Multiply, BothSplitsRunOnThreads) {
    kjob.numprc = 4;
    const std::pair<Product, Split> cases[] = {
        {{1, 'N', 'N', 700, 1301, 1000}, Split::columns},
        {{2, 'N', 'C', 700, 1301, 1000}, Split::columns},
        {{1, 'T', 'N', 1801, 500, 1000}, Split::columns},
        {{1, 'T', 'N', 3001, 150, 2000}, Split::rows},
        {{2, 'N', 'T', 3001, 150, 2000}, Split::rows},
    };
    for (const auto& [product, split] : cases) {
        // Confirms the split first; otherwise a changed plan could leave one of the two ways
        // untested while the products still agree.
        ASSERT_EQ(plan_product(product.m, product.n, product.k, 4).split, split);
        // Recomputing one element costs about k steps, so a sample has to do. A stride of 997
        // walks through varying rows and columns instead of staying in one row.
        product.check_xgemm(997);
    }
}

TEST(Multiply, CallsNeverOverlapInTheSerialOpenBlas) {
    EXPECT_EQ(run_program({BLAS_STAND_IN, "0"}).out, "1 blocks\n");
    for (const char* threaded_build : {"1", "2"})
        EXPECT_THAT(run_program({BLAS_STAND_IN, threaded_build}).out, StartsWith("4 blocks\n"));
}

TEST(Multiply, Plans) {
    // 1000 * 1000 * 800 is 8e8 multiplications and stays on one thread. With k = 801, 998 is the
    // largest number of columns whose work, 998 * 1000 * 801, is still within 8e8, so the second
    // block gets the last 2. For 640 rows, halving 320 columns would leave 160 and the rows are
    // split; halving 322 leaves 161 and the columns are.
    const struct {
        Word m, n, k, threads;
        ProductPlan plan;
    } cases[] = {
        {2000, 2000, 2000, 1, {Split::none, 2000, 1}},
        {2000, 2000, 2000, 4, {Split::columns, 500, 4}},
        {1000, 1000, 800, 4, {Split::none, 1000, 1}},
        {1000, 1000, 801, 4, {Split::columns, 998, 2}},
        {100000, 100, 1000, 8, {Split::rows, 12500, 8}},
        {5000, 16, 20000, 8, {Split::rows, 2500, 2}},
        {640, 320, 10000, 2, {Split::rows, 320, 2}},
        {640, 322, 10000, 2, {Split::columns, 161, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plan_product(c.m, c.n, c.k, c.threads), c.plan) << &c - cases;
}

TEST(Multiply, KernelsAgreeAcrossTheirBlockEdges) {
    // 17, 129 and 130 lie just above 16 and 128, so loops that work in blocks of such sizes are
    // left with a remainder.
    Product{1, 'N', 'N', 17, 129, 130}.check(dgmnn);
    Product{1, 'N', 'T', 17, 129, 130}.check(dgmnt);
    Product{1, 'T', 'N', 17, 129, 130}.check(dgmtn);
    Product{1, 'T', 'T', 17, 129, 130}.check(dgmtt);
}

TEST(Multiply, EmptyAndImpossibleDimensions) {
    const auto result = [](Word kind, Word m, Word k, double beta, double start = 1) {
        std::vector<double> c(3, start);
        // The factors can be null because no case that gets as far as multiplying is run: k or m
        // is zero or negative, or k is refused.
        xgemm(kind, "N", "N", m, 1, k, 1, nullptr, 1, nullptr, 1, beta, c.data(), 1);
        return c;
    };
    // An empty sum still scales the result by beta, here the two reals of one complex element and
    // not the third. A negative k counts as empty too, while m at or below zero leaves the result
    // alone.
    EXPECT_THAT(result(2, 1, 0, 2), ElementsAre(2, 2, 1));
    // With beta 0 the element must be set to zero, not multiplied, since 0 times NaN is NaN.
    EXPECT_THAT(result(1, 1, 0, 0, std::nan("")),
                ElementsAre(0, testing::IsNan(), testing::IsNan()));
    EXPECT_THAT(result(1, 0, 5, 2), ElementsAre(1, 1, 1));
    EXPECT_THAT(result(1, -1, 5, 2), ElementsAre(1, 1, 1));
    EXPECT_THAT(result(2, 1, -1, 2), ElementsAre(2, 2, 1));
    // Cut to 32 bits, this k would become 1 and pass unnoticed, so it has to be refused.
    expect_failures({{[&] { result(1, 1, (Word{1} << 32) + 1, 1); },
                      " K=4294967297 is outside -2147483648 to 2147483647 in xgemm.\n"}});
}

TEST(Multiply, ArgumentsThatTheLibraryWouldStopAtEndTheJob) {
    const auto product = [](const char* op_a, const char* op_b, Word lda, Word ldb, Word ldc) {
        return [=] {
            std::array<double, 16> a{}, c{};
            xgemm(number_kind::real, op_a, op_b, 2, 3, 4, 1, a.data(), lda, a.data(), ldb, 0,
                  c.data(), ldc);
        };
    };
    // The smallest leading dimensions allowed for a 2 x 3 result with k = 4. A is stored as 2 x 4
    // or, transposed, 4 x 2, and B as 4 x 3 or 3 x 4. The failures below go one lower.
    EXPECT_EQ(output_of(product("N", "N", 2, 4, 2)) + output_of(product("T", "C", 4, 3, 2)), "");
    expect_failures({
        {product("x", "N", 4, 4, 4), " TransA=\"X\" is not N, T or C in xgemm.\n"},
        {product("N", "", 4, 4, 4), " TransB=\" \" is not N, T or C in xgemm.\n"},
        {product("N", "N", 1, 4, 2), " LDA=1 is outside 2 to 2147483647 in xgemm.\n"},
        {product("T", "N", 3, 4, 2), " LDA=3 is outside 4 to "},
        {product("N", "N", 2, 3, 2), " LDB=3 is outside 4 to "},
        {product("N", "T", 2, 2, 2), " LDB=2 is outside 3 to "},
        {product("N", "N", 2, 4, 1), " LDC=1 is outside 2 to "},
    });
}

TEST(Multiply, MatmpyWithoutTheLibrarySkipsNegligibleFactors) {
    const auto sum = [](Word k) {
        const std::vector<double> a(k, 1e30);
        std::vector<double> b(k), c{std::nan("")};
        // The two nonzero factors contribute 1 and 2. The full sum is 3, and 2 means that the
        // factor 1e-30 was dropped as negligible while 2e-30 was kept.
        b[0] = 1e-30;
        b[1] = 2e-30;
        matmpy(1, k, 1, a, b, c);
        return c[0];
    };
    EXPECT_NEAR(sum(1000), 3, 1e-12);
    double c = 10;
    const double two = 2;
    // The last argument, -1, makes it subtract the product: 10 - 2 * 2 = 6.
    EXPECT_TRUE(fmtca2(1, &two, &two, &c, 1, 1, 1, 1, 1, 1, -1));
    EXPECT_EQ(c, 6);

    iop.IOp(option::debug_bits) = 1 << debug::no_blas;
    // Even without the library, 999 terms give the full sum; the dropping shows at 1000.
    EXPECT_NEAR(sum(999), 3, 1e-12);
    EXPECT_NEAR(sum(1000), 2, 1e-12);
}

}  // namespace
}  // namespace morva
