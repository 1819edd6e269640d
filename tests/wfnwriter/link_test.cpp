// wfnwriter as a link: its log, the name of its file, and how it fails.

#include <filesystem>

#include "tests/support/expectations.h"
#include "tests/support/files.h"
#include "tests/support/jobs.h"
#include "tests/support/raw_unit.h"
#include "tests/support/scripted_link.h"
#include "tests/support/wavefunctions.h"
#include "util/base/text.h"
#include "wfnwriter/options.h"

namespace morva {
namespace {

// The writer is the job's only step, so its options are those of step_options[1].
Job water_job() { return job_of({writer}, real_wavefunction("water-6-31gs")); }

// The line given becomes the whole input of a fresh water job. Files from earlier calls stay in
// place, so a repeated name gets the next serial.
Outcome run_with_name(const std::string& line) {
    Job job = water_job();
    job.input = {line};
    return run_job(job);
}

// A failed run has to show its message and must also not have logged the line that reports a
// finished file.
void expect_no_completion(const Outcome& outcome, const std::string& message) {
    EXPECT_THAT(outcome, EndsInError(message));
    EXPECT_THAT(outcome.out, Not(HasSubstr("Writing wfn finished")));
}

TEST(Wfnwriter, LogAndWhatItLeavesForLaterLinks) {
    Job job = job_of({writer, scripted}, real_wavefunction("amino-cc-pvdz"));
    // With one line already consumed, the writer takes its name from the second, amino.chk, and so
    // writes amino_0000.wfn.
    job.input = {"consumed", "amino.chk"};
    job.consumed_lines = 1;
    for (const Word file : {552, 584, 585, 598}) job.files[file].resize(10);
    StepOptions& options = job.step_options[1];
    options.IOp(option::print_level) = 2;
    options.IOp(wfn_option::orbital_kind) = 100;
    options.IOp(wfn_option::virtuals) = 4;
    options.IOp(wfn_option::info_digit) = 2;
    options.IOp(wfn_option::info_value) = 8;
    // The scripted link that follows reads one line and gets amino.chk again, which shows that the
    // writer leaves the input position where it found it.
    job.step_options[2].IOp(script::lines_to_read) = 1;
    write_job(job);
    // The poke has to come between write_job and start_job, because it changes the file that the
    // first makes and the links of the second read.
    poke("job.rwf", raw_address("job.rwf", 993) + 5, 457);

    const Outcome outcome = start_job(job);
    EXPECT_THAT(outcome, EndsCleanly());
    // The comparison stops after "at", so whatever the log prints from there on does not matter.
    // IEnd+1 is one more than the 3105 words reported under iend.
    EXPECT_THAT(outcome.out, StartsWith(R"( (Enter links/l702.exe)
 Pass TsTCor: Refint
 MDV,iend
             1000000                3105
 In,IOut,IPrint,IUnit(18),IUHFP,IWfn
         5         6         2        21         1         1
 NAtoms,NAE,NBE,NBasis,NBsUse,NBas6D,                  NVWfn
      3      5      4     24     24     25      4
 IndGen,ICSave,IFOcc,IEig,IMOA,IEnd+1
        39         1      2887      2935      1039      3106
 Now in WrtWfn

 Writing a WFN file to amino_0000.wfn.
 ReDoC1: IPurDI=0 IPurFI=0 IPurDO=1 IPurFO=1.
 Writing wfn finished, Vek sama
 Leave Link  702 at )"));
    EXPECT_THAT(outcome.out, HasSubstr("> read amino.chk\n"));
    const RawWords info = raw_file("job.rwf", 993);
    // Digit 2 replaces the tens digit of the poked 457, giving 427, and the word after it takes
    // the info value 8.
    EXPECT_THAT(std::span(info).subspan(5, 2), ElementsAre(427, 8));
}

TEST(Wfnwriter, NamesTheFileAfterTheInputLine) {
    const std::string long_stem(70, 'n');
    // The order matters: the second water.chk finds water_0000.wfn taken and moves on to 0001.
    // Four characters come off the end whatever they are, so abcd leaves an empty stem. The
    // remark, starting in column 61, is not part of the name, yet a name of 74 characters without
    // blanks is used whole.
    const std::pair<std::string, std::string> cases[] = {
        {"water.chk \t\r", "water_0000.wfn"},
        {"water.chk", "water_0001.wfn"},
        {"abcd", "_0000.wfn"},
        {"short.wfn" + blanks(51) + "a remark", "short_0000.wfn"},
        {long_stem + ".wfn", long_stem + "_0000.wfn"},
    };
    for (const auto& [line, name] : cases) {
        EXPECT_THAT(run_with_name(line), EndsCleanly());
        // The first line of the file repeats the serial from its name. For water_0001.wfn, 14
        // characters long, that is the four characters from position 6, 0001.
        EXPECT_THAT(read_file(name), StartsWith(name.substr(name.size() - 8, 4) + "\nMORVATEX"));
    }
}

TEST(Wfnwriter, OverwritesOnlyTheLastSerial) {
    // With all 10000 serials taken there is no free name left, so the writer falls back on 9999
    // and must leave 9998 as it was.
    for (int serial = 0; serial < 10000; ++serial)
        write_file(c_formatted("w_%04d.wfn", serial), "old");
    EXPECT_THAT(run_with_name("w.wfn"), EndsCleanly());
    EXPECT_EQ(read_file("w_9998.wfn"), "old");
    EXPECT_THAT(read_file("w_9999.wfn"), StartsWith("9999\n"));

    std::filesystem::remove("w_9999.wfn");
    // Opening /dev/full succeeds but writing to it fails for lack of space, so this reaches the
    // write error and not the open error. The old file must go first, since a symlink cannot be
    // created over an existing path.
    std::filesystem::create_symlink("/dev/full", "w_9999.wfn");
    expect_no_completion(run_with_name("w.wfn"),
                         " Could not write the WFN file w_9999.wfn: No space left on device.\n");
}

TEST(Wfnwriter, NeedsANameThatItCanCreate) {
    expect_no_completion(
        run_with_name("h2o"),
        "at least 4 characters for the WFN file, such as water.wfn, but read \"h2o\".");
    expect_no_completion(
        run_with_name("no/w.wfn"),
        " Could not open the WFN file no/w_0000.wfn: No such file or directory.\n");
    // Without any input line the writer has no default name to fall back on and ends the job.
    Job job = water_job();
    job.input = {};
    expect_no_completion(
        run_job(job), " End of input where a line with the name for the WFN file was expected.\n");
}

TEST(Wfnwriter, MissingOrbitals) {
    const std::string warning = "\n Punch of MOs requested, but none found.\n";
    Job job = job_of({writer}, real_wavefunction("amino-cc-pvdz"));
    for (const Word file : {524, 526}) {
        // The assignment replaces the whole map, so each pass lacks 522 and just one of 524 and
        // 526. Missing orbitals only bring a warning here, and the job still ends normally.
        job.files = {{file, {}}, {522, {}}};
        const Outcome outcome = run_job(job);
        EXPECT_THAT(outcome, EndsCleanly());
        EXPECT_THAT(outcome.out, HasSubstr(" Pass TsTCor: Refint" + warning + " MDV,iend"));
    }
    // The files are still those of the last pass, without 526, but with no beta electrons the
    // warning must not appear.
    job.wavefunction.NBE = 0;
    EXPECT_THAT(run_job(job).out, Not(HasSubstr(warning)));

    // Natural orbitals are treated more strictly: if they are missing, the job ends in an error
    // instead of a warning.
    job.step_options[1].IOp(wfn_option::orbital_kind) = 1000;
    expect_no_completion(run_job(job), " Punch of NOs requested, but none found.\n");
    job = water_job();
    job.files[670] = {};
    expect_no_completion(
        run_job(job),
        "\n FileIO operation on non-existent file.\nFileIO: IOper= 2 IFilNo(1)=  -670");
}

TEST(Wfnwriter, MemoryIsCheckedToTheWord) {
    constexpr Word body = 2325;
    // These come to 2325 + 684 + 108 = 3117 words. Kind 200 adds 5 * 14 + 361 for 3548 and kind
    // 300 adds 190 + 722 for 4029, where 14 is 19 functions less 5 occupied orbitals and 190 is a
    // triangle of order 19.
    constexpr Word expansion = body + 36 * 19 + 3 * 36;
    const struct {
        Word kind, needed;
        std::string routine;
    } cases[] = {{0, expansion, "DoWfn"},
                 {200, expansion + 5 * 14 + 19 * 19, "DoWfn-Mag"},
                 {300, expansion + 190 + 2 * 19 * 19, "DoWfn-GIAO"}};
    Job job = water_job();
    // 600 values are enough for both files: three triangles of 190 take 570, and six blocks of 5 *
    // 14 take 420.
    job.files[594] = job.files[595] = std::vector<double>(600);
    for (const auto& [kind, needed, routine] : cases) {
        job.step_options[1].IOp(wfn_option::orbital_kind) = kind;
        job.memory = needed;
        EXPECT_THAT(run_job(job), EndsCleanly());
        // One word less than the exact need has to fail, and in the routine named, so a change in
        // what a kind allocates shows up here.
        job.memory = needed - 1;
        expect_no_completion(run_job(job), " Out-of-memory error in routine " + routine + " (");
    }

    job.memory = 1;
    expect_no_completion(run_job(job), "RefInt (IEnd=          2325 MxCore=             1)");
    // Even with file 670 gone, the memory error comes first, so the size is compared before the
    // basis set is read. The need for 2^32 functions is too wide for its 14 columns and prints as
    // asterisks.
    job.files[670] = {};
    job.wavefunction.NBasis = Word{1} << 32;
    job.memory = 1'000'000;
    expect_no_completion(run_job(job), "RefInt (IEnd=************** MxCore=");
}

TEST(Wfnwriter, PerturbedSetsNeedEveryOrbital) {
    Job job = job_of({writer}, real_wavefunction("water-cc-pvtz"));
    for (const Word kind : {200, 300}) {
        job.step_options[1].IOp(wfn_option::orbital_kind) = kind;
        // Either count is below NBasis. The perturbed sets are combinations of the full set of
        // orbitals, so the writer refuses to go on with fewer.
        job.wavefunction.NBsUse = kind == 200 ? 8 : job.wavefunction.NAE;
        expect_no_completion(run_job(job), " Logic error in MakeCx.\n");
    }
}

TEST(Wfnwriter, ShellsAboveFEndItAfterTheAtoms) {
    for (const auto& [type, cartesian] : {std::pair{4, 0}, {8, 1}, {13, 0}}) {
        const Wavefunction w = made_up_wavefunction({.shells = {{0, 2, 1}, {type, 2, 1}},
                                                     .cartesian_d = cartesian,
                                                     .cartesian_f = cartesian});
        expect_no_completion(run_job(job_of({writer}, w)), " IPrim.ne.NPrim in ShlToP.\n");
        // The file is already open when the shell is met, so it keeps four lines: the serial, the
        // header and two nuclei.
        EXPECT_EQ(lines_of(read_file("out_0000.wfn")).size(), 4);
    }
}

TEST(Wfnwriter, WrongStoredValuesAreNamed) {
    // The water job has 8 shells, of which the fourth is its d shell, and 19 primitives.
    constexpr Word ShlADF = 32 + 3 * 19 + 2, JAn = ShlADF + 32, ShellA = JAn + 8,
                   ShellN = ShellA + 8, ShellT = ShellN + 8, ShellC = ShellT + 8, AOS = ShellC + 8;
    const struct {
        Word file, offset, value;
        // Offsets count from 0, so word 17 of file 995 is IUnit(18). The d shell has six functions
        // and can start at function 1 to 14 of 19; its AOS range, -3 to 10, is that less 4.
        std::string message;
    } cases[] = {
        {997, 5, 20, " NAE=20 is outside 0 to 19 in the molecule record.\n"},
        {997, 6, -1, " NBE=-1 is outside 0 to 19"},
        {997, 9, 20, " NBsUse=20 is outside 0 to 19"},
        {997, 8, 20, " The shells of the basis set have 19 functions, but NBasis=20.\n"},
        {998, 1, 0, " Logic error in ReDoC1: IndI=  18 but NBasI=  19.\n"},
        {995, 17, 6, " IUnit(18)=6 is the job's input or log"},
        {670, ShlADF + 3, 2, " ShlADF=2 is outside 1 to 1 in shell 4 of the basis set.\n"},
        {670, JAn, 4, " JAn=4 is outside 1 to 3 in shell 1"},
        {670, ShellA, 0, " ShellA=0 is outside 1 to"},
        {670, ShellA, 19, " Missing exponents in basis set.\n"},
        {670, ShellN, 0, " ShellN=0 is outside 1 to"},
        {670, ShellN, max_word, " MaxCon too small in Renor1.\n"},
        {670, ShellT, -1, " ShellT=-1 is outside 0 to 2"},
        {670, ShellC, 3, " ShellC=3 is outside 0 to 2"},
        {670, AOS + 3, -4, " AOS=-4 is outside -3 to 10 in shell 4"},
        {670, AOS + 7, 20, " AOS=20 is outside 1 to 19 in shell 8"},
    };
    const Job job = water_job();
    for (const auto& [file, offset, value, message] : cases) {
        // Writing the job anew undoes the previous poke, so each case has a single wrong value.
        write_job(job);
        poke("job.rwf", raw_address("job.rwf", file) + offset, value);
        EXPECT_THAT(start_job(job), EndsInError(message));
        // These values are rejected before the output file is created, so not even an empty file
        // may remain.
        EXPECT_FALSE(file_exists("out_0000.wfn"));
    }
}

}  // namespace
}  // namespace morva
