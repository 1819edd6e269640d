/*
 * Pins down the exact text of the matrix printing routines and the results of a few array helpers.
 * The matrices are mostly filled with decoy values in places that must not be printed, so a wrong
 * stride or slice changes the output.
 */
#include <cmath>

#include "tests/support/expectations.h"
#include "util/base/text.h"
#include "util/num/array_tools.h"
#include "util/num/elements.h"
#include "util/num/matrix_print.h"

namespace morva {
namespace {

TEST(MatrixPrint, BlocksOfFiveColumnsUnderATitle) {
    // The leading dimension is 2 with one row printed, so the 9s are skipped. In this routine 5e-7
    // and NaN come out as zero, while -2e-6 is still shown.
    const std::vector<double> a{1, 9, -2e-6, 9, 5e-7, 9, std::nan(""), 9, 5, 9, 6};
    EXPECT_EQ(output_of([&] { outmts(stream::output, "Title  ", 7, 0, a, 2, 6, 1, 6); }),
              " Title          7\n"
              "                 1             2             3             4             5 \n"
              "      1   0.100000D+01 -0.200000D-05  0.000000D+00  0.000000D+00  0.500000D+01\n"
              "                 6 \n"
              "      1   0.600000D+01\n");
}

TEST(MatrixPrint, SpinBlocksSlicesAndLayouts) {
    // The wanted slice is the second number of each pair: 1, 2, 3 and NaN. Without a threshold the
    // NaN is printed as such.
    const std::vector<double> a{0, 1, 0, 2, 0, 3, 0, std::nan("")};
    const auto print = [&](Word layout, bool blocked_columns) {
        // With `blocked_columns` false, one column is left and its heading has no spin letter.
        OutMtC(stream::output, layout, blocked_columns, no_threshold, 2, 2, 2, a, 2, 2, 1, 1);
    };
    EXPECT_EQ(output_of([&] { print(matrix_layout::fixed, true); }),
              "                 1a            1b\n"
              "      1a         1.000         3.000\n"
              "      1b         2.000           NaN\n");
    EXPECT_EQ(
        output_of([&] { print(matrix_layout::wide, false); }),
        "                   1 \n      1a          1.00000000\n      1b          2.00000000\n");
    expect_failures({{[&] { print(4, false); }, "Illegal IOpt in OutMtC."}});
}

TEST(MatrixPrint, LabelsAndCentredTitles) {
    std::array<Word, 2> numbers{};
    std::string tags = "??";
    labspn(-1, 7, 2, numbers, tags);
    EXPECT_THAT(numbers, ElementsAre(2, 1));
    EXPECT_EQ(tags, "b ");
    EXPECT_EQ(output_of([] { hedprt(stream::output, 200, "ab", 0); }),
              blanks(100) + "ab" + blanks(100) + '\n');
    EXPECT_EQ(output_of([] { hedprt(stream::output, 16, "ab", 7); }), "   ab            7\n");
}

TEST(ArrayTools, LargestElementAndSymbols) {
    const std::vector<Word> a{-3, -7, -5};
    // The first call compares signed values, the second absolute ones, and an empty array gives 0.
    EXPECT_THAT((std::array{iarmax(false, 3, a), iarmax(true, 3, a), iarmax(true, 0, a)}),
                ElementsAre(-3, 7, 0));

    // Covers -3 to 119, which is 123 entries, so number n sits at index n + 3. Both ends lie
    // outside the known symbols and must read as unknown.
    std::vector<ElementSymbol> symbols(123);
    fillel(-3, 119, symbols);
    const std::pair<Word, const char*> cases[] = {{-3, "??"},  {-2, "TV"},  {1, "H"},
                                                  {26, "Fe"},  {54, "Xe"},  {79, "Au"},
                                                  {110, "Ds"}, {118, "Uo"}, {119, "??"}};
    for (const auto& [number, symbol] : cases)
        EXPECT_EQ(trimmed(text_of(symbols[number + 3])), symbol);
}

}  // namespace
}  // namespace morva
