// Links started by exec, from the first to the end of the job.

#include <unistd.h>

#include <filesystem>
#include <regex>

#include "tests/support/expectations.h"
#include "tests/support/files.h"
#include "tests/support/jobs.h"
#include "tests/support/raw_unit.h"
#include "tests/support/scripted_link.h"
#include "util/bsd/signals.h"
#include "util/link/arguments.h"
#include "util/link/debug_bits.h"
#include "util/link/job_options.h"
#include "util/link/link_end.h"
#include "util/link/link_start.h"

namespace morva {
namespace {

/// The lines that the scripted link and the placement stand-in mark for the tests.
std::vector<std::string> marked_lines(const Outcome& outcome) {
    std::vector<std::string> lines;
    for (const std::string& line : lines_of(outcome.out)) {
        if (line.starts_with("> ")) lines.push_back(line.substr(2));
    }
    return lines;
}

std::string without_times(const std::string& log) {
    const std::regex date(R"(\w{3} \w{3} [ \d]\d [\d:]{8} \d{4})");
    const std::regex seconds(R"(\d\.\d+(?= seconds| cpu)|(cpu: +)\d\.\d)");
    return std::regex_replace(std::regex_replace(log, date, "DATE"), seconds, "$1T");
}

std::string remaining_job_files() {
    std::string kinds;
    for (const JobFile& file : job_files) {
        if (file_exists("job." + std::string(file.kind))) kinds.append(file.kind).append(" ");
    }
    return kinds;
}

Job job_with_debug_bits(const std::vector<Word>& links, const std::vector<Word>& bits) {
    Job job = job_of(links);
    for (const Word bit : bits) job.items[item::debug_bits] |= 1 << bit;
    return job;
}

/// The files of a job at link 701, made without the library. The route goes on to 701 and 998.
std::map<Word, RawWords> foreign_files() {
    std::map<Word, RawWords> files{
        {501, RawWords(1000)}, {600, {1}},          {991, RawWords(6562)}, {992, RawWords(9)},
        {993, RawWords(200)},  {994, RawWords(30)}, {995, RawWords(20)},   {996, RawWords(200)},
        {997, RawWords(71)},   {1001, {1}},         {2001, {1}},           {999, RawWords(2904)}};
    files[501][0] = bits_of(2.0);
    files[501][31] = bits_of(-76.5);
    files[991][1] = 77;
    files[992] = {701, 5, 0, 0, 1, 9, 11, 12, 0};
    files[993][199] = 13;
    files[994][4] = bits_of(0.25);
    files[995][8] = 2;
    files[995][11] = 10;
    files[995][15] = 9;
    std::ranges::copy(RawWords{-12346, 20, 0, 0, 0, 0, 0, 0, 19}, files[997].begin());
    std::ranges::copy(RawWords{701, 5, 1, 6, 10701, 10701, 20998}, files[999].begin());
    files[999][2504 + 200 + 199] = 14;
    return files;
}

TEST(Chain, LinkprobeRunsOnFilesOfAnotherProgram) {
    for (const int format : {1, 2}) {
        std::map<Word, RawWords> files = foreign_files();
        write_words("job.rwf", unit_with_files(format, files));
        write_file("job.inp", "");
        const Outcome outcome = start_job(job_of({probe}));

        const std::string link =
            " (Enter links/l701.exe)\n"
            " Yoooo                   19                     0.25\n"
            "                      2.0                    -76.5\n"
            " Leave Link  701 at DATE, MaxMem=    1000000 cpu:       T\n";
        EXPECT_THAT(outcome, EndsCleanly());
        EXPECT_EQ(
            without_times(outcome.out),
            link + link +
                " Job cpu time:  0 days  0 hours  0 minutes  T seconds.\n"
                " File lengths (MBytes):  RWF=      1 Int=      0 D2E=      0 Chk=      1 Scr=      1\n"
                " Normal termination of Morvatex 09 at DATE.\n");

        files[600] = files[1001] = files[2001] = {};
        files[992][2] = 1;  // link 701 was started once
        files[992][5] = 0;
        files[996][199] = 14;
        files[998].resize(200);
        files[998][21] = -1;
        files[998][57] = 40;
        files[999][1] = 0;
        files[999][2] = 3;
        for (const auto& [number, words] : files)
            EXPECT_EQ(raw_file("job.rwf", number), words) << number;
        EXPECT_EQ(read_words("job.rwf")[0] > 10000, format == 1);
    }
}

TEST(Chain, OptionsAndFilesLiveAsLongAsTheirSetAndOverlay) {
    Job job = job_of({});
    job.route = {step(1, 101), step(1, 102),       1, step(2, 101), step(3, 102),
                 step(4, 201), step(5, end_of_job)};
    for (Word set = 1; set <= 4; ++set) job.step_options[set].IOp(script::tag) = 10 * set;
    EXPECT_THAT(marked_lines(run_job(job)),
                ElementsAre("link 101 tag 10 files", "link 102 tag 11 files 1500",
                            "link 102 tag 30 files 1500", "link 201 tag 40 files"));

    job = job_of({101, 201, 101, 102});
    job.step_options[1].IOp(script::jump) = 30001;
    job.step_options[2].IOp(script::jump) = 20002;
    EXPECT_THAT(marked_lines(run_job(job)),
                ElementsAre("link 101 tag 0 files", "link 201 tag 0 files 1500 2500",
                            "link 102 tag 0 files 1500"));
}

TEST(Chain, ALoopEndsWhenTheCountedLinkHasRunOftenEnough) {
    Job job = job_of({});
    job.route = {step(1, 101), step(2, 201), -1};
    job.control.killnk = 201;
    job.control.kilcnt = 2;
    const Outcome outcome = run_job(job);
    EXPECT_THAT(outcome, EndsCleanly());
    EXPECT_EQ(marked_lines(outcome).size(), 4);
    EXPECT_THAT(outcome.out,
                HasSubstr("\n0******************\n *Kjob Termination*\n *  in Link    201*\n"
                          " ******************\n Job cpu time:"));
}

TEST(Chain, ReturningToLinkOneBeginsANewStep) {
    Job job = job_of({scripted});
    job.step_options[1].IOp(script::jump) = jump::to_first_link;
    job.control.killnk = job.control.kilcnt = 1;
    const Outcome outcome = run_job(job);
    EXPECT_THAT(marked_lines(outcome), ElementsAre("link 101 tag 0 files", "link 1 tag 1 files"));
    EXPECT_THAT(without_times(outcome.out),
                HasSubstr(" Normal termination of Morvatex 09 at DATE.\n (Enter links/l1.exe)\n"));
    EXPECT_EQ(raw_file("job.rwf", 999)[2], 1);
}

TEST(Chain, SaveFlagsApplyWhenTheJobEnds) {
    Job job = job_of({scripted, scripted});
    job.save = {.chk = 0, .intg = 2, .rwf = 2, .d2e = 7, .scr = 1, .inp = 1, .out = 0, .nex = 0};
    EXPECT_THAT(run_job(job), EndsCleanly());
    EXPECT_EQ(remaining_job_files(), "d2e scr ");

    job.items[item::error_end] = 1;
    const Outcome marked = run_job(job);
    EXPECT_THAT(marked, EndsInError(" File lengths (MBytes):"));
    EXPECT_THAT(marked.out, Not(HasSubstr("Normal termination")));
    EXPECT_EQ(remaining_job_files(), "int rwf d2e scr inp ");

    job.memory = -5000;
    const Outcome stopped = run_job(job);
    EXPECT_THAT(stopped, EndsCleanly());
    EXPECT_THAT(marked_lines(stopped), testing::SizeIs(1));
    EXPECT_EQ(remaining_job_files(), "chk int rwf d2e scr ");
}

TEST(Chain, AnErrorEndsTheJobInOrder) {
    const std::tuple<Word, Word, std::string> cases[] = {
        {script::error_code, 1, " Error termination via Lnk1e in links/l101.exe at DATE.\n"},
        {script::error_code, 3,
         " Externally requested termination via Lnk1E in links/l101.exe atDATE.\n"},
        {script::signal, SIGTERM, " Error termination via Lnk1e in links/l101.exe at DATE.\n"},
    };
    for (const auto& [word, value, line] : cases) {
        Job job = job_of({scripted, probe});
        job.step_options[1].IOp(word) = value;
        const Outcome outcome = run_job(job);
        EXPECT_THAT(outcome, EndsInError(" File lengths"));
        EXPECT_THAT(without_times(outcome.out), HasSubstr(line + " Job cpu time:"));
        EXPECT_EQ(outcome.err, word == script::signal ? "Received signal:15\n" : "");
        EXPECT_EQ(remaining_job_files(), "rwf inp ");
        EXPECT_EQ(raw_file("job.rwf", 2500).size(), 1) << "the table was not stored";
    }
}

TEST(Chain, SigquitStopsTheJobAfterTheLink) {
    Job job = job_of({scripted, probe});
    job.step_options[1].IOp(script::signal) = SIGQUIT;
    const auto expect_stopped = [](const Outcome& outcome) {
        EXPECT_THAT(outcome, EndsCleanly());
        EXPECT_EQ(outcome.err, "Received signal:  3 setting quit flag\n");
        EXPECT_THAT(outcome.out, AllOf(HasSubstr(outcome.err), HasSubstr(" *  in Link    101*\n"),
                                       Not(HasSubstr("Yoooo"))));
        EXPECT_EQ(raw_file("job.rwf", 992)[3], -1);
    };
    expect_stopped(run_job(job));

    write_job(job);
    expect_stopped(run_child([&] {
        const std::vector<std::string> texts = command_line(job, "early");
        std::vector<const char*> words;
        for (const std::string& text : texts) words.push_back(text.c_str());
        set_command_line(18, words.data());
        gtrap(trap::quit_only);
        std::raise(SIGQUIT);
        Word MDV = 0;
        drum({}, MDV);
        ChainX(jump::next);
    }));
}

TEST(Chain, EachLinkReadsOnWhereTheLastStopped) {
    Job job = job_of({scripted, probe, scripted});
    job.input = {"one", "two", "three", "four", "five"};
    job.consumed_lines = 1;
    job.step_options[1].IOp(script::lines_to_read) = 2;
    job.step_options[3].IOp(script::lines_to_read) = 1;
    EXPECT_THAT(
        marked_lines(run_job(job)),
        ElementsAre(StartsWith("link"), "read two", "read three", StartsWith("link"), "read four"));
    EXPECT_EQ(raw_file("job.rwf", 993)[1], 4);
}

TEST(Chain, ClosedStandardDescriptorsChangeNothingInTheJobsFiles) {
    Job job = job_of({probe, scripted, probe});
    job.step_options[2].IOp(script::signal) = SIGQUIT;  // is announced on both output streams
    install_links();
    const auto files_after_run = [&](int closed_bits) {
        write_job(job);
        std::filesystem::remove("kept.inp");
        std::filesystem::create_hard_link("job.inp", "kept.inp");
        const Outcome outcome = run_child([&] {
            for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
                if (LBit(closed_bits, descriptor)) close(descriptor);
            }
            exec_program(command_line(job, LINKPROBE));
        });
        EXPECT_THAT(outcome, EndsCleanly()) << closed_bits;

        // Of the job-control block, which holds a CPU time, only the stop request is compared.
        std::vector<RawWords> files{read_words("kept.inp"), {raw_file("job.rwf", 992).at(3)}};
        for (const Word file : {501, 670, 991, 993, 995, 996, 997, 998, 999})
            files.push_back(raw_file("job.rwf", file));
        return files;
    };

