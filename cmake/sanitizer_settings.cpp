// SIGSEGV is how a job ends in error, and a refused allocation has a message of its own, so the
// sanitizer leaves both to the program. Built in, the settings hold however a link is started.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allocator_may_return_null=1";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
