// File lists: "name,size,name,size,...", the disk files that make up one unit.
//
// A size is the file's limit in words, with or without a unit such as MW; -1 means unlimited, and 0
// or an empty field the length that the file has when it is opened. The last name may go without a
// size, and is then unlimited. A comma inside double quotes belongs to the name.
#pragma once

#include <string>
#include <string_view>

#include "util/base/word.h"

namespace morva {

constexpr Word unlimited = -1;

/// Takes the name, still quoted, and the size that begin at `position` (from 1) and moves past
/// them. A size that is no integer ends the job.
void nextfn(std::string_view list, Word& position, std::string& name, Word& size, bool& found);

}  // namespace morva
