// Text packed into words, nchrpw() characters to a word from the low-order byte up.
//
// A `position` counts characters from 0 and is moved past what is read or written. A character
// word holds one character in its low-order byte and blanks in the others.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

/// The code, 0 to 255, in byte `byte` (1 to 8) of `word`.
void chrplk(Word byte, Word word, Word& code);

/// Puts the low-order byte of `code` into byte `byte` (1 to 8) of `word`.
void chrstf(Word byte, Word& word, Word code);

Word getchr(std::span<const Word> packed, Word& position);
void putchr(Word character, std::span<Word> packed, Word& position);

/// Unpacks `n` characters, or as many as `text` holds.
void holtoc(std::span<const Word> packed, Word& position, Word n, std::span<char> text);

/// Packs all of `text`, trailing blanks too.
void putcst(std::string_view text, std::span<Word> packed, Word& position);

namespace delimiter {
constexpr Word comma = 1;        ///< also for any unknown code
constexpr Word list_end = 2;     ///< drops trailing commas; one backslash, kept apart from another
constexpr Word section_end = 3;  ///< drops trailing commas; the text then ends in two backslashes
constexpr Word newline = 4;
constexpr Word bell = 5;
}  // namespace delimiter

void putdel(Word code, std::span<Word> packed, Word& position);

struct StrOutControl {
    Word LenPrL;  ///< characters per line, up to 1024; StrOut's first call sets it to 80
};
inline StrOutControl stroc;

namespace strout {
constexpr Word continued = 0;  ///< a blank before each piece, and the line stays open
constexpr Word indented = 1;   ///< a line per piece, after a blank
constexpr Word plain = 2;      ///< a line per piece
}  // namespace strout

/// Prints `length` characters in pieces of `stroc.LenPrL`; a value below 1 there ends the job.
void StrOut(Stream out, std::span<const Word> packed, Word length, Word mode);

/// State of the free-field input routines.
struct FreeFieldState {
    Word print_level;
    std::array<Word, 3> reserved;
    std::array<Word, 1024> buffer;  ///< packed text
};
static_assert(words_in<FreeFieldState> == 1028);
inline FreeFieldState fffcom;

/// Resets `fffcom`, and says so unless `print_level` is 0.
void ffset(Word print_level);

}  // namespace morva
