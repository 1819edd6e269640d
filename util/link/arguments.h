// The program's command line. Argument 0 is the program's path.
#pragma once

#include <span>
#include <string_view>

#include "util/base/word.h"

namespace morva {

/// The argument that holds a link's memory size in words.
constexpr Word memory_argument = 1;

/// Makes the command line known to the library: the first call of every `main`.
void set_command_line(int argc, const char* const* argv);

/// The whole text of an argument; empty if there is none.
std::string_view argument(Word number);

/// What getcmc takes to answer the number of arguments after argument 0.
constexpr Word argument_count = -1;

/// Puts an argument into `text`, terminated, and returns its used length, or -1 if there is none.
Word getcmc(Word number, std::span<char> text);

/// The first 20 characters of argument |number| as an integer, 0 if it is absent or empty. Text
/// that is no integer ends the job, or gives -1 if `number` is negative.
Word getcmn(Word number);

}  // namespace morva
