/*
 * Checks that NProc keeps three things in step: the OpenMP team size, the processor count in
 * `kjob` and the environment variables that child programs inherit. It also checks the lock
 * numbers and that an error raised while a lock is held still ends the job. The mode table is a
 * sequence, so its rows cannot be reordered.
 */
#include "util/link/threads.h"

#include <omp.h>

#include "tests/support/expectations.h"
#include "util/link/debug_bits.h"
#include "util/link/error.h"
#include "util/link/job_control.h"
#include "util/link/step_options.h"

namespace morva {
namespace {

TEST(Threads, ModesOfNProcInTurn) {
    kjob.numprc = 4;
    const struct {
        Word mode, answer, team, stored;
    } steps[] = {
        {nproc::current, 4, 4, 4},   {nproc::at_most(2), 2, 2, 4}, {nproc::current, 2, 2, 4},
        {nproc::all, 4, 4, 4},       {nproc::suspend, 4, 1, -4},   {nproc::all, 4, 1, -4},
        {nproc::set_to(3), 3, 3, 3},
    };
    for (const auto& [mode, answer, team, stored] : steps) {
        EXPECT_EQ(NProc(mode), answer);
        EXPECT_EQ(omp_get_max_threads(), team);
        EXPECT_EQ(kjob.numprc, stored);
        for (const char* name : {"MORVA_NPROC", "OMP_NUM_THREADS", "NCPUS"}) {
            EXPECT_EQ(std::getenv(name), std::to_string(team));
        }
    }
    EXPECT_STREQ(std::getenv("MPC_GANG"), "OFF");

#pragma omp parallel
    // Runs on each thread of the team: inside a parallel region the answer is 1 and the request to
    // change the count is ignored.
    EXPECT_EQ(NProc(nproc::set_to(5)), 1);
    EXPECT_EQ(kjob.numprc, 3);
    iop.IOp(option::debug_bits) = 1 << debug::one_processor;
    EXPECT_EQ(NProc(nproc::set_to(5)), 1);
}

TEST(Threads, NoProcessorCountMeansOneThread) {
    EXPECT_EQ(NProc(nproc::all), 1);
    EXPECT_EQ(omp_get_max_threads(), 1);
    EXPECT_EQ(kjob.numprc, 0);
}

TEST(Threads, Failures) {
    kjob.numprc = 2;
    NProc(nproc::all);
    expect_failures({
        {[] { MDLock(21); }, "NumLck out of range in MDLock."},
        {[] { mdunlck(0); }, "NumLck out of range in MDLock."},
        {[] {
             // Changes the team without telling NProc, which still believes in 2 and must notice
             // the difference.
             omp_set_num_threads(3);
             NProc(nproc::current);
         },
         " Inconsistency in NProc:  NTCur=   2 but real number of threads=   3\n"
         " N=   1 NumPrc=    2 MaxCur=   2 NP=   2.\n"},
        {[] { NProc(max_word); }, " Inconsistency in NProc:  NTCur=****"},
    });
}

TEST(Threads, AnErrorUnderALockDoesNotWaitForThatLock) {
    open_new_unit(1);
    setinm(inside_link);
    for (const Word number : {lock::file_io, lock::open_close, lock::hand_over}) {
        // Ending a job must not wait for a lock that the failing thread itself holds, or the test
        // would hang here.
        expect_failures({{[number] {
                              MDLock(number);
                              mrverr("Under a lock.");
                          },
                          " Under a lock.\n Error termination via Lnk1e in "}});
    }
}

}  // namespace
}  // namespace morva
