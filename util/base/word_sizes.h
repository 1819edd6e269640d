// The size of a word in bits, characters and integers, and operations on its bits.
#pragma once

#include "util/base/word.h"

namespace morva {

/// Digits that a word holds in `base`: 0 or 2 for bits, or 10. Any other base ends the job.
Word MDNBPW(Word base);

/// Characters per word.
constexpr Word mdncpw() { return bytes_per_word; }

/// Integers per word.
constexpr Word intpwp() { return 1; }

/// Words that hold `n` integers.
constexpr Word intowp(Word n) { return ceil_div(n, intpwp()); }

constexpr Word maxint() { return max_word; }

/// `words` in megabytes; a part of one counts as a whole.
constexpr Word mbytes(Word words) {
    constexpr Word words_per_megabyte = 1024 * 1024 / bytes_per_word;
    return capped_sum(words, words_per_megabyte - 1) / words_per_megabyte;
}

/// Characters per word in packed text, 1 to 8.
inline Word nnnchr = mdncpw();

inline Word nchrpw() { return nnnchr; }

/// Sets the characters per word of packed text; 0 restores the machine's own.
inline void setncw(Word n) { nnnchr = n == 0 ? mdncpw() : n; }

constexpr Word and_(Word i, Word j) { return i & j; }
constexpr Word or_(Word i, Word j) { return i | j; }
constexpr Word xor_(Word i, Word j) { return i ^ j; }

// Shift counts are taken modulo 64, and a shift to the right copies the sign bit.

constexpr Word lshift(Word i, Word j) { return i << (j & 63); }
constexpr Word rshift(Word i, Word j) { return i >> (j & 63); }

/// Shifts left for a positive `j` and right for a negative one.
constexpr Word ishft(Word i, Word j) { return j >= 0 ? lshift(i, j) : rshift(i, -(j % 64)); }

}  // namespace morva
