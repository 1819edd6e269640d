// Both links on read-write files in which one word is wrong. Under the sanitizers this also finds
// every use of such a word as an index or in arithmetic that overflows.

#include <random>
#include <regex>

#include "tests/support/expectations.h"
#include "tests/support/files.h"
#include "tests/support/jobs.h"
#include "tests/support/raw_unit.h"
#include "tests/support/wavefunctions.h"
#include "tests/support/wfn_reader.h"
#include "wfnwriter/options.h"

namespace morva {
namespace {

using Addresses = std::vector<Word>;

/// A job with every kind of shell that the file can hold.
Job sound_job(Word cartesian) {
    Job job = job_of({probe, writer},
                     made_up_wavefunction({.shells = {{0, 2, 2}, {1, 2, 2}, {2, 2, 1}, {3, 1, 1}},
                                           .atoms = 1,
                                           .cartesian_d = cartesian,
                                           .cartesian_f = cartesian,
                                           .NBE = 1,
                                           .spin_sets = 2}));
    job.files[595] = random_reals(1000);
    job.step_options[2].IOp(wfn_option::orbital_kind) = 200;
    job.memory = 100'000;
    // A damaged entry may be a legal jump backward; this ends the loop that it makes.
    job.control.killnk = writer;
    job.control.kilcnt = 2;
    return job;
}

Addresses words_of(Word file, const Addresses& offsets) {
    Addresses addresses = offsets;
    for (Word& address : addresses) address += raw_address("job.rwf", file);
    return addresses;
}

Addresses run_of(Word first, Word count) {
    Addresses addresses(count);
    for (Word& address : addresses) address = first++;
    return addresses;
}

bool finished(const Outcome& outcome) {
    return outcome.exit_status == 0 && outcome.out.find(" Normal termination") != std::string::npos;
}

bool ended_with_message(const Outcome& outcome) {
    static const std::regex last_words(
        "\n (Error termination via Lnk1e|Error termination in NtrErr:|File lengths|Inconsistency in NProc)|"
        "\n(No executable for file|Bad substitution table)");
    return outcome.signal == SIGSEGV && std::regex_search(outcome.out, last_words);
}

/// Gives each chosen word several wrong values in turn, drawn from the whole list by a fixed seed.
void damage_each(const Job& job, const std::function<Addresses()>& choose, int values_per_word) {
    write_job(job);
    const RawWords sound = read_words("job.rwf");
    std::mt19937 random(11);
    for (const Word address : choose()) {
        const Word old = sound[address];
        std::vector<Word> values{0, 1, -1, old + 1, old - 1, Word{1} << 32, max_word, min_word};
        std::erase(values, old);
        std::ranges::shuffle(values, random);
        for (const Word value : std::span(values).first(values_per_word)) {
            write_words("job.rwf", sound);
            write_file("job.inp", "out.wfn\n");
            std::remove("out_0000.wfn");
            poke("job.rwf", address, value);

            const Outcome outcome = start_job(job);
            ASSERT_TRUE(finished(outcome) || ended_with_message(outcome))
                << "word " << address << " changed from " << old << " to " << value << ": "
                << outcome;
            if (finished(outcome) && outcome.out.find("Writing a WFN") != std::string::npos)
                read_wfn();
        }
    }
}

TEST(DamagedFiles, Table) {
    damage_each(
        sound_job(0), [] { return run_of(0, 4 + 4 * read_words("job.rwf")[0]); }, 4);
}

TEST(DamagedFiles, RecordHeaders) {
    damage_each(
        sound_job(0), [] { return words_of(997, run_of(0, 17)); }, 6);
    damage_each(
        sound_job(1), [] { return words_of(670, run_of(0, 6)); }, 6);
}

// The per-shell arrays of the sound job start after the header, 6 primitives and 2 d and f
// primitives.
constexpr Word shells = 4;
constexpr Word first_shell_array = 32 + 3 * 6 + 2 * 2;

Addresses shell_indices() {
    Addresses offsets = run_of(first_shell_array + 4 * shells, 6 * shells);  // JAn to AOS
    for (const Word offset : run_of(first_shell_array, shells)) offsets.push_back(offset);
    return words_of(670, offsets);
}

TEST(DamagedFiles, PureShells) { damage_each(sound_job(0), shell_indices, 6); }

TEST(DamagedFiles, CartesianShells) { damage_each(sound_job(1), shell_indices, 6); }

TEST(DamagedFiles, RouteAndJobControl) {
    const Job job = sound_job(0);
    damage_each(
        job,
        [] {
            return words_of(999, {0, 2, 4, 5, 6});
        },
        6);
    damage_each(
        job, [] { return words_of(992, run_of(0, 9)); }, 4);
    damage_each(
        job, [] { return words_of(991, {0}); }, 6);
    damage_each(
        job,
        [] {
            return words_of(993, {0, 1, 5});
        },
        6);
    damage_each(
        job,
        [] {
            return words_of(995, {8, 9, 11, 15, 17});
        },
        6);
}

TEST(DamagedFiles, OptionWords) {
    const Job job = sound_job(0);
    damage_each(
        job,
        [] {
            return words_of(998, {0, 1, 15, 20, 26, 49, 57, 63, 64});
        },
        6);
    Addresses writer_options{0, 1, 2, 5, 8, 15, 17, 32, 33};
    for (Word& offset : writer_options) offset += options_offset(2);
    damage_each(
        job, [&] { return words_of(999, writer_options); }, 6);
}

}  // namespace
}  // namespace morva
