// Memory from the operating system.
//
// Blocks of words are handed out as their distance in words from a reference array of the caller's;
// `words_at` turns that back into an array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "util/base/word.h"

namespace morva {

/// The `count` words that start `offset` words from `reference`.
std::span<double> words_at(const void* reference, Word offset, Word count);

/// The first word of the scratch block; null while there is none.
inline double* mrvspace = nullptr;

/// Allocates the scratch block; `offset` counts from 0. A failure, or a `word_size` other than 8,
/// ends the process.
void galloc(Word words, Word word_size, Word unused, const void* reference, Word& offset);

/// Frees the scratch block if there is one.
void gfree();

/// Allocates a chunk for an in-memory unit; `index` counts from 1. A failure ends the process.
void galoc1(Word words, const void* reference, Word& index);

/// Frees the chunk that starts at `first_word`.
void gfree1(void* first_word);

/// Null on failure.
void* gmalloc(std::size_t bytes);

/// A failure ends the process.
void* mrv_malloc(std::size_t bytes);

/// Says that an allocation failed and runs the abort sequence.
[[noreturn]] void malloc_failed();

/// Fills `n` words with the integer in MORVA_INITVAL as last read, or else with a NaN.
void setnan(std::span<double> x, Word n);

/// Fills `n` 32-bit reals with a NaN.
void csetnan(Word n, std::span<std::uint32_t> buffer);

/// The page size in words.
Word mdpgsz(Word unused = 0);

// The record blocks are tens of megabytes of which a job uses a few pages. These two keep the rest
// from ever becoming resident. They take private memory only: not shared, not a mapped file.

/// Clears memory by handing its whole pages back to the system.
void clear_by_release(std::span<std::byte> memory);

/// Keeps the system from backing the memory with huge pages.
void use_small_pages(std::span<std::byte> memory);

/// Has the system supply the pages of memory that is about to be filled, all at once and not one
/// fault at a time.
void prepare_to_fill(std::span<std::byte> memory);

/// Forbids core files if `limit` is 0, lifts their size limit otherwise, and prints the outcome.
void setcore(Word limit);

}  // namespace morva
