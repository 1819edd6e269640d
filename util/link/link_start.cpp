#include "util/link/link_start.h"

#include <algorithm>
#include <string>

#include "util/base/packed_text.h"
#include "util/base/text.h"
#include "util/base/word_sizes.h"
#include "util/bsd/mdutil.h"
#include "util/bsd/scratch.h"
#include "util/bsd/signals.h"
#include "util/io/layout.h"
#include "util/link/arguments.h"
#include "util/link/clocks.h"
#include "util/link/debug_bits.h"
#include "util/link/error.h"
#include "util/link/executables.h"
#include "util/link/job_control.h"
#include "util/link/job_files.h"
#include "util/link/job_options.h"
#include "util/link/job_state.h"
#include "util/link/job_streams.h"
#include "util/link/job_units.h"
#include "util/link/molecule.h"
#include "util/link/route.h"
#include "util/link/step_options.h"
#include "util/link/threads.h"
#include "util/rwf/front_ends.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

template <class Block>
bool load_if_present(Word file, Block& block) {
    const bool present = is_present(file);
    if (present) read_block(file, block);
    return present;
}

void open_job_files() {
    occupy_standard_descriptors();
    setncw(mdncpw());
    MDLock(lock::create_only);
    Word saw_alternate = 0;
    argnames(/*from_command_line=*/true, 0, "", 0, "", saw_alternate);
    fixstdin();
    lxopen(open_job::everything);
    setinm(inside_link);
}

void skip_consumed_input(bool trace) {
    rewind_stream(io.In);
    std::string line;
    for (Word record = 1; record <= info.Info(info_word::consumed_records); ++record) {
        const ReadResult result = read_line(io.In, line);
        if (result == ReadResult::ok) continue;
        if (trace) {
            write_fmt(io.IOut, "(1X,A,' on input after',I9,' lines.')",
                      result == ReadResult::end_of_file ? "End of file" : "Error", record);
        }
        return;
    }
}

void load_job_info(bool trace) {
    if (load_if_present(file::job_info, info)) {
        if (trace) print_job_info("Contents of /Info/:");
        skip_consumed_input(trace);
    } else if (trace) {
        write_fmt(io.IOut, "(' /Info/ is not present on the read-write file.')");
    }
}

void load_job_control() {
    if (load_if_present(file::substitutions, substn)) {
        read_block(file::job_control, kjob);
        if (quit_was_signalled()) kjob.kill = stop_request::by_signal;
        if (LBit1(debug::suspend_threads)) kjob.numprc = capped_product(kjob.numprc, -1);
    } else {
        write_fmt(io.IOut,
                  "(' Warning -- no substitutions information.',/,"
                  "' Perhaps someone deleted the data files for this job while it',"
                  "' was running.',/,/)");
        substn.nsubst = 0;
    }
    kjob.infork = 0;
}

void load_job_state() {
    load_if_present(file::constants, phycon);
    load_if_present(file::job_units, munit);
    if (!load_if_present(file::step_options, iop)) iop = {};
    // The job's own debug bits are not loaded yet, so only the step's can switch this on.
    const bool trace = LBit1(debug::exec_trace);
    if (trace) write_fmt(io.IOut, "(' Contents of /IOp/:',/,(1X,5I13))", iop.IOp.all);
    ffset(iop.IOp(option::trace_level));

    RWMol(molecule::read_or_initialise, own_file);
    if (!load_if_present(file::route, tmprte)) tmprte.link = first_link;
    load_job_info(trace);
    ILSW(lsw::load_or_reset, lsw::on_rwf);
    iop1 = job_item(item::debug_bits) | iop.IOp(option::debug_bits);
    load_job_control();
}

void settle_memory_size(Word& MDV) {
    if (tmprte.link == first_link) {
        maxmem.MaxMem = maxmem.MemArg = getcmn(memory_argument);
    } else if (iop.IOp(option::memory_cap) > 0) {
        MDV = std::min(MDV, iop.IOp(option::memory_cap));
    }
}

void announce_link() {
    if (getcmc(0, lnknmc) <= 0) assign_terminated(lnknmc, formatted("('Link ',I4)", tmprte.link));
    if (linend(text_of(lnknmc)) == std::ssize(lnknmc)) lnknmc.back() = '\0';
    if (job_item(item::quiet) == 0)
        write_fmt(io.IOut, "(' (Enter ',A,')')", trimmed(text_of(lnknmc)));
}

void check_units() {
    if (LBit1(debug::skip_unit_checks)) return;
    NtrAsy(job_unit::rwf, true);
    for (const Word kind : {unit_of::checkpoint, unit_of::integrals, unit_of::d2e}) {
        NtrAsy(munit.IUnit(kind), true);
    }
}

void switch_on_traces() {
    if (LBit1(debug::unit_trace)) ntrprt(stream::output, true);
    Word level = LBit1(debug::file_trace) ? 1 : 0;
    if (LBit1(debug::file_data_trace)) level += 2;
    FileIO(fio::set_trace, level);
}

/// A restart is pending for one link after it was asked for with a negative value.
void settle_restart() {
    const Word requested =
        iop.IOp(option::restart) != 0 ? iop.IOp(option::restart) : job_item(item::restart);
    const Word ILRest = requested < 0 ? magnitude(requested) : 0;
    ILSW(lsw::set, item::restart, ILRest);
    if (ILRest != 0) {
        write_fmt(io.IOut, "(' ILRest=',I12,'.')", ILRest);
    } else if (is_present(file::restart_data)) {
        FileIO(fio::remove, file::restart_data);
    }
}

void start_clocks() {
    clcks = {};
    clcks.Clcks(clock_word::link_start) = cputim();
    set_stamp();
    TStamp(stamp::print_and_set, formatted("('Top of link',I5,'.')", tmprte.link));
}

}  // namespace

void drum(std::span<double> scratch, Word& MDV) {
    open_job_files();
    load_job_state();
    settle_memory_size(MDV);
    announce_link();
    check_units();
    switch_on_traces();
    if (lindal()) mrverr("Linda link but not built with MORVA_LINDA flag.");
    GLaMch("E");  // computes the constants before a worker thread can ask for one
    settle_restart();
    NProc(nproc::all);
    PagIni(io.IOut, /*use_environment=*/true, scratch, MDV);
    start_clocks();
}

}  // namespace morva
