#include <omp.h>

#include <exception>

extern "C" void dgemm_();
extern "C" void dlamch_();

int main(int argc, char** /*argv*/) {
    if (argc > 0) return 0;

    // Never reached; the calls keep the linker from dropping their libraries.
    dgemm_();
    dlamch_();
    omp_set_num_threads(1);
    std::terminate();
}
