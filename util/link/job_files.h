// Finding and opening the job's files.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "util/base/word.h"
#include "util/link/file_names.h"

namespace morva {

/// The main physical files as one packed list, for other links. It has room for its four names at
/// their longest, and for the fixed entries and delimiters besides.
inline std::array<Word, 4 * words_in<NameBlock> + 4> names;

/// Traps SIGQUIT and fills the name blocks and save flags: from the command line, where a name that
/// is too long ends the job, or else with default names (see default_names.h). The two directories
/// count only with a length above 0; `exe_dir` then becomes the search path for links and
/// libraries. `saw_alternate` is 1 if the default names use MORVA_ALTSCR.
void argnames(bool from_command_line, Word scratch_length, std::string_view scratch_dir,
              Word exe_length, std::string_view exe_dir, Word& saw_alternate);

/// What lxopen does.
namespace open_job {
constexpr Word streams_and_units = -1;  ///< sets `io` and opens the five units
constexpr Word everything = 0;          ///< and the input; a missing one ends the job
constexpr Word units_only = 1;
constexpr Word streams_only = 2;
}  // namespace open_job

void lxopen(Word what);

/// The name block of a kind of file such as "rwf" or "RWF". An unknown kind ends the job.
void GFName(std::string_view kind, std::span<char> name);

}  // namespace morva
