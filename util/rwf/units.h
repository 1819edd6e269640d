// Units: arrays of words, counted from 0, that grow when written past their end.
//
// A unit is made of up to 20 extents that follow one another, either the disk files of a file list
// (see file_list.h) or, for a single name beginning with "&", chunks of memory. Errors print on the
// layer's own stream and end in NtrErr. The layer takes no lock: callers serialise their calls.
#pragma once

#include <string_view>

#include "util/base/word.h"
#include "util/bsd/word_io.h"
#include "util/io/streams.h"

namespace morva {

constexpr Word max_units = 10;
constexpr Word all_units = 0;

/// The answers of NtrOpn.
namespace opened {
constexpr Word failed = 0;
constexpr Word existing = 1;
constexpr Word created = 2;  ///< the last file of the list is new, and the others hold nothing
}  // namespace opened

/// Opens unit 1 to 10 in an open_mode and gives its `size`, after growing a writable disk unit to
/// `least_size` words. It fails, leaving nothing open, if a file that must exist cannot be opened,
/// or the list is empty, too long or has a misplaced "&". Unit 0 only sets up the tables.
Word NtrOpn(Word unit, Word mode, std::string_view file_list, Word least_size, Word& size);

namespace dispose {
constexpr Word keep = 0;
constexpr Word remove = 1;
}  // namespace dispose

/// Closes an open unit, or all_units. If a writable file that is to be kept fails to close, the
/// process ends as after a failed write.
void NtrClo(Word unit, Word disposal);

/// Moves |length| words, after adding `skip` to the unit's position, or to 0 if `length` is
/// negative. A negative `unit` asks to wait for the transfer. Reading outside the unit is an error.
void NtrIO(bool write, Word unit, Word skip, Word length, void* buffer);
void ntrwrt(Word unit, Word skip, Word length, void* buffer);

/// Grows the unit by `wanted` words or more: whole blocks on disk, whole chunks in memory.
void NtrExt(Word unit, Word wanted, Word& added);

/// The answers of ntstat and fistat.
namespace unit_state {
constexpr Word no_such_unit = -1;
constexpr Word closed = 0;
constexpr Word open = 1;
}  // namespace unit_state

/// The state of a unit and, if it is open, the facts listed in UnitStatus; otherwise zeros. The
/// counts are given twice, and two results are always zero.
Word ntstat(Word unit, bool& writable, Word& size, Word& transfers, Word& transfers_again,
            Word& words_moved, Word& words_moved_again, double& real_zero, Word& zero, Word& block,
            Word& transfer_size, Word& max_size);

struct UnitStatus {
    bool is_open;
    bool writable;
    Word size;
    Word transfers;      ///< since the unit was opened
    Word words_moved;    ///< since the program started
    Word block;          ///< MORVA_BLOCKSIZE, or the file system's block, in words
    Word transfer_size;  ///< a good size for one transfer, in whole blocks
    Word max_size;       ///< or unlimited
};

/// What ntstat reports, as one value.
UnitStatus unit_status(Word unit);

/// Returns `unit` if it is open; otherwise it is an error of `routine`.
Word NtCkOU(Word unit, std::string_view routine);

// Transfers are synchronous, so these do no more than check the unit.
void NtrAsy(Word unit, bool asynchronous);
void NtrWat(Word unit);

/// Prints the message and runs the abort sequence: no end-of-job lines, and no file is deleted.
[[noreturn]] void NtrErr(std::string_view message);

/// Chooses the layer's stream and switches its trace. The first NtrOpn resets both.
void ntrprt(Stream out, bool trace);

/// Prints a trace line.
void ntrace(std::string_view routine);

/// Resets the tables: all units closed, messages on stream 6, no trace.
void ntrini();

/// A hook for platforms that must open the log themselves.
inline void opnout() {}

}  // namespace morva
