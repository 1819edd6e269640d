#include "util/link/threads.h"

#include <omp.h>

#include <algorithm>
#include <bitset>

#include "util/base/numbers.h"
#include "util/base/text.h"
#include "util/bsd/abort.h"
#include "util/bsd/environment.h"
#include "util/bsd/mdutil.h"
#include "util/link/debug_bits.h"
#include "util/link/error.h"
#include "util/link/job_control.h"
#include "util/link/job_streams.h"

namespace morva {
namespace {

Numbered<omp_lock_t, lock::last> glocks;
bool locks_created = false;
thread_local std::bitset<lock::last + 1> locks_held;

constexpr Word not_yet_set = -1;
Word MaxCur = not_yet_set;  ///< the answer to nproc::current
Word NTCur = 0;             ///< the team size last set

/// The most processors that Linux runs. The thread runtime crashes on absurd sizes; left unset,
/// they get NProc's message instead.
constexpr Word largest_team = 8192;

void check_lock_number(Word number, Word lowest) {
    if (!within(number, lowest, lock::last)) mrverr("NumLck out of range in MDLock.");
}

Word job_processors() { return std::max<Word>(magnitude(kjob.numprc), 1); }

void change_job_processors(Word count) { kjob.numprc = LBit1(debug::one_processor) ? 1 : count; }

Word planned_threads(Word mode) {
    switch (mode) {
        case nproc::current:
            if (MaxCur == not_yet_set) MaxCur = job_processors();
            return MaxCur;
        case nproc::suspend:
            change_job_processors(-magnitude(kjob.numprc));
            return job_processors();
        default:
            if (mode >= nproc::set_to(1)) change_job_processors(mode - nproc::set_to(0));
            MaxCur = mode < 0 ? std::min(job_processors(), magnitude(mode)) : job_processors();
            return MaxCur;
    }
}

Word real_team_size() {
    Word size = 0;
#pragma omp parallel
    if (omp_get_thread_num() == std::min(1, omp_get_num_threads() - 1))
        size = omp_get_num_threads();
    return size;
}

void check_team(Word mode) {
    const Word real_size = real_team_size();
    if (real_size == NTCur) return;

    linint(false);
    write_fmt(io.IOut,
              "(' Inconsistency in NProc:  NTCur=',I4,' but real number of threads=',I4,/,"
              "' N=',I4,' NumPrc=',I5,' MaxCur=',I4,' NP=',I4,'.')",
              NTCur, real_size, mode, kjob.numprc, MaxCur, NTCur);
    linint(true);
    mrvabt();
}

}  // namespace

void MDLock(Word number) {
    check_lock_number(number, lock::create_only);
    if (!locks_created) {
        for (omp_lock_t& each : glocks.all) omp_init_lock(&each);
        locks_created = true;
    }
    if (number == lock::create_only) return;
    omp_set_lock(&glocks(number));
    locks_held[number] = true;
}

void mdunlck(Word number) {
    check_lock_number(number, 1);
    omp_unset_lock(&glocks(number));
    locks_held[number] = false;
}

bool holds_lock(Word number) { return locks_held[number]; }

Word NProc(Word mode) {
    if (omp_in_parallel() != 0) return 1;

    const Word planned = planned_threads(mode);
    const Word team = kjob.numprc < 0 ? 1 : planned;
    if (team != NTCur) gsetmp(true, team);
    NTCur = team;
    check_team(mode);
    return planned;
}

void gsetmp(bool initialise, Word threads) {
    if (initialise) {
        fixenv("MPC_GANG", "OFF");
        omp_set_dynamic(0);
        omp_set_max_active_levels(1);
    }
    if (within(threads, 1, largest_team)) omp_set_num_threads(static_cast<int>(threads));

    std::string count = blanks(12);
    IntStr(threads, count);
    for (const char* name : {"MORVA_NPROC", "OMP_NUM_THREADS", "NCPUS"})
        fixenv(name, trimmed(count));
}

Word mdpart(Word outside) { return omp_in_parallel() != 0 ? omp_get_thread_num() : outside; }

}  // namespace morva
