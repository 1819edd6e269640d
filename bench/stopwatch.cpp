// Runs a command and prints its seconds and its peak resident KiB on standard error. It is a
// program of its own because a child starts with the peak of the process that forked it.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int /*argc*/, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) _exit(execv(argv[1], argv + 1));

    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "%.9f %ld\n", seconds.count(), usage.ru_maxrss);
    return status == 0 ? 0 : 1;
}
