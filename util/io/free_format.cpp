/*
 * Writes values to a line without a layout, and reads a line of reals back. Writing draws the
 * values one at a time from an ItemCursor, and the type of each picks its form. Reading cuts the
 * line into words and gives up on the whole line at the first bad one.
 */
#include "util/io/free_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "util/io/fields.h"
#include "util/io/layout.h"

namespace morva {
namespace {

std::string free_real(double value) {
    constexpr std::size_t width = 24;
    std::string field(width, ' ');
    if (!std::isfinite(value)) {
        // to_chars would write inf or nan, and the steps below would add a point to it.
        fill_fixed(field, value, 0, 0);
        return field;
    }

    std::array<char, width> digits{};
    std::string text(digits.data(), std::to_chars(digits.data(), digits.data() + width, value).ptr);
    // 5 becomes 5. and then 5.0, while 1e+05 already shows that it is a real.
    if (text.find_first_of(".e") == std::string::npos) text += '.';
    if (text.back() == '.' && text.size() < width) text += '0';
    std::ranges::replace(text, 'e', 'E');
    fill_text(field, text);
    return field;
}

std::string next_free_value(ItemCursor& values) {
    if (const auto* real = values.take<double>()) return free_real(*real);
    if (const auto* integer = values.take<std::int64_t>()) return formatted("(I20)", *integer);
    if (const auto* logical = values.take<bool>()) return formatted("(L1)", *logical);
    // A take of the wrong type leaves the value in place, so after three misses only a text can
    // remain.
    return std::string(*values.take<std::string_view>());
}

}  // namespace

std::string free_format_line(std::span<const Item> items) {
    std::string line;
    for (ItemCursor values(items); !values.at_end();) line += ' ' + next_free_value(values);
    return line;
}

std::optional<std::vector<double>> parse_free_reals(std::string_view line) {
    constexpr std::string_view separators = " ,\t\r";
    std::vector<double> reals;
    for (std::size_t start = line.find_first_not_of(separators); start != std::string_view::npos;) {
        const std::size_t end = line.find_first_of(separators, start);
        std::string word(line.substr(start, end - start));
        // from_chars knows neither the exponent letter D nor a leading plus.
        std::ranges::replace(word, 'D', 'E');
        const char* const last = word.data() + word.size();
        const auto [stop, error] =
            std::from_chars(word.data() + word.starts_with('+'), last, reals.emplace_back());
        if (error != std::errc{} || stop != last) return std::nullopt;
        start = line.find_first_not_of(separators, end);
    }
    return reals;
}

}  // namespace morva
