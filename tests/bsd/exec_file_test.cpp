#include "util/bsd/exec_file.h"

#include "tests/support/expectations.h"
#include "tests/support/files.h"
#include "tests/support/jobs.h"

namespace morva {
namespace {

std::string exec_line(const std::string& program, const std::string& memory = "5000",
                      const std::string& rwf = "job.rwf", const std::string& save_inp = "0") {
    return program + ' ' + memory + " c 0 i 1 " + rwf + " 01 d 2 s 7 job.inp " + save_inp +
           " o 0 n 0";
}

TEST(ExecFile, WordsAndQuoting) {
    std::vector<std::string> words;
    EXPECT_EQ(cinicmp(R"(  a"b"c a""b \"q\ r "x \y"  "" end\)"
                      "\nnext line",
                      5, words),
              6);
    EXPECT_THAT(words, ElementsAre("abc", "a\"b", "\"q r", "x \\y", "\"", "end\\"));
    EXPECT_EQ(cinicmp("   ", 5, words), 0);
    expect_failures({{[&] { cinicmp("a b c", 1, words); }, "Too many arguments in cinicmp."}});

    EXPECT_EQ(qqarg("it's", '\''), "'it''s'");
    EXPECT_EQ(unqarg(qarg("say \"a\" b")), "say \"a\" b");
}

TEST(ExecFile, LexecStartsARealLink) {
    write_job(job_of({probe}));
    std::rename("job.rwf", "my job.rwf");
    write_file("start here", exec_line(LINKPROBE, "5000", "\"my job.rwf\"") + " extra\nignored\n");
    const Outcome outcome = run_child([] { lexec("\"start here\"", true); });

    EXPECT_THAT(outcome, EndsCleanly());
    EXPECT_THAT(
        outcome.out,
        AllOf(StartsWith("narg 19\narg 0 " LINKPROBE "\narg 1 5000\n"),
              HasSubstr("arg 18 extra\nlexec executing " LINKPROBE
                        " 5000 c 0 i 1 my job.rwf 1 d 2 s 7 job.inp 0 o 0 n 0\n\nnumenv is 0\n"),
              HasSubstr(" Normal termination")));
    EXPECT_FALSE(file_exists("start here"));
    EXPECT_TRUE(file_exists("my job.rwf"));
}

TEST(ExecFile, RdexecfileHandsOverTheWords) {
    write_file("f", exec_line("program", "5000", "job.rwf", "x"));
    std::array<std::string, 10> t;
    std::array<Word, 8> s{9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(rdexecfile("f", t[0], t[1], t[2], s[0], t[3], s[1], t[4], s[2], t[5], s[3], t[6],
                         s[4], t[7], s[5], t[8], s[6], t[9], s[7]),
              0);
    EXPECT_THAT(t,
                ElementsAre("program", "5000", "c", "i", "job.rwf", "d", "s", "job.inp", "o", "n"));
    EXPECT_THAT(s, ElementsAre(0, 1, 1, 2, 7, 9, 0, 0));
    EXPECT_FALSE(file_exists("f"));
}

TEST(ExecFile, Failures) {
    const auto start = [] { lexec("f", false); };
    const Outcome missing = run_child(start);
    EXPECT_EQ(missing.exit_status, 1);
    EXPECT_EQ(missing.out + missing.err, "failed to open execfile\nfailed to open execfile\n");

    const std::pair<std::string, std::string> refused[] = {
        {"", "failed to read exec line"},
        {exec_line("p", ""), "narg wrong in rdexecfile"},
        {exec_line("p", std::string(20, '1')),
         "Word 1 of the exec file has more than 19 characters."},
        {exec_line("p", "1", std::string(1024, 'r')), "Word 6 of the exec file has more than 1023"},
        {exec_line("p", "1", "r", "keep"),
         "Word 13 of the exec file, \"keep\", is no save flag.\n"},
        {exec_line("p", "1", "r", "0x1"), "\"0x1\", is no save flag."},
    };
    for (const auto& [line, message] : refused) {
        write_file("f", line);
        EXPECT_THAT(run_child(start), EndsInError(message));
        EXPECT_TRUE(file_exists("f"));
    }

    write_file("f", exec_line("./no-such-program"));
    EXPECT_THAT(output_of(start),
                EndsWith("Returned from execl,istat=-1,errno=2!\nReturned from execl!\n"));
}

}  // namespace
}  // namespace morva
