// A link that does what its options say, for the tests of routes and hand-overs. It prints the
// state that it finds, and leaves behind a file of each short-lived kind.

#include "tests/support/scripted_link.h"

#include <omp.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/bsd/scratch.h"
#include "util/bsd/signals.h"
#include "util/link/arguments.h"
#include "util/link/error.h"
#include "util/link/executables.h"
#include "util/link/job_streams.h"
#include "util/link/link_end.h"
#include "util/link/link_start.h"
#include "util/rwf/front_ends.h"

const char* const morva::placement_tool = PLACEMENT_STAND_IN;

int main(int argc, char** argv) {
    using namespace morva;
    set_command_line(argc, argv);
    // Read before the start-up calls below, so that the later print shows what the process was
    // given.
    const char* const inherited_threads = std::getenv("MORVA_NPROC");
    const std::span<double> scratch = allocate_link_scratch();
    Word MDV = std::ssize(scratch);
    drum(scratch, MDV);

    // The increment acts on the option word itself: a tag of 5 is printed as 5 and left as 6.
    std::printf("> link %ld tag %ld files", tmprte.link, iop.IOp(script::tag)++);
    // Presence is tested before conddf is called for the same number, so the line tells what was
    // there on arrival.
    for (const Word file : {1500, 2500}) {
        if (is_present(file)) std::printf(" %ld", file);
        conddf(file, 1);
    }
    std::printf("\nMDV %ld, %d threads, inherited %s\n", MDV, omp_get_max_threads(),
                inherited_threads != nullptr ? inherited_threads : "none");

    std::string line;
    // The count is tested first, so a count of 0 takes nothing from the input; the end of input
    // stops the loop early.
    for (Word i = 0; i < iop.IOp(script::lines_to_read) && read_line(io.In, line) == ReadResult::ok;
         ++i) {
        std::printf("> read %s\n", line.c_str());
    }
    if (const auto signal = static_cast<int>(iop.IOp(script::signal))) {
        gtrap(trap::all);
        std::raise(signal);
        // Reached only if the trap lets the first raise return.
        std::raise(signal);
    }
    if (iop.IOp(script::error_code) != 0) Lnk1E(iop.IOp(script::error_code));
    // The jump is taken only if neither a signal nor the error call ended the process before.
    ChainX(iop.IOp(script::jump));
}
