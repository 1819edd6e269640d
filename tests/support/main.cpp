// The library keeps a job's state in process-wide blocks, so every test gets a process of its own,
// and an empty folder as its working directory.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "util/link/job_streams.h"

namespace {

std::vector<std::string> all_test_names() {
    std::vector<std::string> names;
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            if (test.should_run()) names.push_back(std::string(suite.name()) + "." + test.name());
        }
    }
    return names;
}

bool passes_in_own_process(const std::string& name) {
    const morva::TemporaryFolder folder;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        GTEST_FLAG_SET(filter, name);
        std::exit(RUN_ALL_TESTS());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status == 0;
}

/// Listing the tests is the one way to have the filter applied without running any.
std::vector<std::string> selected_test_names() {
    GTEST_FLAG_SET(list_tests, true);
    testing::internal::CaptureStdout();
    std::ignore = RUN_ALL_TESTS();
    testing::internal::GetCapturedStdout();
    GTEST_FLAG_SET(list_tests, false);
    return all_test_names();
}

}  // namespace

int main(int argc, char** argv) {
    const rlimit no_core_files{0, 0};
    setrlimit(RLIMIT_CORE, &no_core_files);

    morva::io.In = morva::stream::input;
    morva::io.IOut = morva::stream::output;

    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    int failures = 0;
    for (const std::string& name : selected_test_names()) {
        if (passes_in_own_process(name)) continue;
        std::printf("Failed: %s\n", name.c_str());
        ++failures;
    }
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
