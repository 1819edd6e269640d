// Alone in its file, so that a program that defines the constant itself gets its own: the tests'
// link does, to run a stand-in.

#include "util/link/executables.h"

namespace morva {

const char* const placement_tool = "/usr/bin/dplace";

}  // namespace morva
