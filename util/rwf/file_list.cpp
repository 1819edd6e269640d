/*
 * Takes one name and size at a time from a comma-separated list and moves the caller's position
 * on, so repeated calls walk the list until found is false.
 */
#include "util/rwf/file_list.h"

#include <algorithm>

#include "util/base/numbers.h"
#include "util/base/text.h"

namespace morva {

void nextfn(std::string_view list, Word& position, std::string& name, Word& size, bool& found) {
    list = trimmed(list);
    // Clamped because substr throws for a start beyond the end.
    const auto rest = [&] { return list.substr(std::min(position - 1, std::ssize(list))); };
    const auto take_up_to = [&](Word comma) {
        const std::string_view field = comma > 0 ? rest().substr(0, comma - 1) : rest();
        position += comma > 0 ? comma : std::ssize(field);
        return field;
    };

    found = !rest().empty();
    name = take_up_to(loccq(",", rest()));
    size = rest().empty() ? unlimited : IntKMC(take_up_to(locc(",", rest())), true);
}

}  // namespace morva
