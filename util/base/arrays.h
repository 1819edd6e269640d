// Clearing, filling and copying the first `n` words of arrays. For n <= 0 nothing is touched.
#pragma once

#include <functional>
#include <span>

#include "util/base/word.h"

namespace morva {

/// Calls `work(start, count)` for stretches that together cover 0 to n - 1: once, on this thread,
/// or from 100000000 elements on once per thread of the team.
void for_each_chunk(Word n, const std::function<void(Word start, Word count)>& work);

// These two share very long arrays among the threads.
void aclear(Word n, std::span<double> a);
void iclear(Word n, std::span<Word> a);

void lclear(Word n, std::span<Logical> a);

// The target may overlap the source.
void amove(Word n, std::span<const double> from, std::span<double> to);
void imove(Word n, std::span<const Word> from, std::span<Word> to);

/// Moves `n` words within `a` from offset `from` to offset `to`.
void imove1(Word n, Word from, Word to, std::span<Word> a);

void iset(Word value, Word n, std::span<Word> a);

/// The sum of `n` elements, starting with element `first` (from 1).
Word iarsum(Word first, Word n, std::span<const Word> a);

/// Fills `n` words of packed text with blanks.
void cblank(Word n, std::span<Word> text);

}  // namespace morva
