// The usual ways of calling FileIO. Its failures are theirs.
#pragma once

#include <span>
#include <string_view>

#include "util/base/word.h"
#include "util/io/streams.h"
#include "util/rwf/file_io.h"

namespace morva {

/// Opens a unit as NtrOpn does, with at least 65536 words, and loads its table or starts a new one.
/// A unit that cannot be opened ends the process.
void FOpen(Word unit, Word mode, std::string_view file_list, Word least_size, Word& size);

/// Stores the table of a unit, or of all for unit 0, and closes it as NtrClo does.
void fclose(Word unit, Word disposal);

/// The length of a file, 0 if there is none. A number outside 0 to 59999 ends the process.
Word ITqry(Word file);

inline bool is_present(Word file) { return ITqry(file) > 0; }

/// What IGetRW takes for the job's default scratch unit.
constexpr Word default_unit = 0;

/// Creates a file of |length| words that lasts until the link ends and returns its number: counted
/// down from 9999, or from 2999 for a negative length. A length of 0 gives 0 and no file.
Word IGetRW(Word length, Word unit);

/// Deletes such a file, unless `file` is 0, and sets `file` to 0.
void freerw(Word& file);

/// Makes `file` exactly `length` words long and rewinds it. The contents survive only if the
/// length was already right; a length of 0 deletes the file.
void conddf(Word file, Word length);

/// The operations of RdWClr and RdWDat.
namespace rw {
constexpr Word write = 1;
constexpr Word read_and_clear = 2;  ///< clears the rest of the array; 3 means the same
constexpr Word read = -2;           ///< leaves it; -3 means the same
}  // namespace rw

/// Transfers the first `length` words of an array of `capacity` words.
void RdWClr(Word operation, Word file, Word length, Word capacity, std::span<double> a);

/// The same, but for file 0 the transfer goes to GLinRe under the label "tag1 -- tag2".
void RdWDat(Stream out, bool trace, Word part, Word operation, Word file, std::string_view tag1,
            std::string_view tag2, Word length, Word capacity, std::span<double> a);

/// Reads a matrix in compact form (see packed_storage.h) from the start of a file and spreads it
/// to `lead`. A matrix without elements stands for the whole file as it is.
void xread(Word file, std::span<double> a, Word lead, Word max_columns, Word rows, Word columns,
           Word kind);

/// Writes a matrix in compact form at the start of a file and leaves `a` as it was.
void xwrite(Word file, std::span<double> a, Word lead, Word max_columns, Word rows, Word columns,
            Word kind);

// A block, word for word from or to the start of a file.

template <class Block>
void read_block(Word file, Block& block) {
    FileIO(fio::read, from_start(file), words_in<Block>, &block);
}

template <class Block>
void write_block(Word file, Block& block) {
    FileIO(fio::write, from_start(file), words_in<Block>, &block);
}

}  // namespace morva
