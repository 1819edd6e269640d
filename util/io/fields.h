// One value in one field of fixed width, by Fortran's rules. Numbers stand at the right; one that
// does not fit gives a field of asterisks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace morva {

/// Iw.m; plain Iw has `min_digits` 1.
void fill_integer(std::span<char> field, std::int64_t value, int min_digits);

/// kPFw.d: the value times 10^scale.
void fill_fixed(std::span<char> field, double value, int decimals, int scale);

/// kPEw.d and kPDw.d. An exponent of three digits takes the place of `letter`.
void fill_exponential(std::span<char> field, double value, int decimals, int scale, char letter);

/// Aw: a short text stands at the right, a long one loses its end.
void fill_text(std::span<char> field, std::string_view text);

/// Lw.
void fill_logical(std::span<char> field, bool value);

enum class Radix { octal = 8, decimal = 10, hexadecimal = 16 };

/// Reads a field as Ow, Iw or Zw do: blanks do not count and a blank field is 0. Octal and
/// hexadecimal digits may fill all 64 bits. Nothing for any other text or a value too large.
std::optional<std::int64_t> read_integer(std::string_view field, Radix radix = Radix::decimal);

}  // namespace morva
