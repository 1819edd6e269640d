// Takes the place of the placement tool: prints its own options, and starts the 18-word command
// line that follows them.

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    const int command = argc - 18;
    std::printf("> placed with");
    for (int i = 1; i < command; ++i) std::printf(" [%s]", argv[i]);
    std::printf("\n");
    std::fflush(stdout);
    return execv(argv[command], argv + command);
}
