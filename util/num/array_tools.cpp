#include "util/num/array_tools.h"

#include <algorithm>

#include "util/base/arrays.h"

namespace morva {

void ascale(Word n, double factor, std::span<const double> a, std::span<double> scaled) {
    for_each_chunk(n, [=](Word start, Word count) {
        for (Word i = start; i < start + count; ++i) scaled[i] = factor * a[i];
    });
}

Word iarmax(bool magnitudes, Word n, std::span<const Word> a) {
    if (n <= 0) return 0;
    const auto value_of = [magnitudes](Word element) {
        return magnitudes ? magnitude(element) : element;
    };
    return value_of(std::ranges::max(a.first(n), {}, value_of));
}

}  // namespace morva
