#include "util/link/clocks.h"

#include "tests/support/expectations.h"
#include "util/link/debug_bits.h"
#include "util/link/step_options.h"

namespace morva {
namespace {

const std::string date = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9:]{8} [0-9]{4}";

TEST(Clocks, DatesAndJobTime) {
    std::string field(26, '?');
    gdate(field);
    EXPECT_THAT(field, testing::MatchesRegex(date + "  "));
    field.resize(12);
    header(field);
    EXPECT_THAT(field, testing::MatchesRegex("[ 0-9][0-9]-[A-Z][a-z]{2}-[0-9]{4} "));
    EXPECT_THAT(output_of([] {
                    prttim(stream::output, cputim() - (2 * 86400 + 3 * 3600 + 4 * 60 + 15.1));
                }),
                StartsWith(" Job cpu time:  2 days  3 hours  4 minutes 15."));
}

TEST(Clocks, StampsPrintOnlyWhenAskedFor) {
    const auto stamps = [] {
        TStamp(stamp::print_and_set, "A label of more than twenty characters");
        TStamp(stamp::print, "Second  ");
        TStamp(stamp::clear, "");
        TStamp(stamp::set_on_worker, "");
        TStamp(stamp::print, "Third");
#pragma omp parallel num_threads(2)
        TStamp(stamp::print_label, "Parallel");
    };
    EXPECT_EQ(output_of(stamps), "");
    TStamp(99, "");

    iop.IOp(option::debug_bits) = 1 << debug::time_stamps;
    EXPECT_THAT(output_of(stamps),
                testing::MatchesRegex(" A label of more than " + date + "\n Second " + date +
                                      " {8}0\\.[0-9]{2} cpu seconds \\(not reset\\)\\.\n Third " +
                                      date + "\n"));
    iop.IOp(option::debug_bits) |= 1 << debug::parallel_stamps;
    EXPECT_THAT(output_of(stamps), EndsWith("\n Parallel\n Parallel\n"));
    expect_failures({{[] { TStamp(99, ""); }, " Illegal IOper=          99 in TStamp.\n"}});
}

}  // namespace
}  // namespace morva
