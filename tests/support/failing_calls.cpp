/*
 * Wrappers that the linker puts in front of system calls; a test switches a failure on by setting
 * the variables in `failing`.
 */
#include "tests/support/failing_calls.h"

#include <sys/types.h>

#include <cerrno>
#include <new>

using namespace morva;

extern "C" {

int __real_open(const char* path, int flags, ...);
int __real_close(int descriptor);
void* __real__Znwm(std::size_t bytes);

int __wrap_open(const char* path, int flags, mode_t permissions) {
    if (failing::opens == 0) return __real_open(path, flags, permissions);
    --failing::opens;
    errno = EIO;
    return -1;
}

int __wrap_close(int descriptor) {
    // The descriptor is released before the failure is reported, so a simulated error leaks
    // nothing.
    const int status = __real_close(descriptor);
    if (!failing::closes) return status;
    errno = EDQUOT;
    return -1;
}

/// operator new(std::size_t)
void* __wrap__Znwm(std::size_t bytes) {
    while (failing::allocations) std::get_new_handler()();
    return __real__Znwm(bytes);
}

}  // extern "C"
