// Runs xgemm against a dgemm that computes nothing and only watches how it is called: first for one
// product that is large enough for four threads, then for a small one from each of four threads.
//
// Usage: blas_stand_in ANSWER    where ANSWER is what openblas_get_parallel is to say

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "util/link/job_control.h"
#include "util/num/multiply.h"

namespace {

int answer = 0;
std::atomic<int> calls = 0;
std::atomic<int> running = 0;
std::atomic<bool> overlapped = false;

}  // namespace

extern "C" int openblas_get_parallel() { return answer; }

extern "C" void dgemm_() {
    ++calls;
    if (++running > 1) overlapped = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    --running;
}

int main(int /*argc*/, char** argv) {
    using namespace morva;
    answer = std::atoi(argv[1]);
    kjob.numprc = 4;
    const auto multiply = [](Word n) {
        std::vector<double> a(n * n), c(n * n);
        xgemm(number_kind::real, "N", "N", n, n, n, 1, a.data(), n, a.data(), n, 0, c.data(), n);
    };

    multiply(1500);
    std::printf("%d blocks\n", calls.load());
#pragma omp parallel num_threads(4)
    multiply(1);
    if (overlapped) std::puts("calls overlapped");
}
