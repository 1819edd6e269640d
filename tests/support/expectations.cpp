/*
 * Turns child-process outcomes into test expectations: each body runs in a forked process, so an
 * exit or crash there becomes a failed check here instead of ending the test.
 */
#include "tests/support/expectations.h"

#include "util/rwf/front_ends.h"
#include "util/rwf/units.h"

namespace morva {

std::string output_of(const std::function<void()>& body) {
    const Outcome outcome = run_child(body);
    EXPECT_THAT(outcome, EndsCleanly());
    return outcome.out;
}

void expect_failures(const std::vector<Failure>& failures) {
    for (const auto& [body, message] : failures) EXPECT_THAT(run_child(body), EndsInError(message));
}

void open_new_unit(Word unit) {
    Word size = 0;
    FOpen(unit, open_mode::create, "unit" + std::to_string(unit), 0, size);
}

}  // namespace morva
