// Child processes, for code that prints, execs or ends the process.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace morva {

struct Outcome {
    int exit_status = -1;  ///< -1 if a signal ended the process
    int signal = 0;        ///< SIGALRM if it hung
    std::string out;
    std::string err;
};

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome);

/// Runs `body` in a copy of this process; exit status 0 if it returns.
Outcome run_child(const std::function<void()>& body);

/// Replaces this process with the program `words[0]`.
void exec_program(const std::vector<std::string>& words);

Outcome run_program(const std::vector<std::string>& words);

}  // namespace morva
