// The route: the links of a job in the order in which they run.
//
// An entry above 10000 is set x 10000 + link. The set is the route step, and names the options that
// its links get; the link's hundreds are its overlay. Any other entry is a jump, counted in sets: 0
// goes on with the next link, 1 skips a set, -1 returns to the set before the one that just ran.
//
// File 999 holds the stored part of `tmprte` and then the options of set 1, 2, ...
#pragma once

#include <span>

#include "util/base/word.h"
#include "util/io/streams.h"
#include "util/link/step_options.h"

namespace morva {

constexpr Word MaxLnk = 2500;

struct StoredRoute {
    Word link;   ///< the number of the running link
    Word flag;   ///< cleared at every hand-over
    Word NLink;  ///< its position in Lnk; 0 or less before the first
    Word spare;
    std::array<Word, MaxLnk> Lnk;
};
static_assert(sizeof(StoredRoute) == 2504 * sizeof(Word));

inline StoredRoute tmprte;

/// The link that begins a job or a new step of one.
constexpr Word first_link = 1;

/// The link number that ends the job.
constexpr Word end_of_job = 998;

struct RouteStep {
    static constexpr Word per_set = 10000;

    static constexpr RouteStep of_entry(Word entry) { return {entry / per_set, entry % per_set}; }
    constexpr Word entry() const { return set * per_set + link; }
    constexpr Word overlay() const { return link / 100; }

    Word set;
    Word link;
};

/// Where on file 999 the options of a set begin.
constexpr Word options_offset(Word set) {
    return words_in<StoredRoute> + (set - 1) * words_in<StepOptions>;
}

/// How a link moves on.
namespace jump {
constexpr Word next = 0;           ///< to the next entry, following it if it is a jump
constexpr Word over_jump = 1;      ///< likewise, but a jump there is ignored
constexpr Word to_first_link = 2;  ///< to link 1, leaving the position as it is

/// From this magnitude on, the last four digits are a move in entries, and the digit before them is
/// a keep level: 2 keeps the overlay's files, and 3 the link's as well.
constexpr Word relative = 10000;
}  // namespace jump

/// Moves `position` to the entry of the next link. A move that leaves the route prints it and ends
/// the job.
void NewLnk(Stream out, Word length, std::span<const Word> entries, Word& position, Word how);

/// The entry at `position`; outside the route, the job ends as it does in NewLnk.
Word route_entry(Stream out, std::span<const Word> entries, Word position);

}  // namespace morva
