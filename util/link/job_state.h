// What a link knows about its job and itself, besides the options, the molecule and the route.
#pragma once

#include <array>
#include <string_view>

#include "util/base/word.h"

namespace morva {

/// Physical constants from an earlier link, stored word for word on file 994.
struct PhysicalConstants {
    Numbered<double, 30> PhyCon;
};
static_assert(sizeof(PhysicalConstants) == 30 * sizeof(Word));
inline PhysicalConstants phycon;

namespace info_word {
constexpr Word input_records = 1;     ///< lines in the job's input
constexpr Word consumed_records = 2;  ///< those that earlier links have read
constexpr Word title = 10;            ///< packed text, from here to the end
}  // namespace info_word

/// Stored word for word on file 993.
struct JobInfo {
    Numbered<Word, 200> Info;
};
static_assert(sizeof(JobInfo) == 200 * sizeof(Word));
inline JobInfo info;

/// Prints the numbers and the title in `info` under a heading.
void print_job_info(std::string_view heading);

/// The path under which the running link was started, then a NUL. Blank until `drum` has set it.
extern std::array<char, 1024> lnknmc;

}  // namespace morva
