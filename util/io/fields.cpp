/*
 * Turns integers, reals, logicals and texts into the characters of a field that the caller owns,
 * and reads integers back. The integer and fixed forms build a whole string first and pass it to
 * fill_number, which places it or gives up. The exponential form writes straight into the field
 * once it knows that everything fits. No state is kept between calls.
 */
#include "util/io/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "util/io/digits.h"

namespace morva {
namespace {

void fill_overflow(std::span<char> field) { std::ranges::fill(field, '*'); }

// The length is checked here because fill_text would silently cut the end off a long number.
void fill_number(std::span<char> field, std::string_view text) {
    if (text.size() > field.size()) return fill_overflow(field);
    fill_text(field, text);
}

void fill_not_finite(std::span<char> field, double value) {
    if (std::isnan(value)) return fill_number(field, "NaN");
    const std::string sign = value < 0 ? "-" : "";
    const std::string long_form = sign + "Infinity";
    fill_number(field, long_form.size() <= field.size() ? long_form : sign + "Inf");
}

std::string zero_filled(std::string digits, int width) {
    if (std::ssize(digits) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

constexpr int exponent_width = 4;

void fill_exponent(std::span<char, exponent_width> field, int exponent, char letter) {
    const char sign = exponent < 0 ? '-' : '+';
    const int size = std::abs(exponent);
    field[0] = size < 100 ? letter : sign;
    field[1] = size < 100 ? sign : static_cast<char>('0' + size / 100);
    field[2] = static_cast<char>('0' + size / 10 % 10);
    field[3] = static_cast<char>('0' + size % 10);
}

/// Fills `mantissa` with digits and a point and returns the exponent that goes with them. A
/// positive scale is the number of digits before the point, a negative one that of zeros after it.
int fill_mantissa(std::span<char> mantissa, double magnitude, int scale) {
    const int zeros = std::max(-scale, 0);
    // The digits go in to the right of the point and the zeros. 12.5 at scale 1 in four columns
    // first gives .125, and the rotation then moves the point to make 1.25, with exponent 2 - 1 =
    // 1.
    const int exponent = significant_digits(magnitude, mantissa.subspan(1 + zeros));
    mantissa[0] = '.';
    if (scale < 0) std::fill_n(&mantissa[1], zeros, '0');
    if (scale > 0)
        std::rotate(mantissa.begin(), mantissa.begin() + 1, mantissa.begin() + 1 + scale);
    return magnitude == 0 ? 0 : exponent - scale;
}

}  // namespace

void fill_integer(std::span<char> field, std::int64_t value, int min_digits) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Negating the unsigned bits also works for the smallest value, whose magnitude has no signed
    // form. Zero has no digits of its own, so with min_digits 0 the field stays blank.
    const std::string digits = value == 0 ? "" : std::to_string(value < 0 ? -bits : bits);
    fill_number(field, (value < 0 ? "-" : "") + zero_filled(digits, min_digits));
}

void fill_fixed(std::span<char> field, double value, int decimals, int scale) {
    if (!std::isfinite(value)) return fill_not_finite(field, value);

    // 3.14159 with two decimals gives 314 and then 3.14; 0.05 gives 5, which is padded to 05 so
    // that the point has two digits after it.
    std::string text = zero_filled(fixed_digits(std::abs(value), decimals + scale), decimals);
    text.insert(text.size() - decimals, 1, '.');
    const std::string sign = std::signbit(value) ? "-" : "";
    const bool room_for_zero = sign.size() + text.size() < field.size();
    // The zero before the point is left out when the field is tight, except with no decimals,
    // where a lone point could remain.
    if (text.front() == '.' && (room_for_zero || decimals == 0)) text.insert(0, 1, '0');
    fill_number(field, sign + text);
}

void fill_exponential(std::span<char> field, double value, int decimals, int scale, char letter) {
    if (!std::isfinite(value)) return fill_not_finite(field, value);

    // The sign is used as a number: a branch on it would be mispredicted half of the time.
    const int sign_width = std::signbit(value);
    const int mantissa_width = decimals + (scale > 0 ? 2 : 1);
    int start = static_cast<int>(field.size()) - exponent_width - mantissa_width;
    // Outside this range no significant digit would be left, or the point would fall beyond the
    // mantissa.
    const bool scale_leaves_digits = -decimals < scale && scale < decimals + 2;
    if (start < sign_width || !scale_leaves_digits) return fill_overflow(field);

    const int exponent =
        fill_mantissa(field.subspan(start, mantissa_width), std::abs(value), scale);
    fill_exponent(field.last<exponent_width>(), exponent, letter);
    if (scale <= 0 && start > sign_width) field[--start] = '0';
    if (start > 0) field[--start] = " -"[sign_width];
    while (start > 0) field[--start] = ' ';
}

void fill_text(std::span<char> field, std::string_view text) {
    text = text.substr(0, field.size());
    const auto start = std::fill_n(field.begin(), field.size() - text.size(), ' ');
    std::ranges::copy(text, start);
}

void fill_logical(std::span<char> field, bool value) { fill_text(field, value ? "T" : "F"); }

std::optional<std::int64_t> read_integer(std::string_view field, Radix radix) {
    std::string text(field);
    std::erase(text, ' ');
    if (text.empty()) return 0;

    const bool negative = text.front() == '-';
    // from_chars takes no plus, and for an unsigned type no minus either, so the sign is stepped
    // over here.
    const char* const begin = text.data() + (negative || text.front() == '+');
    const char* const end = text.data() + text.size();
    std::uint64_t size = 0;
    const auto [stop, error] = std::from_chars(begin, end, size, static_cast<int>(radix));
    if (error != std::errc{} || stop != end) return std::nullopt;

    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    // A minus allows one more, 2^63. In the other radices sixteen F digits are accepted and give
    // -1.
    if (radix == Radix::decimal && size > largest + negative) return std::nullopt;
    return static_cast<std::int64_t>(negative ? -size : size);
}

}  // namespace morva
