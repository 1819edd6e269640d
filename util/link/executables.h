// Finding a link's program, l<number>.exe, and starting it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "util/base/word.h"

namespace morva {

/// Directories that hold the programs of particular links. Stored word for word on file 991.
struct Substitutions {
    static constexpr Word capacity = 80;
    using Directory = std::array<char, 640>;

    Word nsubst;  ///< entries in use
    Word padsub;
    std::array<Word, capacity> linkn;   ///< link number
    std::array<Word, capacity> lendir;  ///< characters in its directory
    std::array<Directory, capacity> linkd;
};
static_assert(sizeof(Substitutions) == 6562 * sizeof(Word));
inline Substitutions substn;

/// Directories separated by colons; an empty one stands for the working directory.
using SearchPath = std::optional<std::string>;

/// The path of a link's program: in the directory that `substn` has for it, or else along
/// `search_path`, by default MORVA_EXEDIR. MORVA_LEXEDIR goes first if MORVA_NPROCL is above 1.
/// A program that is not there, or a damaged table, runs the abort sequence.
void getexen(Word link, std::string& path, const SearchPath& search_path);

/// Replaces this program with that one, through the placement tool if MORVA_DPLACE is set, passing
/// on the job's command line and the environment copy.
[[noreturn]] void mrvexec(Word link);

/// Whether `name` is executable in one of the directories; `path` is the first such.
bool findexe(std::string_view name, const SearchPath& search_path, std::string& path);

/// Whether the file has its owner's execute bit if it is ours, or its group's if it is not.
bool isexe(const std::string& path);

/// The program that pins a link to its processors.
extern const char* const placement_tool;

}  // namespace morva
