// Error termination: a fatal error ends the whole job, and the process dies by SIGSEGV.
#pragma once

#include <string_view>

#include "util/base/word.h"

namespace morva {

/// Prints `message` on the log, then ends the job as Lnk1E does.
[[noreturn]] void mrverr(std::string_view message);

/// Ends the job, with the name and the value, unless low <= value <= high.
void check_range(std::string_view where, std::string_view name, Word value, Word low, Word high);

/// The code of Lnk1E for a stop that was asked for from outside.
constexpr Word externally_requested = 3;

/// Prints the termination line and ends the job with `code` (0 counts as 1). Inside a link the
/// job's files are first closed and their save flags applied; outside one, or on a thread that is
/// in the middle of a file operation or the hand-over, the abort sequence follows at once.
[[noreturn]] void Lnk1E(Word code = 0);

/// Whether a link is running: from `drum` until the streams are closed at its end.
bool inmrvs(Word unused = 0);

constexpr Word inside_link = 1;
constexpr Word outside_link = 0;  ///< as is any other value

void setinm(Word flag);

/// Whether the link's name ends in "l", the mark of a Linda link.
bool lindal(Word unused = 0);

/// The same test on the name as a NUL-terminated string; 1 or 0.
int clindal();

}  // namespace morva
