// Matrices in the log, in blocks of five columns.
#pragma once

#include <span>
#include <string_view>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

namespace matrix_layout {
constexpr Word exponential = 1;  ///< D14.6
constexpr Word fixed = 2;        ///< F14.3
constexpr Word wide = 3;         ///< F20.8
}  // namespace matrix_layout

/// The threshold option that prints every value as it is, even a NaN.
constexpr Word no_threshold = 1;

/// Prints the slice A(`slice`, i, j), counted from 1, of an array A(`stride`, `lead`, *). It has
/// |spin_blocks| x `rows` rows, and as many times `columns` columns if `blocked_columns`, with the
/// labels of `labspn`. Values below the threshold of `prtthr` print as 0. An unknown layout ends
/// the job.
void OutMtC(Stream out, Word layout, bool blocked_columns, Word threshold_option, Word stride,
            Word slice, Word spin_blocks, std::span<const double> a, Word lead, Word max_columns,
            Word rows, Word columns);

/// Prints an ordinary matrix under a title, which is followed by `number` if that is positive.
void outmts(Stream out, std::string_view title, Word number, Word threshold_option,
            std::span<const double> a, Word lead, Word max_columns, Word rows, Word columns);

/// Labels for `count` indices from `first` (from 0). Mode 1 gives 1, 2, 3, ...; mode 0, or 2 and
/// above, 1a, 1b, 2a, ...; a negative mode 1 to `count` four times over, tagged l, s, a, b, and
/// after that untagged.
void labspn(Word mode, Word first, Word count, std::span<Word> numbers, std::span<char> tags);

/// 10^(option - 6), or 0 for a positive option.
void prtthr(Word option, double& threshold);

/// Prints a title centred in `width` columns (0: not centred), followed by `number` if positive.
void hedprt(Stream out, Word width, std::string_view title, Word number);

/// The first character of `text` in upper case.
void upcas1(std::string_view text, std::span<char> out);

}  // namespace morva
