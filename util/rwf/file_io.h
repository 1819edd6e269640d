// Numbered files: files of words inside units 1 to 5.
//
// A file has a fixed length, and a write and a read pointer that each transfer leaves after its
// last word. FileIO may be called from any thread. It either does what it is asked, or prints why
// not, with the call and the tables, and ends the process through NtrErr.
//
// If a subfile covers its parent wholly, resizing either of them can swap which is the parent.
#pragma once

#include "util/base/word.h"
#include "util/rwf/file_numbers.h"

namespace morva {

/// The operations of FileIO. "-> length" marks a result in that argument.
namespace fio {

// On the file `file`:
constexpr Word create = 0;             ///< with `length` > 0 words
constexpr Word create_in_blocks = 15;  ///< likewise, its room in whole blocks in any case
constexpr Word create_at_end = 30;     ///< likewise, without reusing free room inside the unit
constexpr Word write = 1;              ///< creates a missing file; negated, it does not wait
constexpr Word read = 2;               ///< negated, it does not wait
constexpr Word wait = 3;
constexpr Word subfile = 4;             ///< made of the parent's words that a write would fill
constexpr Word automatic_subfile = 28;  ///< likewise under the highest free number -> length
constexpr Word remove = 5;              ///< with its subfiles
constexpr Word resize = 20;             ///< by `length` words, in place; deletes it if none remain
constexpr Word length_of = 11;          ///< 0 if there is no such file -> length
constexpr Word room_to_grow = 19;       ///< in place; -1 if unlimited -> length
constexpr Word unit_of = 17;            ///< -> length
constexpr Word transfer_size = 25;      ///< that suits its unit -> length

// On the unit `file`:
constexpr Word open = 9;
constexpr Word close = 10;             ///< unit 0 stands for all
constexpr Word initialise = 12;        ///< opens it with an empty table
constexpr Word create_automatic = 27;  ///< under the highest free number -> length
constexpr Word tidy_tail = 18;         ///< drops an empty free entry at its end
constexpr Word set_growth = 21;        ///< words added beyond the need when it grows
constexpr Word set_rounding = 24;      ///< not 0: new files take whole blocks
constexpr Word data_words = 13;        ///< 0 if it is not opened, -1 if illegal -> length
constexpr Word block_size = 22;        ///< -> length
constexpr Word first_free_room = 26;   ///< -1 if there is none -> length
constexpr Word max_size = 29;          ///< -1 if unlimited, 0 if it is not opened -> length

// On all units:
constexpr Word remove_automatic_files = 6;
constexpr Word remove_link_files = 7;     ///< and the automatic ones
constexpr Word remove_overlay_files = 8;  ///< and both of the above
constexpr Word unused_unit = 23;          ///< the highest one not opened, or -1 -> length
constexpr Word set_trace = 14;            ///< to the level `file`; the old level -> length
constexpr Word withdrawn = 16;            ///< ends the process

}  // namespace fio

/// A file, a unit or a level. Only fio::subfile has a second number: {parent, subfile}.
struct FileArgument {
    constexpr FileArgument(Word first, Word second = 0) : number(first), subfile(second) {}

    Word number;
    Word subfile;
};

/// A transfer moves `length` words between `words` and the file, starting `offset` words after the
/// pointer, or after the file's start if the number is given as from_start(file). It must lie
/// inside the file.
void FileIO(Word operation, FileArgument file, Word& length, void* words = nullptr,
            Word offset = 0);

/// For the operations that give no result; any other ends the process. A variable of another type
/// than Word arrives here too, as a copy.
void FileIO(Word operation, FileArgument file, const Word& length, void* words = nullptr,
            Word offset = 0);

/// The same with a length of 0, and for fio::set_trace when the old level is not wanted.
void FileIO(Word operation, FileArgument file = 0);

/// Returns what an operation leaves in `length`.
Word file_query(Word operation, Word file, Word length = 0);

}  // namespace morva
