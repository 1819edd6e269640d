/*
 * Checks how NewLnk picks the next position in a route, a list of link numbers mixed with jump
 * entries. A Move holds a route, a starting position and the kind of step, and its `make` returns
 * the position reached. Moves without a valid target end the process, so those run in a child
 * whose message and printed route are compared.
 */
#include "util/link/route.h"

#include "tests/support/expectations.h"

namespace morva {
namespace {

struct Move {
    std::vector<Word> entries;
    Word from;
    Word how;

    Word make() const {
        std::vector<Word> route = entries;
        // Pads with zeros to the full MaxLnk entries that NewLnk is told about. Zero entries are
        // stepped over.
        route.resize(MaxLnk);
        Word position = from;
        NewLnk(stream::output, MaxLnk, route, position, how);
        return position;
    }
};

TEST(Route, StepsAndJumps) {
    const std::vector<Word> loop{10101, 20201, 30301, -1, 40401};
    // Positions count from 1. From 3 in `loop`, the -1 leads back to 20201 at 2, while `over_jump`
    // passes it and reaches 5. Codes such as 20004 and -10002 move by their last four digits: 1 +
    // 4 = 5 and 3 - 2 = 1.
    const std::pair<Move, Word> cases[] = {
        {{loop, 0, jump::next}, 1},
        {{loop, 1, jump::over_jump}, 2},
        {{loop, 3, jump::next}, 2},
        {{loop, 3, jump::over_jump}, 5},
        {{loop, 1, 20004}, 5},
        {{loop, 3, -10002}, 1},
        {{loop, 3, 30000}, 3},
        {{{10101, 0, 10102}, 1, jump::next}, 3},
        {{{10101, 1, 20201, 5, 20202, 30301, 30302}, 1, jump::next}, 6},
        {{{10101, 10102, 20201, -1, 30301}, 3, jump::next}, 1},
        {{{10101, 3, 20201, 20202, 30301, -1}, 5, jump::next}, 3},
    };
    for (const auto& [move, target] : cases)
        EXPECT_EQ(move.make(), target) << &move - &cases[0].first;
}

TEST(Route, NoMoveLeavesIt) {
    const std::vector<Word> one_link{10101};
    // Stars appear where a position does not fit four columns. A backward jump from the first
    // overlay has nowhere to go, and min_word tests the one value that has no positive
    // counterpart.
    const std::tuple<Move, std::string, int> cases[] = {
        {{one_link, 2500, jump::next}, "2501 exceeds MaxLnk=      2500", 1},
        {{one_link, -1, jump::next}, "   0 exceeds MaxLnk=      2500", 1},
        {{one_link, max_word, jump::next}, "**** exceeds MaxLnk=      2500", 1},
        {{one_link, 1, -10001}, "   0 exceeds MaxLnk=      2500", 1},
        {{one_link, 2499, jump::over_jump}, "2501 exceeds MaxLnk=      2500", 1},
        {{one_link, 1, jump::next}, "2501 exceeds MaxLnk=      2500", 2},
        {{{10101, -1, 10102}, 1, jump::next}, "   0 exceeds MaxLnk=        -1", 3},
        {{{10101, min_word}, 1, jump::next}, "   0 exceeds MaxLnk=        -1", 3},
    };
    for (const auto& [move, limits, failure] : cases) {
        const Outcome outcome = run_child([bad = move] { bad.make(); });
        EXPECT_THAT(outcome, EndsInError("         0\n Failure #" + std::to_string(failure) +
                                         " in NewLnk."));
        EXPECT_THAT(outcome.out, HasSubstr(limits + ".\n Lnk:     10101"));
    }
}

}  // namespace
}  // namespace morva
