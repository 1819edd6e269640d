// The last thing a link does: it starts the next one or ends the job.
#pragma once

#include "util/base/word.h"
#include "util/io/streams.h"
#include "util/link/route.h"

namespace morva {

/// Closes the job's units and leaves in one of three ways.
///  - It execs link `next`.
///  - For end_of_job, or on a stop request, it applies the save flags, prints the closing lines,
///    deletes the job's input file and exits with status 0. A negative memory argument also makes
///    it delete the input and exit, but the other files stay.
///  - If the job ends with a nonzero `error_code` or item::error_end, the input stays and the abort
///    sequence follows the closing lines.
[[noreturn]] void chain(Word next, Word error_code);

/// Whether another job follows on the input. Never, with these links.
inline bool chklk1(Stream /*in*/) { return false; }

}  // namespace morva
