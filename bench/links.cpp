/*
 * Measures whole link programs, run as child processes under the stopwatch. A Cost lays the job
 * out afresh for every run and keeps the lowest time, the highest memory and the last log. Small
 * jobs are set against a program that does nothing, which leaves the cost of starting and ending a
 * link. Large jobs are set against snprintf, a plain write of the same text, and the memory that
 * the link's own layout accounts for.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>

#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "tests/support/files.h"
#include "tests/support/jobs.h"
#include "tests/support/wavefunctions.h"
#include "wfnwriter/options.h"

namespace morva {
namespace {

/// The best time and the worst memory of several runs.
struct Cost {
    double seconds = std::numeric_limits<double>::infinity();
    double mebibytes = 0;
    std::string log;

    void add_run(std::vector<std::string> words) {
        words.insert(words.begin(), STOPWATCH);
        const Outcome outcome = run_program(words);
        double run_seconds = 0;
        double kibibytes = 0;
        // The stopwatch exits with 1 when the program fails, and otherwise prints seconds and then
        // KiB. Words that the program itself put on standard error would come first, fail the
        // conversion and end the benchmark.
        if (outcome.exit_status != 0 ||
            !(std::istringstream(outcome.err) >> run_seconds >> kibibytes)) {
            std::cerr << outcome;
            std::abort();
        }
        seconds = std::min(seconds, run_seconds);
        mebibytes = std::max(mebibytes, kibibytes / 1024);
        // Only the last run's log is kept, although the two figures may stem from other runs.
        log = outcome.out;
    }

    /// The link opens, and in the end deletes, all of the job's files but the read-write file.
    void add_job(const Job& job, const std::string& program) {
        std::remove("out_0000.wfn");
        write_job(job);
        add_run(command_line(job, program));
    }
};

void compare_with_empty_program(const std::string& name, Word link, const std::string& program) {
    Job job = job_of({link}, real_wavefunction("water-6-31gs"));
    job.memory = 0;
    Cost empty, cost;
    for (int round = 0; round < 50; ++round) {
        empty.add_run({EMPTY_PROGRAM});
        cost.add_job(job, program);
    }
    report(name, cost.seconds / empty.seconds, "times an empty program", "at most 3");
    report("", cost.mebibytes, "MiB resident", "at most 24");
}

/// The words that the link uses of its scratch block: its own, which it prints, and the
/// expansion's.
double layout_mebibytes(const std::string& log, Word primitives, Word orbitals) {
    Word available = 0, own = 0;
    // The two numbers stand after the end of the line that holds the label. A log without the
    // label makes substr throw.
    std::istringstream(log.substr(log.find('\n', log.find("MDV,iend")))) >> available >> own;
    // For 1734 primitives and 1020 orbitals the expansion takes 1734 * 1023 = 1,773,882 words,
    // about 13.5 MiB.
    return static_cast<double>(own + primitives * (orbitals + 3)) * bytes_per_word / (1024 * 1024);
}

}  // namespace

void bench_small_jobs() {
    compare_with_empty_program("linkprobe on water", probe, LINKPROBE);
    compare_with_empty_program("wfnwriter on water", writer, WFNWRITER);
}

void bench_large_job() {
    // Each atom has 30 pure functions on 51 primitives.
    const std::vector<ShellKind> shells{{0, 2, 8}, {0, 2, 4}, {0, 2, 1}, {0, 2, 1}, {1, 1, 3},
                                        {1, 1, 1}, {1, 1, 1}, {2, 2, 1}, {2, 2, 1}, {3, 2, 1}};
    double first_seconds_per_value = 0;
    for (const Word atoms : {34, 68}) {
        Job job = job_of({writer}, made_up_wavefunction({.shells = shells, .atoms = atoms}));
        job.step_options[1].IOp(wfn_option::virtuals) = wfn_option::all_virtuals;
        job.memory = 0;
        const Word orbitals = job.wavefunction.NBsUse;
        // The 51 are 8+4+1+1 for s, 3*(3+1+1) for p, 6*(1+1) for d and 10 for f, since d and f
        // primitives are counted as Cartesian ones.
        const Word primitives = 51 * atoms;
        // One value for each orbital and primitive, so that snprintf converts as many numbers as
        // the orbitals have coefficients over primitives.
        const std::vector<double> values = sample_reals(orbitals * primitives);
        Cost cost;
        for (int round = 0; round < 5; ++round) cost.add_job(job, WFNWRITER);
        const std::string text = read_file("out_0000.wfn");
        const auto seconds =
            best_seconds(5, {[&] { snprintf_loop(values); }, [&] { write_file("plain", text); },
                             [] { std::remove("plain"); }});

        report("wfnwriter on " + std::to_string(orbitals) + " functions", seconds[0] / cost.seconds,
               "times as fast as snprintf", "at least 3");
        report("", cost.seconds / seconds[1], "times a plain write of its file", "no target");
        report("", cost.mebibytes - layout_mebibytes(cost.log, primitives, orbitals),
               "MiB resident beyond its layout", "at most 24");
        // Twice the atoms give twice the orbitals and twice the primitives, hence four times the
        // values. Dividing by their number makes the two jobs comparable.
        const double seconds_per_value = cost.seconds / static_cast<double>(values.size());
        // Zero marks the first, smaller job, which has nothing to be compared with yet.
        if (first_seconds_per_value == 0) {
            first_seconds_per_value = seconds_per_value;
        } else {
            report("", seconds_per_value / first_seconds_per_value,
                   "times the smaller job's time per value", "about 1");
        }
    }
}

}  // namespace morva
