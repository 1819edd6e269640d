#include "util/io/digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace morva {
namespace {

// The fast path scales a value by a power of ten so that the wanted digits form its integer part.
// The power and the product are each rounded once, which leaves a relative error below 2^-51, or
// less than 2^-21 in a number of nine digits. The digits are therefore right unless the fraction
// lies that close to one half.
constexpr int max_fast_digits = 9;
constexpr double tie_margin = 0x1p-20;
constexpr double min_fast_value = 1e-280;
constexpr double max_fast_value = 1e280;

constexpr int max_power = 300;
static_assert(std::numeric_limits<long double>::digits >= 64, "the table needs the spare bits");
constexpr auto powers_of_ten = [] {
    std::array<double, 2 * max_power + 1> table{};
    long double power = 1;
    for (int n = 0; n <= max_power; ++n, power *= 10) {
        table[max_power + n] = static_cast<double>(power);
        table[max_power - n] = static_cast<double>(1 / power);
    }
    return table;
}();

double power_of_ten(int n) { return powers_of_ten[max_power + n]; }

/// The e with 10^(e-1) <= magnitude < 10^e. It may be off by one within a rounding error of a
/// power of ten, where both answers round to the same digits.
int decimal_exponent(double magnitude) {
    const int binary = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
    const int estimate = ((binary * 78913) >> 18) + 1;  // 78913 / 2^18 is log10(2)
    return estimate + (magnitude >= power_of_ten(estimate));
}

/// Fills `digits` from the right, two at a time.
void write_digits(std::uint32_t number, std::span<char> digits) {
    static constexpr auto pairs = [] {
        std::array<std::array<char, 2>, 100> table{};
        for (int n = 0; n < 100; ++n) table[n] = {char('0' + n / 10), char('0' + n % 10)};
        return table;
    }();
    std::size_t left = digits.size();
    for (; left >= 2; left -= 2, number /= 100)
        std::memcpy(&digits[left - 2], &pairs[number % 100], 2);
    if (left == 1) digits[0] = pairs[number][1];
}

}  // namespace

int significant_digits(double magnitude, std::span<char> digits) {
    const int count = static_cast<int>(digits.size());
    if (count > max_fast_digits || magnitude < min_fast_value || magnitude > max_fast_value) {
        return exact_significant_digits(magnitude, digits);
    }

    int exponent = decimal_exponent(magnitude);
    const double scaled = magnitude * power_of_ten(count - exponent);
    // Adding 2^52 rounds to a whole number, and leaves that number in the low bits.
    const double shifted = scaled + 0x1p52;
    const double rounded = shifted - 0x1p52;
    if (std::abs(scaled - rounded) >= 0.5 - tie_margin) {
        return exact_significant_digits(magnitude, digits);
    }

    auto whole = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted));
    if (rounded == power_of_ten(count)) {
        whole /= 10;
        ++exponent;
    }
    write_digits(whole, digits);
    return exponent;
}

int exact_significant_digits(double magnitude, std::span<char> digits) {
    if (magnitude == 0) {
        std::ranges::fill(digits, '0');
        return 0;
    }

    std::string text(digits.size() + sizeof ".e-308", '\0');
    char* const begin = text.data();
    char* const end = std::to_chars(begin, begin + text.size(), magnitude,
                                    std::chars_format::scientific, digits.size() - 1)
                          .ptr;
    char* const letter = std::find(begin, end, 'e');
    std::remove_copy(begin, letter, digits.begin(), '.');
    int exponent = 0;
    std::from_chars(letter + (letter[1] == '+' ? 2 : 1), end, exponent);
    return exponent + 1;
}

std::string fixed_digits(double magnitude, int decimals) {
    if (decimals < 0) return fixed_digits(magnitude / std::pow(10.0, -decimals), 0);

    std::string text(std::numeric_limits<double>::max_exponent10 + 2 + decimals, '\0');
    char* const begin = text.data();
    const auto written =
        std::to_chars(begin, begin + text.size(), magnitude, std::chars_format::fixed, decimals);
    text.resize(written.ptr - begin);
    std::erase(text, '.');
    return text.erase(0, text.find_first_not_of('0'));
}

}  // namespace morva
