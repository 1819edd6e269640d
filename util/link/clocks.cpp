#include "util/link/clocks.h"

#include <sys/times.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "util/base/text.h"
#include "util/io/layout.h"
#include "util/link/debug_bits.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"
#include "util/link/threads.h"

namespace morva {
namespace {

std::string local_time(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    std::array<char, 64> text{};
    return {text.data(), std::strftime(text.data(), text.size(), format, &parts)};
}

/// Takes the whole `unit`s out of `seconds`; a count that is no word at all gives the largest.
Word take_whole(double& seconds, double unit) {
    const double count = std::trunc(seconds * (1 / unit));
    seconds -= unit * count;
    return std::abs(count) < 1e18 ? static_cast<Word>(count) : max_word;
}

void print_stamp(std::string_view label, std::string_view remark) {
    if (tstampc == 0) {
        write_fmt(io.IOut, "(1X,A,1X,A)", label, current_date());
    } else {
        write_fmt(io.IOut, "(1X,A,1X,A,F12.2,' cpu seconds',A,'.')", label, current_date(),
                  std::max(cputim() - tstampc, 0.0), remark);
    }
}

}  // namespace

double cputim(Word /*unused*/) {
    tms ticks{};
    times(&ticks);
    return static_cast<float>(ticks.tms_utime + ticks.tms_stime) /
           static_cast<float>(sysconf(_SC_CLK_TCK));
}

std::string current_date() { return local_time("%a %b %e %T %Y"); }

void gdate(std::span<char> date) { assign(date, current_date()); }

void header(std::span<char> date) { assign(date, local_time("%e-%b-%Y")); }

void prttim(Stream out, double start) {
    double seconds = cputim() - start;
    const Word days = take_whole(seconds, 24 * 60 * 60);
    const Word hours = take_whole(seconds, 60 * 60);
    const Word minutes = take_whole(seconds, 60);
    write_fmt(out, "(' Job cpu time:',I3,' days ',I2,' hours ',I2,' minutes ',F4.1,' seconds.')",
              days, hours, minutes, seconds);
}

void set_stamp() {
    constexpr double least_stamp = 1e-10;  // 0 would mean that there is none
    tstampc = std::max(cputim(), least_stamp);
}

void TStamp(Word operation, std::string_view label) {
    if (!LBit1(debug::time_stamps)) return;
    const Word thread = mdpart(-1);
    if (!LBit1(debug::parallel_stamps) && thread >= 0) return;

    label = trimmed_to_one(label);
    switch (operation) {
        case stamp::print_and_set: {
            std::string field = blanks(20);
            assign(field, label);
            print_stamp(field, "");
            set_stamp();
            break;
        }
        case stamp::print: print_stamp(label, " (not reset)"); break;
        case stamp::print_label: write_fmt(io.IOut, "(1X,A)", label); break;
        case stamp::clear: tstampc = 0; break;
        case stamp::set: set_stamp(); break;
        case stamp::set_on_worker:
            if (thread > 0) set_stamp();
            break;
        default: mrverr(formatted("('Illegal IOper=',I12,' in TStamp.')", operation));
    }
}

}  // namespace morva
