// The names and save flags of a job's eight files, and the command line that carries them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "util/base/word.h"

namespace morva {

/// A file name or a unit's file list, then a NUL, then blanks.
using NameBlock = std::array<char, 1024>;
constexpr Word longest_name = std::tuple_size_v<NameBlock> - 1;

inline NameBlock chkname, intname, rwfname, d2ename, scrname, inpname, outname, nexname;

/// What becomes of a file when the job ends. Any other value keeps it.
namespace save_flag {
constexpr Word discard = 0;
constexpr Word keep = 1;
constexpr Word keep_on_error = 2;
}  // namespace save_flag

struct SaveFlags {
    Word chk, intg, rwf, d2e, scr, inp, out, nex;
};
inline SaveFlags savunx;

struct JobFile {
    std::string_view kind;
    NameBlock& name;
    Word& save;
    Word argument;  ///< the name's place on the command line; the flag follows it
};

inline constexpr std::array<JobFile, 8> job_files{{
    {"chk", chkname, savunx.chk, 2},
    {"int", intname, savunx.intg, 4},
    {"rwf", rwfname, savunx.rwf, 6},
    {"d2e", d2ename, savunx.d2e, 8},
    {"scr", scrname, savunx.scr, 10},
    {"inp", inpname, savunx.inp, 12},
    {"out", outname, savunx.out, 14},
    {"nex", nexname, savunx.nex, 16},
}};

constexpr Word command_line_words = 2 + 2 * std::ssize(job_files);

/// The words that start `program` as a link of this job.
std::vector<std::string> link_command_line(std::string_view program, std::string_view memory);

}  // namespace morva
