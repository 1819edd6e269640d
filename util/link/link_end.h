// The end of a link.
#pragma once

#include "util/base/word.h"
#include "util/link/route.h"

namespace morva {

/// The last call of every link: moves along the route as `how` says (see namespace jump), deletes
/// the files whose time is up, stores the job's state and starts the next link or ends the job.
[[noreturn]] void ChainX(Word how);

}  // namespace morva
