// The 90 debug bits of a job.
#pragma once

#include "util/base/word.h"

namespace morva {

namespace debug {
constexpr Word skip_unit_checks = 0;
constexpr Word unit_trace = 2;
constexpr Word file_trace = 4;
constexpr Word file_data_trace = 5;
constexpr Word file_statistics = 8;
constexpr Word memory_trace = 9;
constexpr Word table_dump = 10;
constexpr Word no_blas = 12;
constexpr Word exec_trace = 13;  ///< also the job state at both ends of a link
constexpr Word time_stamps = 14;
constexpr Word one_processor = 18;
constexpr Word suspend_threads = 20;
constexpr Word parallel_stamps = 24;
constexpr Word buffered_records = 25;
}  // namespace debug

/// Debug bit 0 to 89 of the job's option items; bits 0 to 29 may also be set for one route step.
/// Any other number ends the job.
bool LBit1(Word bit);

/// Bit 0 to 63 of `word`; any other number ends the job. A negative word shows only bit 63.
bool LBit(Word word, Word bit);

/// Debug bits 0 to 29 as they stood at the start of the link.
inline Word iop1;

/// Tests `iop1`, and so prints no trace of the option words.
inline bool debug_bit_at_start(Word bit) { return ((iop1 >> bit) & 1) != 0; }

}  // namespace morva
