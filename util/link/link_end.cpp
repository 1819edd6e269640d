#include "util/link/link_end.h"

#include <string>

#include "util/bsd/scratch.h"
#include "util/link/clocks.h"
#include "util/link/debug_bits.h"
#include "util/link/executables.h"
#include "util/link/hand_over.h"
#include "util/link/job_options.h"
#include "util/link/job_state.h"
#include "util/link/job_streams.h"
#include "util/link/molecule.h"
#include "util/link/threads.h"
#include "util/rwf/front_ends.h"

namespace morva {
namespace {

constexpr Word keeps_overlay_files = 2;
constexpr Word keeps_link_files = 3;

RouteStep step_at_position() {
    return RouteStep::of_entry(route_entry(io.IOut, tmprte.Lnk, tmprte.NLink));
}

void stop_clock(bool announce) {
    double& seconds = clcks.Clcks(clock_word::in_link);
    seconds = cputim() - clcks.Clcks(clock_word::link_start);
    if (!announce) return;
    write_fmt(io.IOut, "(' Leave Link',I5,' at ',A,', MaxMem=',I11,' cpu:',F10.1)", tmprte.link,
              current_date(), maxmem.MaxMem, seconds);
}

RouteStep advance_route(const RouteStep& current, Word how) {
    if (how == jump::to_first_link) return {current.set, first_link};
    NewLnk(io.IOut, MaxLnk, tmprte.Lnk, tmprte.NLink, how);
    write_block(file::route, tmprte);
    return step_at_position();
}

void remove_short_lived_files(const RouteStep& current, const RouteStep& next, Word how) {
    const Word keep_level = decimal_digit(how, jump::relative);
    const bool leaves_overlay = how == jump::to_first_link || next.overlay() != current.overlay();
    if (keep_level < keeps_link_files) FileIO(fio::remove_link_files);
    if (keep_level < keeps_overlay_files && leaves_overlay) FileIO(fio::remove_overlay_files);
}

void load_step_options(Word set) {
    FileIO(fio::read, from_start(file::route), words_in<StepOptions>, &iop, options_offset(set));
}

/// Whatever the link has read of the input counts as consumed.
void count_consumed_input(bool trace) {
    const Word total = info.Info(info_word::input_records);
    Word& consumed = info.Info(info_word::consumed_records);
    if (consumed >= total) return;

    Word remaining = 0;
    for (std::string line; read_line(io.In, line) == ReadResult::ok;) ++remaining;
    if (trace) write_fmt(io.IOut, "(' ChainX:  NumRec=',I12,'.')", remaining);
    consumed = capped_sum(total, -remaining);
}

void store_job_state() {
    RWMol(molecule::write, own_file);
    write_block(file::job_info, info);
    write_block(file::step_options, iop);
    ILSW(lsw::store, lsw::on_rwf);
    write_block(file::substitutions, substn);
}

}  // namespace

void ChainX(Word how) {
    const bool talkative = job_item(item::quiet) == 0 || iop.IOp(option::print_level) >= 2;
    const bool trace = LBit1(debug::exec_trace);
    NProc(nproc::at_most(1));

    const RouteStep current = tmprte.NLink > 0 ? step_at_position() : RouteStep{0, first_link};
    tmprte.link = current.link;
    stop_clock(talkative || trace);

    const RouteStep next = advance_route(current, how);
    remove_short_lived_files(current, next, how);
    if (next.set != current.set) load_step_options(next.set);
    if (trace) print_job_info("ChainX:  /Info/:");
    count_consumed_input(trace);
    store_job_state();
    chain(next.link, 0);
}

}  // namespace morva
