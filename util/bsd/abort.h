// The abort sequence, and the messages of the platform layer.
#pragma once

#include <string_view>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

/// The abort sequence: flushes the log, closes the job's streams, frees the scratch block and ends
/// the process by SIGSEGV, or by SIGABRT if that is ignored. The job's files stay as they are.
[[noreturn]] void mrvabt(Word unused = 0);

/// Marks the link as ended and closes the job's input and log. Does nothing on a worker thread.
void chainc(Stream in, Stream out);

/// Prints a line on standard output.
void gprint(std::string_view text);

/// Prints a line on standard output and on standard error.
void gprterr(std::string_view text);

/// Prints a line on standard output, repeats it with the system's last error on standard error, and
/// runs the abort sequence.
[[noreturn]] void gperror(std::string_view text);

/// Prints the system's last error on standard error.
void gferr();

/// Flushes every output stream.
void mrvfls();

}  // namespace morva
