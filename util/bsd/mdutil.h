// Facts about the machine and small services of the operating system. Unless it says otherwise, a
// routine here reports no failure.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/base/word.h"

namespace morva {

/// A constant of the floating-point arithmetic, named by its first letter in either case as for
/// LAPACK's DLAMCH: Eps, Safe minimum, Base, Precision, Number of digits, Rounding, Minimum
/// exponent, Underflow, Largest exponent, Overflow. Another letter ends the job. A worker thread
/// gets 0 until the master has made its first call.
double GLaMch(std::string_view name);

/// Whether two texts begin with the same letter, in either case.
bool glsame(std::string_view a, std::string_view b);

/// The codes of this processor and this operating system.
void machin(Word& processor, Word& system);

double erfx(double x);
double erfcx(double x);

/// Seeds mdutil::drand48.
void gsr48(Word seed);

// The process's nice value.
void setprio(Word priority);
void getprio(Word& priority);

/// Sleeps for `seconds` + 1 seconds, signals or not.
void mdsleep(Word seconds);

/// The user's name, or "UNKNOWN", NUL-terminated within the first `size` bytes of `buffer`.
void guname(Word& length, std::span<char> buffer, Word size);

/// The official name of a host, or the given one if the resolver does not know it.
void canhnm(std::string_view name, std::span<char> official);

/// Runs a shell command.
void gsyst(std::string_view command);

/// Commands need no quoting on this platform.
inline const char* qcmd(const char* command) { return command; }

/// Opens /dev/null on those of descriptors 0 to 2 that are closed, for the next program too. A file
/// that got one of them would be overwritten by the log. A failure ends the process.
void occupy_standard_descriptors();

/// Makes standard output line-buffered.
void fixstdin();

/// Reopens standard input and standard output on the named files.
void fixinout(const std::string& input, const std::string& output);

/// Replaces the process with the program `words[0]`, after flushing standard output. A null
/// `environment` passes on the process's own. Returns, with -1 and errno set, only on failure.
int exec_words(const std::vector<std::string>& words, char* const* environment);

/// Prints the label and the words, an empty line and the environment copy.
void trace_exec(std::string_view label, const std::vector<std::string>& words);

// Hooks that have nothing to do on this platform.
inline Word gsetjmp(Word /*unused*/ = 0) { return 0; }
inline double dclock() { return 0.0; }
inline void linint(bool /*allow_interrupts*/) {}

namespace mdutil {

/// The next random number, uniform in [0, 1).
double drand48();

/// Files are not locked here; always succeeds.
inline Word flock(Word /*fd*/, Word /*lock*/) { return 0; }

}  // namespace mdutil
}  // namespace morva
