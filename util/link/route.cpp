#include "util/link/route.h"

#include <optional>

#include "util/base/text.h"
#include "util/link/error.h"

namespace morva {
namespace {

enum class Failure { stepped_outside = 1, jumped_past_end, jumped_before_start };

[[noreturn]] void fail(Failure failure, Stream out, std::span<const Word> entries, Word position,
                       Word limit) {
    write_fmt(out, "(' NLink=',I10,' exceeds MaxLnk=',I10,'.')", position, limit);
    write_fmt(out, "(' Lnk:',10I10)", entries);
    mrverr(c_formatted("Failure #%d in NewLnk.", static_cast<int>(failure)));
}

bool is_jump(Word entry) { return entry <= RouteStep::per_set; }

/// An entry of exactly 10000 is followed as a jump, and yet counted as a set when walked over.
bool is_in_a_set(Word entry) { return entry >= RouteStep::per_set; }

/// Walks from `position` to the first entry met of the `count`-th set. Going backward, the place
/// before the first entry counts as a set, and is returned as 0.
Word walk_over_sets(Stream out, std::span<const Word> entries, Word position, Word direction,
                    Word count) {
    const Word length = std::ssize(entries);
    std::optional<Word> last_set;
    for (position += direction; within(position, 1, length); position += direction) {
        const Word entry = entries[position - 1];
        if (!is_in_a_set(entry) || RouteStep::of_entry(entry).set == last_set) continue;
        if (--count == 0) return position;
        last_set = RouteStep::of_entry(entry).set;
    }
    if (position > length) fail(Failure::jumped_past_end, out, entries, position, length);
    if (count > 1) fail(Failure::jumped_before_start, out, entries, position, direction);
    return position;
}

Word follow_jump(Stream out, std::span<const Word> entries, Word position) {
    const Word sets = entries[position - 1];
    if (sets >= 0) return walk_over_sets(out, entries, position, +1, sets + 1);

    // Backward, the start of the target is found from the end of the set before it. That set and
    // the one that just ran are the two extra.
    position = walk_over_sets(out, entries, position, -1, capped_sum(magnitude(sets), 2)) + 1;
    while (!is_in_a_set(route_entry(out, entries, position))) ++position;
    return position;
}

}  // namespace

void NewLnk(Stream out, Word length, std::span<const Word> entries, Word& position, Word how) {
    entries = entries.first(length);
    const bool relative = magnitude(how) >= jump::relative;
    position = capped_sum(position, relative ? how % jump::relative : 1);
    if (!is_jump(route_entry(out, entries, position)) || relative) return;

    position = how == jump::over_jump ? position + 1 : follow_jump(out, entries, position);
    route_entry(out, entries, position);
}

Word route_entry(Stream out, std::span<const Word> entries, Word position) {
    const Word length = std::ssize(entries);
    if (!within(position, 1, length))
        fail(Failure::stepped_outside, out, entries, position, length);
    return entries[position - 1];
}

}  // namespace morva
