// Text in fields of fixed length.
//
// A result is given as a span of characters, its field: text put there is cut to the field's length
// or padded with blanks. Positions count from 1, and 0 means "not found".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/base/word.h"

namespace morva {

/// A blank field.
inline std::string blanks(Word length) { return std::string(length, ' '); }

inline std::string_view text_of(std::span<const char> field) {
    return {field.data(), field.size()};
}

/// The part of a field before its first NUL.
std::string_view up_to_nul(std::string_view text);

void assign(std::span<char> field, std::string_view text);

/// Assigns and, if there is room, puts a NUL after the used length. Returns that length.
Word assign_terminated(std::span<char> field, std::string_view text);

/// The used length: trailing blanks, tabs, carriage returns and NULs do not count.
Word linend(std::string_view text);

inline std::string_view trimmed(std::string_view text) { return text.substr(0, linend(text)); }

/// Trimmed, but with its first character in any case.
std::string_view trimmed_to_one(std::string_view text);

/// `text` without its quoting: a double quote is dropped, two in a row stand for one, and a
/// backslash takes the next character as it is.
std::string without_quoting(std::string_view text);

/// Removes the quoting from as much of `text` as `out` is long; `out` is terminated and `length`
/// is its used length.
void rmquot(std::string_view text, std::span<char> out, Word& length);

/// The path that a possibly quoted and padded file name stands for.
std::string path_of(std::string_view name);

/// Equal but for ASCII case and trailing filler.
bool steqcc(std::string_view a, std::string_view b);

constexpr char upper_case(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void upcase(std::string_view text, std::span<char> out);

// The first position of `part` in `text`, the first outside double quotes, and the last.
Word locc(std::string_view part, std::string_view text);
Word loccq(std::string_view part, std::string_view text);
Word loccb(std::string_view part, std::string_view text);

/// The stretches between any of the `separators`, empty ones too; a separator at the end adds none.
std::vector<std::string> split(std::string_view list, std::string_view separators);

/// 1 for a letter, otherwise 0.
Word ifalph(char c);

/// Assigns `text` to the first `n` fields.
void chrset(std::string_view text, Word n, std::span<std::string> fields);

/// What printf would print.
[[gnu::format(printf, 1, 2)]] std::string c_formatted(const char* format, ...);

}  // namespace morva
