// Whole jobs, run as real processes in the working directory.
#pragma once

#include "examples/job_builder.h"
#include "tests/support/process.h"
#include "util/link/route.h"

namespace morva {

// The numbers under which `install_links` offers the programs. The scripted link also answers to 1,
// 102 and 201.
constexpr Word scripted = 101;
constexpr Word probe = 701;
constexpr Word writer = 702;

constexpr Word step(Word set, Word link) { return RouteStep{set, link}.entry(); }

/// Makes the folder "links" and points MORVA_EXEDIR to it.
void install_links();

/// A job that runs `links` as sets 1, 2, ... and ends. It keeps its read-write file, and its input
/// is the line "out.wfn".
Job job_of(const std::vector<Word>& links, const Wavefunction& wavefunction = {});

/// Starts the first link on the files that are there.
Outcome start_job(const Job& job);

/// Writes the job's files, after deleting out_0000.wfn and those of an earlier job, and starts it.
Outcome run_job(const Job& job);

}  // namespace morva
