// CPU time, dates and time stamps. A job is one process, so its CPU time runs on from link to link.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

/// User and system CPU seconds of the process, to single precision.
double cputim(Word unused = 0);

/// The local time in 24 characters, as in "Sat Dec  5 09:30:00 2026".
std::string current_date();
void gdate(std::span<char> date);

/// Today in 12 characters, as in " 5-Dec-2026 ".
void header(std::span<char> date);

/// Prints the CPU time since `start` in days, hours, minutes and seconds.
void prttim(Stream out, double start);

namespace clock_word {
constexpr Word link_start = 1;
constexpr Word in_link = 7;  ///< set at its end
}  // namespace clock_word

struct LinkClocks {
    Numbered<double, 9> Clcks;  ///< CPU seconds
};
inline LinkClocks clcks;

/// CPU seconds at this thread's last stamp; 0 if it has none.
inline thread_local double tstampc = 0;

/// Sets this thread's stamp to now, whatever the debug bits.
void set_stamp();

/// The operations of TStamp.
namespace stamp {
constexpr Word print_and_set = 1;  ///< 20 characters of label, the date, the time since the last
constexpr Word print = 2;          ///< the whole label, the date, the time since the last
constexpr Word print_label = 3;
constexpr Word clear = 4;
constexpr Word set = 5;
constexpr Word set_on_worker = 6;
}  // namespace stamp

/// Does nothing without debug::time_stamps, nor in a parallel region without
/// debug::parallel_stamps. Otherwise an unknown operation ends the job.
void TStamp(Word operation, std::string_view label);

}  // namespace morva
