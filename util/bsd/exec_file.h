// Starting a link from an exec file: a file whose first line holds the link's 18-word command line.
//
// Blanks separate the words. Double quotes protect blanks and backslashes, two in a row stand for
// one, and outside quotes a backslash takes the next character as it is. The name of an exec file
// is quoted the same way. Reading the file prints its words and deletes it. If it cannot be opened
// the process exits with status 1; an empty file, or fewer than 18 or more than 99 words, aborts
// it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/base/word.h"

namespace morva {

/// Stores the file names and save flags in their blocks and execs the link; returns only if that
/// fails. A word too long for its place, or a save flag that is no number, aborts the process, and
/// the exec file stays.
void lexec(std::string_view exec_file, bool trace);

/// Hands over the words instead; a save flag that is no number leaves its result as it was. Returns
/// 0 if the file could be deleted.
int rdexecfile(std::string_view exec_file, std::string& program, std::string& memory,
               std::string& chk, Word& save_chk, std::string& intg, Word& save_int,
               std::string& rwf, Word& save_rwf, std::string& d2e, Word& save_d2e, std::string& scr,
               Word& save_scr, std::string& inp, Word& save_inp, std::string& out, Word& save_out,
               std::string& nex, Word& save_nex);

/// Splits the first line of `line` into words and returns their number. More than `last_index` + 1
/// words abort the process.
Word cinicmp(std::string_view line, Word last_index, std::vector<std::string>& words);

/// `text` without its quoting.
std::string unqarg(std::string_view text);

/// `text` between double quotes, with those inside it doubled.
std::string qarg(std::string_view text);
std::string qqarg(std::string_view text, char quote);

}  // namespace morva
