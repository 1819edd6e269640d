// What tests ask of code that prints or ends the process.
#pragma once

#include <gmock/gmock.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace morva {

using testing::AllOf;
using testing::ContainsRegex;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::Pointwise;
using testing::StartsWith;

MATCHER(EndsCleanly, "exits with status 0") { return arg.exit_status == 0; }

/// The signal alone would also pass for a crash.
MATCHER_P(EndsInError, message,
          "dies by SIGSEGV after printing " + testing::PrintToString(message)) {
    return arg.signal == SIGSEGV && (arg.out + arg.err).find(message) != std::string::npos;
}

/// The standard output of `body`, which runs in a child process and must return.
std::string output_of(const std::function<void()>& body);

struct Failure {
    std::function<void()> body;
    std::string message;
};

/// Runs each body in a child process of its own.
void expect_failures(const std::vector<Failure>& failures);

/// Opens a unit with an empty table on the file "unit<number>".
void open_new_unit(std::int64_t unit);

}  // namespace morva
