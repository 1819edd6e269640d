/*
 * Builds jobs from link numbers and runs them as processes. A number is turned into the path
 * links/l<number>.exe, so one executable can serve several numbers through symbolic links.
 */
#include "tests/support/jobs.h"

#include <cstdlib>
#include <filesystem>

namespace morva {
namespace {

std::string program_of(Word link) { return "links/l" + std::to_string(link) + ".exe"; }

}  // namespace

void install_links() {
    // False means that the folder exists, so a second job in the same folder keeps its links
    // instead of failing on duplicates.
    if (!std::filesystem::create_directory("links")) return;
    std::filesystem::create_symlink(LINKPROBE, program_of(probe));
    std::filesystem::create_symlink(WFNWRITER, program_of(writer));
    for (const Word link : {first_link, scripted, Word{102}, Word{201}}) {
        std::filesystem::create_symlink(SCRIPTED_LINK, program_of(link));
    }
    setenv("MORVA_EXEDIR", "links", 1);
}

Job job_of(const std::vector<Word>& links, const Wavefunction& wavefunction) {
    Job job;
    job.wavefunction = wavefunction;
    // The set is the route's length plus one: links {101, 701} become sets 1 and 2, and end_of_job
    // gets 3.
    for (const Word link : links) job.route.push_back(step(std::ssize(job.route) + 1, link));
    job.route.push_back(step(std::ssize(job.route) + 1, end_of_job));
    job.input = {"out.wfn"};
    job.save.rwf = save_flag::keep;
    return job;
}

Outcome start_job(const Job& job) {
    install_links();
    return run_program(command_line(job, program_of(RouteStep::of_entry(job.route.front()).link)));
}

Outcome run_job(const Job& job) {
    for (const char* path : {"job.chk", "job.int", "job.d2e", "job.scr", "out_0000.wfn"}) {
        std::filesystem::remove(path);
    }
    write_job(job);
    return start_job(job);
}

}  // namespace morva
