#include "util/link/hand_over.h"

#include <omp.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "util/base/text.h"
#include "util/base/word_sizes.h"
#include "util/bsd/abort.h"
#include "util/bsd/memory.h"
#include "util/bsd/scratch.h"
#include "util/link/clocks.h"
#include "util/link/debug_bits.h"
#include "util/link/executables.h"
#include "util/link/file_names.h"
#include "util/link/job_control.h"
#include "util/link/job_options.h"
#include "util/link/job_streams.h"
#include "util/link/job_units.h"
#include "util/link/threads.h"
#include "util/rwf/front_ends.h"
#include "util/rwf/table_report.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

enum class Job { goes_on, ends_normally, ends_in_error };

struct Megabytes {
    Word rwf, chk, scr, intg, d2e;
};

bool apply_stop_request(Word ending_link) {
    if (magnitude(kjob.kill) != 1) return false;
    write_fmt(io.IOut, "('0',18('*'),/,' *Kjob Termination*',/,' *  in Link ',I6,'*',/,1X,18('*'))",
              ending_link);
    return true;
}

void report_and_reset_job_clock() {
    prttim(io.IOut, kjob.jobtim);
    kjob.jobtim = cputim();
}

Job kind_of_end(Word error_code) {
    const bool marked_as_error = job_item(item::error_end) != 0;
    chklk1(io.In);
    return error_code != 0 || marked_as_error ? Job::ends_in_error : Job::ends_normally;
}

void store_next_link() {
    constexpr Word link_and_flag = 2;
    FileIO(fio::write, from_start(file::route), link_and_flag, &tmprte);
}

void update_job_control(Word next) {
    if (next == kjob.killnk) {
        kjob.refcnt = capped_sum(kjob.refcnt, 1);
        if (kjob.refcnt == kjob.kilcnt) kjob.kill = stop_request::by_count;
    }
    kjob.numprc = magnitude(kjob.numprc);
    if (next != end_of_job) write_block(file::job_control, kjob);
}

void print_statistics(std::string_view label, Word unit) {
    Word NUsed = 0, NFree = 0, WUsed = 0, WInt = 0, WEnd = 0, HiFile = 0;
    if (fistat(unit, NUsed, NFree, WUsed, WInt, WEnd, HiFile) != unit_state::open) return;
    write_fmt(io.IOut,
              "(1X,A,': NUsed=',I12,' NFree=',I12,' WUsed= ',I12,/,"
              "'      WInt= ',I12,' WEnd= ',I12,' HiFile=',I12)",
              label, NUsed, NFree, WUsed, WInt, WEnd, HiFile);
}

Megabytes close_units(Job job) {
    const auto close = [job](void (*close_unit)(Word, Word), Word unit, Word save) {
        const bool discard = (job != Job::goes_on && save == save_flag::discard) ||
                             (job == Job::ends_normally && save == save_flag::keep_on_error);
        const UnitStatus status = unit_status(unit);
        if (status.is_open) close_unit(unit, discard ? dispose::remove : dispose::keep);
        return mbytes(status.size);
    };
    // The units are closed in the order of these initialisers.
    return {
        .rwf = close(fclose, job_unit::rwf, savunx.rwf),
        .chk = close(fclose, job_unit::chk, savunx.chk),
        .scr = close(fclose, job_unit::scr, savunx.scr),
        .intg = close(NtrClo, munit.IUnit(unit_of::integrals), savunx.intg),
        .d2e = close(NtrClo, munit.IUnit(unit_of::d2e), savunx.d2e),
    };
}

void print_lengths(const Megabytes& size) {
    write_fmt(io.IOut,
              "(' File lengths (MBytes):  RWF=',I7,' Int=',I7,' D2E=',I7,' Chk=',I7,' Scr=',I7)",
              size.rwf, size.intg, size.d2e, size.chk, size.scr);
}

[[noreturn]] void exit_cleanly() {
    gfree();
    chainc(io.In, io.IOut);
    unlink(path_of(text_of(inpname)).c_str());
    std::exit(EXIT_SUCCESS);
}

}  // namespace

void chain(Word next, Word error_code) {
    MDLock(lock::hand_over);
    const Word ending_link = std::exchange(tmprte.link, next);
    tmprte.flag = 0;
    if (on_master_thread()) omp_set_num_threads(1);

    const bool job_ends = apply_stop_request(ending_link) || next == end_of_job;
    const bool step_ends = job_ends || next == first_link;
    if (step_ends) report_and_reset_job_clock();
    const Job job = job_ends ? kind_of_end(error_code) : Job::goes_on;
    if (job == Job::goes_on) store_next_link();

    const bool statistics = LBit1(debug::file_statistics);
    const bool dump = LBit1(debug::table_dump);
    update_job_control(next);
    if (dump) fdump();
    if (statistics) {
        print_statistics("RWF", job_unit::rwf);
        print_statistics("CHK", munit.IUnit(unit_of::checkpoint));
    }

    const Megabytes sizes = close_units(job);
    if (step_ends || statistics) print_lengths(sizes);
    if (job == Job::ends_in_error) mrvabt(error_code);
    if (step_ends)
        write_fmt(io.IOut, "(' Normal termination of Morvatex 09 at ',A,'.')", current_date());
    if (job == Job::goes_on && maxmem.MemArg >= 0) mrvexec(next);
    exit_cleanly();
}

}  // namespace morva
