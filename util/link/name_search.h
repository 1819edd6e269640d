// Completing a file name from a default, and looking for it in a list of directories. A result that
// does not fit its field ends the job.
#pragma once

#include <span>
#include <string_view>

#include "util/base/word.h"

namespace morva {

/// Assigns `name` to `field`, or ends the job in the name of `routine` if it would be cut.
void assign_whole(std::span<char> field, std::string_view name, std::string_view routine);

/// The answers of tstfil.
namespace file_test {
constexpr Word missing = 0;
constexpr Word exists = 1;
constexpr Word no_directory = 2;  ///< the variable lists none that exists; the result is blank
}  // namespace file_test

/// Makes a terminated `full` name from `name`, written [VARIABLE:][directory/][base][.extension],
/// taking what it lacks from `fallback`. With a variable, the file is looked for in the directories
/// that it lists, and put in the first of them if it is in none.
Word tstfil(std::string_view name, std::string_view fallback, Word& length, std::span<char> full);

/// What envfil asks of the file.
namespace require {
constexpr Word nothing = 0;
constexpr Word existence = 1;
constexpr Word executable = 2;  ///< by its owner; any other value means the same
}  // namespace require

/// Tries `file`, up to its NUL, in each existing directory that `variable` lists, separated by
/// colons or blanks. Returns 1 with the first fitting path in `full`, terminated; 0 if it fits in
/// none; -1 if there is no such directory.
Word envfil(std::string_view variable, std::string_view file, Word requirement,
            std::span<char> full);

}  // namespace morva
