/*
 * Forks a child whose output goes to two in-memory files, waits for it and reports how it ended
 * and what it printed. Programs take the same path, with an exec inside the child. Files rather
 * than pipes let the child print a lot without blocking while the parent only waits.
 */
#include "tests/support/process.h"

#include <omp.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>

#include "util/bsd/mdutil.h"

namespace morva {
namespace {

constexpr unsigned seconds_until_hung = 120;

std::string drain(int descriptor) {
    // The child's writes moved the offset that both processes share, hence the pread from position
    // 0.
    std::string text(lseek(descriptor, 0, SEEK_END), '\0');
    text.resize(pread(descriptor, text.data(), text.size(), 0));
    close(descriptor);
    return text;
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
    return stream << "exit status " << outcome.exit_status << ", signal " << outcome.signal
                  << "\n--- standard output\n"
                  << outcome.out << "--- standard error\n"
                  << outcome.err;
}

Outcome run_child(const std::function<void()>& body) {
    const int out = memfd_create("out", MFD_CLOEXEC);
    const int err = memfd_create("err", MFD_CLOEXEC);
    // Text still buffered here would be copied into the child and printed twice.
    std::fflush(nullptr);
    omp_pause_resource_all(omp_pause_soft);  // a child would wait for workers it does not have
    const pid_t child = fork();
    if (child == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // A pending alarm survives exec, so programs are limited too.
        alarm(seconds_until_hung);
        body();
        std::fflush(nullptr);
        _exit(0);
    }

    int status = 0;
    waitpid(child, &status, 0);
    return {.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            .signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0,
            .out = drain(out),
            .err = drain(err)};
}

void exec_program(const std::vector<std::string>& words) {
    exec_words(words, nullptr);
    std::perror(words[0].c_str());
    _exit(127);
}

Outcome run_program(const std::vector<std::string>& words) {
    return run_child([&] { exec_program(words); });
}

}  // namespace morva
