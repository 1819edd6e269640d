// Signals: SIGQUIT stops the job after the running link, and others can end it in error.
#pragma once

#include <csignal>

#include "util/base/word.h"

namespace morva {

namespace trap {
constexpr Word all = 0;        ///< SIGQUIT, and SIGINT, SIGABRT, SIGFPE, SIGSYS, SIGTERM as errors
constexpr Word quit_only = 1;  ///< as is any other value
}  // namespace trap

void gtrap(Word type);

/// The handler that asks for the job to stop, through `kjob.kill`. It ignores later signals.
void set_kill(int signal);

/// Whether set_kill has run in this program.
bool quit_was_signalled();

/// The handler that ends the job through Lnk1E.
[[noreturn]] void get_errno(int signal);

/// Restores the default action of a signal; despite its name it does not ignore it.
void gignore(Word signal);

/// Blocks all signals on this thread and gives the mask that was in force.
void gintoff(sigset_t& mask);

/// Puts that mask back.
void ginton(const sigset_t& mask);

}  // namespace morva
