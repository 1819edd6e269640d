// The block that decides when a job is stopped and how many threads it has.
#pragma once

#include "util/base/word.h"

namespace morva {

namespace stop_request {
constexpr Word by_count = 1;
constexpr Word by_signal = -1;
}  // namespace stop_request

/// Job-step control, stored word for word on file 992.
struct KJob {
    Word killnk;    ///< link whose starts are counted
    Word kilcnt;    ///< the job stops after this many of them
    Word refcnt;    ///< starts counted so far
    Word kill;      ///< a stop_request: the job ends after the running link; otherwise 0
    Word numprc;    ///< processor count; negative while suspended
    Word infork;    ///< 0 in every link
    Word numlpr;    ///< carried for other links
    Word linmem;    ///< what GetSCM answers to scm::per_worker, if positive
    double jobtim;  ///< CPU seconds when the job clock was last reset
};
static_assert(sizeof(KJob) == 9 * sizeof(Word));
inline KJob kjob;

}  // namespace morva