    const std::vector<RawWords> expected = files_after_run(0);
    for (int closed_bits = 1; closed_bits < 8; ++closed_bits)
        EXPECT_TRUE(files_after_run(closed_bits) == expected) << closed_bits;
}

TEST(Chain, MemoryAndThreadsAreSetForEachLink) {
    Job job = job_of({scripted, scripted, scripted});
    job.control.numprc = 3;
    job.step_options[2].IOp(option::memory_cap) = 500;
    job.step_options[2].IOp(option::debug_bits) = 1 << debug::suspend_threads;
    EXPECT_THAT(
        run_job(job).out,
        ContainsRegex("MDV 1000000, 3 threads, inherited none\n.*MDV 500, 1 threads, inherited 1\n"
                      ".*MDV 1000000, 3 threads, inherited 1\n"));
}

TEST(Chain, RestartDataSurvivesOneLink) {
    Job job = job_of({probe});
    job.files[600] = {1.0};
    job.step_options[1].IOp(option::restart) = -5;
    EXPECT_THAT(run_job(job).out, HasSubstr("\n ILRest=           5.\n"));
    EXPECT_EQ(raw_file("job.rwf", 600).size(), 1);
    EXPECT_EQ(raw_file("job.rwf", 998)[49], 5);
}

TEST(Chain, ThePlacementToolStartsTheNextLink) {
    const std::pair<const char*, const char*> cases[] = {{"1", "placed with [-x2]"},
                                                         {"-c 0-3", "placed with [-x2] [-c 0-3]"}};
    for (const auto& [setting, line] : cases) {
        setenv("MORVA_DPLACE", setting, 1);
        const Outcome outcome = run_job(job_of({101, 102}));
        EXPECT_THAT(outcome, EndsCleanly());
        EXPECT_THAT(marked_lines(outcome),
                    ElementsAre(StartsWith("link 101"), line, StartsWith("link 102")));
    }
}

TEST(Chain, DebugBitsAddTheirLines) {
    const std::pair<Word, std::string> cases[] = {
        {debug::unit_trace,
         " ntrprt -- debug print on for unit=     6\n ntrace: NtrIO\n ntrace: NtrWat\n"},
        {debug::file_trace,
         "\nFileIO: IOper= 2 IFilNo(1)=  -501 Len=        1000 IPos=           0 Q="},
        {debug::file_data_trace, "\n   0.00000D+00  0.00000D+00"},
        {debug::file_statistics,
         " CHK: NUsed=           0 NFree=           1 WUsed=            0\n"
         "      WInt=            0 WEnd= "},
        {debug::table_dump, " dumping /fiocom/, unit = 3 NFiles =     1 SizExt =    524288"},
        {debug::time_stamps, "\n Top of link  701.    DATE        T cpu seconds.\n"},
        {debug::exec_trace, " ChainX:  /Info/:\n        1       0       0"},
        {debug::exec_trace,
         " ChainX:  NumRec=           1.\nTaking exe name from MORVA_EXEDIR -- links/l701.exe.\n\n"
         "executing links/l701.exe 1000000 job.chk 0 job.int 0 job.rwf 1 job.d2e 0 job.scr 0 job.inp 0"
         " job.out 0 job.nex 0\n\nnumenv is "},
    };
    for (const auto& [bit, text] : cases) {
        EXPECT_THAT(without_times(run_job(job_with_debug_bits({probe, probe}, {bit})).out),
                    HasSubstr(text));
    }

    Job job = job_of({probe});
    job.consumed_lines = 3;
    job.step_options[1].IOp(option::debug_bits) = 1 << debug::exec_trace;
    const std::vector<std::string> lines = lines_of(run_job(job).out);
    EXPECT_EQ(lines.at(0), " Contents of /IOp/:");
    EXPECT_EQ(lines.at(41), " Contents of /Info/:");
    EXPECT_EQ(lines.at(63), " End of file on input after        2 lines.");

    job = job_of({probe});
    job.items[item::quiet] = 1;
    EXPECT_THAT(run_job(job).out, AllOf(StartsWith(" Yoooo"), Not(HasSubstr("Leave Link"))));
}

TEST(Chain, MissingJobState) {
    const auto without = [](Word file, const std::vector<Word>& bits = {}) {
        Job job = job_with_debug_bits({probe}, bits);
        job.files[file] = {};
        return run_job(job);
    };
    EXPECT_THAT(
        without(991).out,
        StartsWith(" Warning -- no substitutions information.\n Perhaps someone deleted the data"
                   " files for this job while it was running.\n\n\n (Enter"));
    EXPECT_THAT(without(501), EndsInError(" FileIO operation on non-existent file."));
    EXPECT_THAT(without(992), EndsInError(" FileIO operation on non-existent file."));
    EXPECT_THAT(without(995), EndsInError(" Illegal unit               0 passed to NtrAsy."));
    EXPECT_THAT(without(995, {debug::skip_unit_checks}), EndsCleanly());
    EXPECT_THAT(without(997), EndsCleanly());
    EXPECT_THAT(without(999), EndsInError(" Failure #2 in NewLnk."));
}

TEST(Chain, ALinkThatCannotStartSaysWhy) {
    const Job job = job_of({probe, 555});
    const auto with_word = [&](Word index, const std::string& text) {
        write_job(job);
        std::vector<std::string> words = command_line(job, LINKPROBE);
        words[index] = text;
        return run_program(words);
    };
    EXPECT_THAT(with_word(12, "gone"), EndsInError(" Internal input file was deleted!\n"));
    EXPECT_THAT(with_word(7, "yes").err,
                StartsWith(" Error parsing command line argument 7 string \"yes\""));
    EXPECT_THAT(with_word(2, std::string(1023, 'n') + " x"),
                EndsInError(" The name of the chk file has more than 1023 characters.\n"));
    std::filesystem::create_symlink(LINKPROBE, "l701.exel");
    EXPECT_THAT(with_word(0, "l701.exel"),
                EndsInError(" Linda link but not built with MORVA_LINDA flag."));

    EXPECT_THAT(
        run_job(job),
        EndsInError("No executable for file l555.exe.\n\nSearch path MORVA_EXEDIR is \"links\""));
    std::filesystem::create_directory("links/l555.exe");
    EXPECT_THAT(run_job(job),
                EndsInError("Returned from execl, istat=-1, errno=13!\nReturned from execl!\n\n"));
}

}  // namespace
}  // namespace morva
