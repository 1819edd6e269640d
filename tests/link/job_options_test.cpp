#include "util/link/job_options.h"

#include <numeric>

#include "tests/support/expectations.h"
#include "tests/support/files.h"
#include "tests/support/raw_unit.h"
#include "util/link/debug_bits.h"
#include "util/link/job_units.h"
#include "util/link/step_options.h"
#include "util/rwf/front_ends.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

std::vector<double> real_item(Word operation, Word where, Word count) {
    std::vector<double> reals(count);
    Word unused = 0;
    XLSW(operation, where, lsw::real, unused, reals);
    return reals;
}

void set_reals_counting_from(double first) {
    std::vector<double> reals(40);
    std::iota(reals.begin(), reals.end(), first);
    Word unused = 0;
    XLSW(lsw::set_reals, 0, lsw::real, unused, reals);
}

TEST(JobOptions, AreStoredAsItemsThenReals) {
    open_new_unit(1);
    ILSW(lsw::load_or_reset, lsw::on_rwf);
    EXPECT_FALSE(is_present(998));
    ILSW(lsw::set, 100, 77);
    ILSW(lsw::set, item::real_words, 1);
    set_reals_counting_from(1);
    std::array<double, 4> reals{-1, -2, -3, -4};
    Word unused = 0;
    XLSW(lsw::set, 4, lsw::real, unused, reals);  // takes three of them
    ILSW(lsw::store, lsw::on_rwf);
    ILSW(lsw::reset, 5);
    fclose(1, dispose::keep);

    RawWords expected(200);
    expected[21] = -1;
    EXPECT_EQ(raw_file("unit1", 5), expected);
    expected[57] = 40;
    expected[99] = 77;
    for (int i = 0; i < 40; ++i) expected[100 + i] = bits_of(i + 1);
    for (int i = 0; i < 3; ++i) expected[135 + i] = bits_of(-1 - i);
    EXPECT_EQ(raw_file("unit1", 998), expected);
}

TEST(JobOptions, QueriesAndPartialLoads) {
    open_new_unit(1);
    Word value = 9;
    ILSW(lsw::on_rwf, lsw::exists, value);
    EXPECT_EQ(value, 0);

    conddf(998, 400);
    for (const Word round : {1, 2}) {
        for (Word number = 1; number <= 100; ++number) ILSW(lsw::set, number, round);
        set_reals_counting_from(100.0 * round);
        ILSW(lsw::store + at_current_position, lsw::on_rwf);
    }
    ILSW(lsw::on_rwf, lsw::exists, value);
    EXPECT_EQ(value, 1);
    value = 9;
    ILSW(lsw::on_rwf, 3, value);
    EXPECT_EQ(value, 1);
    EXPECT_THAT(real_item(lsw::on_rwf, 4, 3), ElementsAre(135, 136, 137));
    EXPECT_THAT(real_item(lsw::get, 2, 1), ElementsAre(204));

    ILSW(lsw::load_but_keep, lsw::on_rwf);
    std::vector<Word> kept;
    for (Word number = 1; number <= 100; ++number) {
        if (job_item(number) == 2) kept.push_back(number);
    }
    EXPECT_THAT(kept, ElementsAre(4, 17, 24, 25, 26, 27, 64, 65, 66));
    EXPECT_EQ(job_item(3), 1);
    EXPECT_EQ(real_item(lsw::get_reals, 0, 40).back(), 139);
    ILSW(lsw::load + at_current_position, lsw::on_rwf);
    EXPECT_EQ(job_item(3), 2);
}

TEST(JobOptions, SelectorsAndDebugBits) {
    munit.IUnit(unit_of::checkpoint) = 2;
    EXPECT_THAT((std::array{ilswrw(-1), ilswrw(-2), ilswrw(-3), ilswrw(-10998), ilswrw(7)}),
                ElementsAre(998, 20998, 30998, 10998, 7));

    ILSW(lsw::set, 64, 1 << 3);
    ILSW(lsw::set, 65, 1);
    ILSW(lsw::set, 66, 1 << 29);
    iop.IOp(option::debug_bits) = Word{1} << 29 | Word{1} << 31;
    std::vector<Word> set;
    for (Word bit = 0; bit < 90; ++bit) {
        if (LBit1(bit)) set.push_back(bit);
    }
    EXPECT_THAT(set, ElementsAre(3, 29, 30, 89));
    EXPECT_FALSE(LBit(-1, 0));
    EXPECT_TRUE(LBit(-1, 63));
}

TEST(JobOptions, TraceShowsAllItems) {
    iop.IOp(option::trace_level) = 1;
    const auto lines = lines_of(output_of([] {
        ILSW(lsw::set, 2, 7);
        real_item(lsw::get, 1, 4);
    }));
    ASSERT_EQ(lines.size(), 42);
    EXPECT_EQ(lines[0], " XLSW:  Where=     2 What=            7 Old=            0 ILSW:");
    EXPECT_EQ(lines[1], "          0         7         0         0         0");
    EXPECT_EQ(lines[21], " XLSW:  Where=     1 What=  0.00000000D+00 RLSW:");
}

TEST(JobOptions, Failures) {
    Word value = 0;
    long long no_word = 0;
    expect_failures({
        {[&] { ILSW(lsw::get + at_current_position, 1, no_word); },
         " ILSW operation 102 needs a Word variable for its result.\n"},
        {[&] { ILSW(lsw::on_rwf, lsw::exists, no_word); }, "operation -1 needs a Word variable"},
        {[] { job_item(101); }, " XLSW:  Illegal value       101 for Where.\n Error termination"},
        {[] { ILSW(110, 1); }, " XLSW:  Illegal value        10 for IOper.\n"},
        {[] { real_item(lsw::get, 6, 1); }, "Illegal Where in XLSW."},
        {[&] { XLSW(lsw::set, 1, 3, value, {}); }, "Illegal IType in XLSW."},
        {[] { ILSW(lsw::get_reals, 1); }, "ILSW oper 8 for real only."},
        {[] { ILSW(lsw::set_reals, 1); }, "ILSW oper 9 for real only."},
        {[] { LBit1(90); }, "IBit out of range in LBit1."},
        {[] { LBit(0, 64); }, "Bit number out of range in LBit."},
    });
}

}  // namespace
}  // namespace morva
