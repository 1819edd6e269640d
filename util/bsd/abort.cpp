#include "util/bsd/abort.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/bsd/memory.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"
#include "util/link/threads.h"

namespace morva {
namespace {

/// Leaves errno alone, since a report of it usually follows.
void print_line(std::FILE* file, std::string_view text) {
    const int error = errno;
    std::fprintf(file, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(file);
    errno = error;
}

}  // namespace

void mrvabt(Word /*unused*/) {
    std::fflush(stdout);
    chainc(io.In, io.IOut);
    gfree();
    // Aimed at this thread: sent to the process, the signal could be overtaken by the abort.
    std::raise(SIGSEGV);
    std::abort();
}

void chainc(Stream in, Stream out) {
    if (!on_master_thread()) return;
    setinm(outside_link);
    for (const Stream number : {in, out}) std::ignore = close_stream(number);
}

void gprint(std::string_view text) { print_line(stdout, text); }

void gprterr(std::string_view text) {
    print_line(stdout, text);
    print_line(stderr, text);
}

void gperror(std::string_view text) {
    gprint(text);
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(text.size()), text.data(),
                 std::strerror(errno));
    mrvabt();
}

void gferr() { std::perror(" error message from perror:"); }

void mrvfls() { std::fflush(nullptr); }

}  // namespace morva
