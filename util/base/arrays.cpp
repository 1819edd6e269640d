/*
 * Clears, fills, copies and sums arrays of words through a few shared templates. Only the clearing
 * in aclear and iclear goes through for_each_chunk, which splits very long arrays among threads;
 * the rest runs on the calling thread. Nothing is kept between calls, and a length of zero or less
 * returns before a span is cut.
 */
#include "util/base/arrays.h"

#include <algorithm>
#include <cstring>

#include "util/link/threads.h"

namespace morva {
namespace {

constexpr Word min_length_for_threads = 100'000'000;

template <class T>
void fill_words(Word n, std::span<T> a, T value) {
    if (n > 0) std::ranges::fill(a.first(n), value);
}

template <class T>
void clear_words(Word n, std::span<T> a) {
    for_each_chunk(n, [a](Word start, Word count) { fill_words(count, a.subspan(start), T{}); });
}

template <class T>
void move_words(Word n, std::span<const T> from, std::span<T> to) {
    // memmove allows source and target to overlap, which callers that move columns within one
    // array depend on.
    if (n > 0) std::memmove(to.first(n).data(), from.first(n).data(), n * sizeof(T));
}

}  // namespace

void for_each_chunk(Word n, const std::function<void(Word start, Word count)>& work) {
    if (n <= 0) return;
    if (n < min_length_for_threads) return work(0, n);

    const Word chunks = NProc(nproc::current);
    // Rounding up can leave the last chunks short or empty. In small numbers, 5 elements for 4
    // threads give length 2 and starts 0, 2, 4 and 6, and the last must be skipped.
    const Word length = ceil_div(n, chunks);
#pragma omp parallel for schedule(static, 1)
    for (Word chunk = 0; chunk < chunks; ++chunk) {
        const Word start = chunk * length;
        if (start < n) work(start, std::min(length, n - start));
    }
}

void aclear(Word n, std::span<double> a) { clear_words(n, a); }

void iclear(Word n, std::span<Word> a) { clear_words(n, a); }

void lclear(Word n, std::span<Logical> a) { fill_words(n, a, Logical{}); }

void amove(Word n, std::span<const double> from, std::span<double> to) { move_words(n, from, to); }

void imove(Word n, std::span<const Word> from, std::span<Word> to) { move_words(n, from, to); }

void imove1(Word n, Word from, Word to, std::span<Word> a) {
    if (n > 0) move_words<Word>(n, a.subspan(from), a.subspan(to));
}

void iset(Word value, Word n, std::span<Word> a) { fill_words(n, a, value); }

Word iarsum(Word first, Word n, std::span<const Word> a) {
    Word sum = 0;
    // The sum stops at the limit of a word instead of wrapping round.
    for (Word i = 0; i < n; ++i) sum = capped_sum(sum, a[first - 1 + i]);
    return sum;
}

void cblank(Word n, std::span<Word> text) {
    constexpr Word eight_blanks = 0x2020202020202020;
    iset(eight_blanks, n, text);
}

}  // namespace morva
