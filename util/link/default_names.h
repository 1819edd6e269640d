// File names for a job that is started without any: Mrv-<process number>.rwf and so on, in the
// scratch directories. A directory may be a file list (see file_list.h) of directories and sizes.
//
// Except in fixnam, a result that does not fit its field ends the job; it is never cut.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "util/base/word.h"
#include "util/link/file_names.h"

namespace morva {

/// The base of the default names.
inline NameBlock defname;

/// Names all files but the input and the output, and clears the save flags. The scr and nex files
/// go to MORVA_ALTSCR if that is set, which is the result; the others go to `directory`, or if that
/// is empty to the main scratch directory.
bool set_default_names(std::string_view directory);

/// What getscd looks up.
namespace scratch_dir {
constexpr Word main = 0;           ///< MORVA_SCRDIR, or else the working directory
constexpr Word alternate = 1;      ///< MORVA_ALTSCR
constexpr Word first_of_main = 2;  ///< the first entry of `main`
}  // namespace scratch_dir

/// Gives a scratch directory, ending in "/" unless it ends in a size, and returns its used length;
/// 0 if there is none.
Word getscd(Word which, std::span<char> directory);

/// What default names begin with.
void defbsn(std::span<char> prefix, Word& length);

/// What separates directories.
void dirdel(std::span<char> delimiter);

/// Makes a blank `name` of the prefix, the process number unless that is 0, and the suffix. Blank
/// or not, the name is then terminated.
void fixnam(std::span<char> name, std::string_view prefix, Word process, std::string_view suffix);

/// Makes a terminated file list from the first entry of `list`, or from all. A directory gets the
/// file base.extension, as does every entry if `all_directories`; a file gets the extension if it
/// has none. `use_all` without `use_sizes` ends the job.
void SetFil(bool all_directories, bool use_all, bool use_sizes, std::string_view list,
            std::string_view base, std::string_view extension, std::span<char> file_list);

/// Appends `n` names, with or without sizes, to the list in `line` at `position` (from 1). Unless
/// `more` follow, the last comma and a last size of -1 are left off. Several names need sizes.
void PutFSz(bool more, bool use_sizes, Word n, std::span<const std::string> file_names,
            std::span<const Word> sizes, std::span<char> line, Word& position);

}  // namespace morva
