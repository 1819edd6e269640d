// The word: every integer, real and logical of a job's data is one, 8 bytes long.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>

namespace morva {

using Word = std::int64_t;

static_assert(sizeof(double) == sizeof(Word) && std::numeric_limits<double>::is_iec559);
static_assert(std::endian::native == std::endian::little, "job files hold words as memory does");

constexpr Word bytes_per_word = sizeof(Word);
constexpr Word max_word = std::numeric_limits<Word>::max();
constexpr Word min_word = std::numeric_limits<Word>::min();

template <class Block>
constexpr Word words_in = sizeof(Block) / sizeof(Word);

/// A logical inside a global block: true is written as all bits set and tested on the lowest.
struct Logical {
    Word bits = 0;

    Logical& operator=(bool value) {
        bits = value ? -1 : 0;
        return *this;
    }
    operator bool() const { return (bits & 1) != 0; }
};

/// An array whose elements go by numbers from 1, as option words, units and route entries do.
template <class T, Word N>
struct Numbered {
    std::array<T, N> all;

    T& operator()(Word number) { return all[number - 1]; }
    const T& operator()(Word number) const { return all[number - 1]; }
};

// Sizes and positions that come from a file can be anything. These stop at the largest or smallest
// word instead of wrapping round, so a range check on the result still fails.

constexpr Word magnitude(Word n) { return n == min_word ? max_word : n < 0 ? -n : n; }

template <class... More>
constexpr Word capped_sum(Word a, Word b, More... more) {
    Word sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) sum = a < 0 ? min_word : max_word;
    if constexpr (sizeof...(more) > 0) return capped_sum(sum, more...);
    return sum;
}

template <class... More>
constexpr Word capped_product(Word a, Word b, More... more) {
    Word product = 0;
    if (__builtin_mul_overflow(a, b, &product)) product = (a < 0) != (b < 0) ? min_word : max_word;
    if constexpr (sizeof...(more) > 0) return capped_product(product, more...);
    return product;
}

/// n / divisor rounded upward, for a positive divisor.
constexpr Word ceil_div(Word n, Word divisor) { return n / divisor + (n % divisor > 0); }

constexpr Word round_up(Word n, Word multiple) {
    return capped_product(ceil_div(n, multiple), multiple);
}

constexpr bool within(Word n, Word low, Word high) { return low <= n && n <= high; }

/// The decimal digit of `n` worth `place` (1, 10, 100, ...), with the sign of `n`.
constexpr Word decimal_digit(Word n, Word place) { return n / place % 10; }

// The same words under their other type.

inline std::span<Word> as_integers(std::span<double> words) {
    return {reinterpret_cast<Word*>(words.data()), words.size()};
}

inline std::span<double> as_reals(std::span<Word> words) {
    return {reinterpret_cast<double*>(words.data()), words.size()};
}

template <class Block>
std::span<double> block_words(Block& block) {
    return {reinterpret_cast<double*>(&block), words_in<Block>};
}

}  // namespace morva
