// wfnwriter: the link that writes a job's orbitals as an AIMPAC .wfn file.

#include <span>

#include "util/bsd/scratch.h"
#include "util/link/arguments.h"
#include "wfnwriter/link_body.h"

namespace morva {
namespace {

[[noreturn]] void ltwd() {
    const std::span<double> scratch = allocate_link_scratch();
    exlink(scratch, std::ssize(scratch));
}

}  // namespace
}  // namespace morva

int main(int argc, char** argv) {
    morva::set_command_line(argc, argv);
    morva::ltwd();
}
