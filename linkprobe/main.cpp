// linkprobe: the smallest complete link. It shows a few values of the job and passes control on.

#include <array>
#include <span>

#include "util/bsd/scratch.h"
#include "util/io/streams.h"
#include "util/link/arguments.h"
#include "util/link/job_state.h"
#include "util/link/link_end.h"
#include "util/link/link_start.h"
#include "util/link/molecule.h"
#include "util/rwf/file_io.h"

namespace morva {
namespace {

[[noreturn]] void ltwd(std::span<double> scratch, Word MDV) {
    constexpr Word shown_constant = 5;

    drum(scratch, MDV);
    std::array<double, gen_words> Gen{};
    FileIO(fio::read, from_start(file::results), gen_words, Gen.data());
    write_free(stream::output, "Yoooo", mol.NBasis, phycon.PhyCon(shown_constant));
    write_free(stream::output, Gen[gen_virial_ratio], Gen[gen_total_energy]);
    ChainX(jump::next);
}

[[noreturn]] void mytest() {
    const std::span<double> scratch = allocate_link_scratch();
    ltwd(scratch, std::ssize(scratch));
}

}  // namespace
}  // namespace morva

int main(int argc, char** argv) {
    morva::set_command_line(argc, argv);
    morva::mytest();
}
