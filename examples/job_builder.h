// Lays out a job as its earlier links would have left it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "examples/wavefunction.h"
#include "util/link/executables.h"
#include "util/link/file_names.h"
#include "util/link/job_control.h"
#include "util/link/step_options.h"

namespace morva {

struct Job {
    Wavefunction wavefunction;
    std::vector<Word> route;                    ///< the job stands at its first entry
    std::map<Word, StepOptions> step_options;   ///< by set; all zeros for the others
    std::map<Word, Word> items;                 ///< option items, over those of the wavefunction
    std::map<Word, std::vector<double>> files;  ///< further numbered files; an empty one is removed
    std::vector<std::string> input;
    Word consumed_lines = 0;
    KJob control{};
    Substitutions substitutions{};
    Word memory = 1'000'000;
    SaveFlags save{};
};

/// Creates job.rwf and job.inp in the working directory, through the library's global blocks.
void write_job(const Job& job);

/// The command line that starts `program` as a link of that job.
std::vector<std::string> command_line(const Job& job, const std::string& program);

}  // namespace morva
