/*
 * Installs the handlers for two kinds of signal and lets callers block signals for a while.
 * set_kill only leaves a request in `kjob.kill` and returns, so the running program goes on;
 * get_errno ends the job at once. gintoff and ginton form a pair around code that must not be
 * interrupted, with the caller keeping the mask in between.
 */
#include "util/bsd/signals.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "util/bsd/abort.h"
#include "util/link/error.h"
#include "util/link/job_control.h"

namespace morva {
namespace {

std::atomic<bool> quit_signalled = false;

/// Uses no streams and no heap, which the signal may have interrupted.
void announce_quit(int signal) {
    constexpr std::string_view before = "Received signal:  ";
    constexpr std::string_view after = " setting quit flag\n";
    // Ten digits and a sign hold any 32-bit int, so to_chars cannot run out of room.
    constexpr int max_digits = 11;
    char line[before.size() + max_digits + after.size()];
    char* end = std::ranges::copy(before, line).out;
    end = std::to_chars(end, end + max_digits, signal).ptr;
    end = std::ranges::copy(after, end).out;
    for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
        std::ignore = write(descriptor, line, end - line);
    }
}

}  // namespace

void gtrap(Word type) {
    std::signal(SIGQUIT, set_kill);
    if (type != trap::all) return;
    for (const int signal : {SIGINT, SIGABRT, SIGFPE, SIGSYS, SIGTERM}) {
        std::signal(signal, get_errno);
    }
}

void set_kill(int signal) {
    // The write calls below may change errno, and the interrupted code may be about to read it.
    const int interrupted_error = errno;
    // An ignored signal stays ignored across exec, until the next program installs a handler
    // again.
    std::signal(signal, SIG_IGN);
    announce_quit(signal);
    quit_signalled = true;
    std::atomic_ref(kjob.kill) = stop_request::by_signal;
    errno = interrupted_error;
}

bool quit_was_signalled() { return quit_signalled; }

void get_errno(int signal) {
    // The same signal arriving again must not restart the shutdown.
    std::signal(signal, SIG_IGN);
    std::fflush(stdout);
    std::fprintf(stderr, "Received signal:%d\n", signal);
    Lnk1E();
}

void gignore(Word signal) { std::signal(static_cast<int>(signal), SIG_DFL); }

void gintoff(sigset_t& mask) {
    // A null new mask makes this call only read the old one, so `mask` is filled before anything
    // is blocked.
    if (sigprocmask(SIG_SETMASK, nullptr, &mask) != 0) gperror("retrieve signal mask failed.");
    sigset_t all;
    if (sigfillset(&all) != 0) gperror("fill new signal mask failed.");
    if (sigprocmask(SIG_SETMASK, &all, nullptr) != 0) {
        gperror("set new signal mask in gintoff failed.");
    }
}

void ginton(const sigset_t& mask) {
    if (sigprocmask(SIG_SETMASK, &mask, nullptr) != 0) {
        gperror("set new signal mask in ginton failed.");
    }
}

}  // namespace morva
