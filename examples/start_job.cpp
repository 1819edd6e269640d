// Stands in for the links that compute a wavefunction: lays out a job in the working directory and
// starts its route, linkprobe -> wfnwriter -> end. MORVA_EXEDIR must lead to those two programs
// under the names l701.exe and l702.exe.
//
// Usage: start_job WAVEFUNCTION NAME.wfn

#include <cstdio>
#include <cstdlib>

#include "examples/job_builder.h"
#include "util/bsd/mdutil.h"
#include "util/link/route.h"

int main(int argc, char** argv) {
    using namespace morva;
    constexpr RouteStep probe{.set = 1, .link = 701};
    constexpr RouteStep writer{.set = 2, .link = 702};
    constexpr RouteStep end{.set = 3, .link = end_of_job};

    if (argc != 3) {
        std::fprintf(stderr, "Usage: %s WAVEFUNCTION NAME.wfn\n", argv[0]);
        return EXIT_FAILURE;
    }
    const std::optional<Wavefunction> wavefunction = read_wavefunction(argv[1]);
    if (!wavefunction) {
        std::fprintf(stderr, "Cannot read a wavefunction from %s.\n", argv[1]);
        return EXIT_FAILURE;
    }

    Job job;
    job.wavefunction = *wavefunction;
    job.route = {probe.entry(), writer.entry(), end.entry()};
    job.input = {argv[2]};
    write_job(job);

    std::string program;
    getexen(probe.link, program, std::nullopt);
    exec_words(command_line(job, program), nullptr);
    std::perror(program.c_str());
    return EXIT_FAILURE;
}
