/*
 * Checks the word arithmetic, the integer array routines, the sharing of long loops among threads,
 * and the conversions between full and packed matrices. Expected values are written out element by
 * element. Calls that must stop the program go through expect_failures with the message they
 * should give.
 */
#include "util/base/arrays.h"

#include <omp.h>

#include <numeric>

#include "tests/support/expectations.h"
#include "util/base/packed_storage.h"
#include "util/base/word_sizes.h"
#include "util/link/job_control.h"

namespace morva {
namespace {

TEST(Words, CappedArithmeticNeverWraps) {
    EXPECT_EQ(capped_sum(max_word, 1, 1), max_word);
    EXPECT_EQ(capped_sum(min_word, -1), min_word);
    // The true product is 2^65, far past the largest word.
    EXPECT_EQ(capped_product(Word{1} << 32, Word{1} << 32, 2), max_word);
    EXPECT_EQ(capped_product(max_word, -2), min_word);
    // The least word, -2^63, has no positive counterpart in 64 bits, so its magnitude is capped as
    // well.
    EXPECT_EQ(magnitude(min_word), max_word);
    EXPECT_EQ(round_up(max_word, 512), max_word);
}

TEST(Words, SizesAndShifts) {
    // A mebibyte holds 131072 words of 8 bytes, and one word more rounds up to 2.
    EXPECT_THAT((std::array{mbytes(0), mbytes(1), mbytes(131072), mbytes(131073)}),
                ElementsAre(0, 1, 1, 2));
    // Right shifts keep the sign, and only the count modulo 64 matters: -66 acts as -2 and gives
    // -16 / 4 = -4, 70 acts as 6 and gives -128 / 64 = -2, and 64 shifts by nothing.
    EXPECT_THAT(
        (std::array{ishft(1, 3), ishft(-16, -2), ishft(-16, -66), rshift(-128, 70), lshift(1, 64)}),
        ElementsAre(8, -4, -4, -2, 1));
    EXPECT_THAT((std::array{MDNBPW(0), MDNBPW(2), MDNBPW(10)}), ElementsAre(64, 64, 18));
    expect_failures({{[] { MDNBPW(16); }, "Unrecognized base in MDNBPW."}});
}

TEST(Arrays, MovesOverlapEitherWayAndCountsBelowOneDoNothing) {
    std::vector<Word> a{1, 2, 3, 4, 5, 6, 7};
    // These three calls have counts of -1, 0 and -2. The sum and the moves below would come out
    // differently had they changed the array.
    iclear(-1, a);
    iset(9, 0, a);
    imove1(-2, 0, 1, a);
    EXPECT_EQ(iarsum(3, 2, a), 7);
    // Source and target overlap, with the target higher. Copying upwards from the front would read
    // words already overwritten and repeat 1, 2 to the end.
    imove1(5, 0, 2, a);
    EXPECT_THAT(a, ElementsAre(1, 2, 1, 2, 3, 4, 5));
    // Now the target is lower, so the opposite order is the right one. The last two words are
    // outside the target and keep 4 and 5.
    imove1(5, 2, 0, a);
    iclear(1, a);
    EXPECT_THAT(a, ElementsAre(0, 2, 3, 4, 5, 4, 5));
}

TEST(Arrays, OnlyVeryLongOnesAreSharedAmongThreads) {
    // Matches the four slots below, one for each thread.
    kjob.numprc = 4;
    using Chunk = std::pair<Word, Word>;
    const auto chunks_by_thread = [](Word n) {
        std::vector<Chunk> chunks(4);
        for_each_chunk(n, [&](Word start, Word count) {
            // Each thread writes only its own slot, so no lock is needed. A slot whose thread got
            // no work keeps its zeros.
            chunks[omp_get_thread_num()] = {start, count};
        });
        return chunks;
    };
    EXPECT_THAT(chunks_by_thread(99'999'999),
                ElementsAre(Chunk{0, 99'999'999}, Chunk{}, Chunk{}, Chunk{}));
    // The chunk size is rounded up: a quarter of 100,000,001 becomes 25,000,001, and the last
    // thread takes the 24,999,998 that remain.
    EXPECT_THAT(chunks_by_thread(100'000'001),
                ElementsAre(Chunk{0, 25'000'001}, Chunk{25'000'001, 25'000'001},
                            Chunk{50'000'002, 25'000'001}, Chunk{75'000'003, 24'999'998}));
}

TEST(PackedStorage, SquareInPlaceForEveryKey) {
    // Expected matrices are listed by columns. The packed triangle 1; 2, 3; 4, 5, 6 holds the
    // upper half by columns, and the antisymmetric keys put the minus signs above the diagonal.
    const std::pair<Word, std::vector<double>> cases[] = {
        {square::full, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {square::symmetric, {1, 2, 4, 2, 3, 5, 4, 5, 6}},
        {square::symmetric_copy, {1, 2, 4, 2, 3, 5, 4, 5, 6}},
        {square::antisymmetric, {1, 2, 4, -2, 3, 5, -4, -5, 6}},
        {square::antisymmetric_copy, {1, 2, 4, -2, 3, 5, -4, -5, 6}},
        {square::upper, {1, 0, 0, 2, 3, 0, 4, 5, 6}},
    };
    for (const auto& [key, expected] : cases) {
        std::vector<double> a(12);
        std::iota(a.begin(), a.end(), 1);
        // Input and output are the same array, with columns 4 apart but only 3 rows in use. The
        // packed 6 moves from a[5] to a[10], so the routine must not overwrite entries it has yet
        // to read.
        Square(a, a, 4, 3, key);
        // Leaves out a[3], a[7] and a[11], the unused fourth row.
        EXPECT_EQ((std::vector{a[0], a[1], a[2], a[4], a[5], a[6], a[8], a[9], a[10]}), expected)
            << key;
    }
}

TEST(PackedStorage, CompactsAndSpreads) {
    // Columns are 3 apart with 2 rows in use; the zeros are the gaps that packing must close.
    std::vector<Word> a{1, 2, 0, 3, 4, 0, 5, 6};
    Word length = 0;
    PcckI(storage::rectangular, length, a, 3, 3, 2, 3);
    EXPECT_THAT(std::span(a).first(length), ElementsAre(1, 2, 3, 4, 5, 6));
    UnPckI(storage::rectangular, length, a, 3, 3, 2, 3);
    EXPECT_EQ((std::vector{a[0], a[1], a[3], a[4], a[6], a[7]}),
              (std::vector<Word>{1, 2, 3, 4, 5, 6}));

    // The -9 entries lie below the diagonal. Packing has to skip them, and unpacking replaces them
    // with the mirror image of the upper half.
    std::vector<double> s{1, -9, -9, 2, 3, -9, 4, 5, 6};
    Pcck(storage::triangle, length, s, 3, 3, 3, 3);
    EXPECT_THAT(std::span(s).first(length), ElementsAre(1, 2, 3, 4, 5, 6));
    UnPcck(storage::triangle, length, s, 3, 3, 3, 3);
    EXPECT_THAT(s, ElementsAre(1, 2, 4, 2, 3, 5, 4, 5, 6));

    // The integer routines accept key 0 alone, so key 1 fails even though the dimensions agree.
    expect_failures({
        {[&] { Square(s, s, 3, 3, 4); }, "Illegal value for Key in Square."},
        {[&] { Pcck(0, length, s, 2, 3, 3, 3); }, "Bad dimensions in Pcck."},
        {[&] { UnPcck(1, length, s, 3, 3, 3, 2); }, "MM.ne.NN in symmetric UnPcck."},
        {[&] { PcckI(1, length, a, 2, 2, 2, 2); }, "K.ne.0 in PcckI\n"},
        {[&] { UnPckI(1, length, a, 2, 2, 2, 2); }, "K.ne.0 in UnPckI.\n"},
    });
}

}  // namespace
}  // namespace morva
