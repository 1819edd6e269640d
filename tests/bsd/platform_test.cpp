#include <omp.h>

#include <cfloat>
#include <filesystem>

#include "tests/support/expectations.h"
#include "tests/support/files.h"
#include "util/bsd/abort.h"
#include "util/bsd/environment.h"
#include "util/bsd/mdutil.h"
#include "util/bsd/memory.h"
#include "util/bsd/signals.h"
#include "util/bsd/word_io.h"

namespace morva {
namespace {

using namespace std::string_literals;

TEST(Abort, FlushesAndDiesBySigsegvFromAnyThread) {
    const Outcome outcome = run_child([] {
        std::printf("unfinished");
#pragma omp parallel num_threads(2)
        if (omp_get_thread_num() == 1) mrvabt();
    });
    EXPECT_THAT(outcome, EndsInError("unfinished"));

    const Outcome ignored = run_child([] {
        std::signal(SIGSEGV, SIG_IGN);
        errno = ENOENT;
        gperror("gone");
    });
    EXPECT_EQ(ignored.signal, SIGABRT);
    EXPECT_EQ(ignored.out, "gone\n");
    EXPECT_EQ(ignored.err, "gone: No such file or directory\n");
}

TEST(Signals, CanBeHeldBackAndRestored) {
    const Outcome outcome = run_child([] {
        gtrap(trap::all);
        gignore(SIGINT);
        sigset_t mask;
        gintoff(mask);
        std::raise(SIGINT);
        gprint("held back");
        ginton(mask);
    });
    EXPECT_EQ(outcome.signal, SIGINT);
    EXPECT_EQ(outcome.out, "held back\n");
}

TEST(WordIO, GrowsInWholeBlocksFromTheRealEnd) {
    write_file("f", std::string(20, 'x'));
    const Word fd = openwa("f", -open_mode::existing);
    const Word block = ntrbks(fd);
    EXPECT_EQ(ntrsiz(fd), 2);
    NtrEx1(fd, 0);
    NtrEx1(fd, block + 1);
    EXPECT_EQ(read_file("f"), std::string(20, 'x') + std::string(3 * 8 * block, '\0'));

    const Word value = 0x3132333435363738;
    writwa(fd, 1, 1, &value);
    NtrTru(fd, 2);
    EXPECT_EQ(read_file("f"), "xxxxxxxx87654321");
}

TEST(WordIO, FailuresEndTheProcessWithTheReason) {
    write_file("f", std::string(16, 'x'));
    EXPECT_EQ(openwa("missing", open_mode::read_only), no_descriptor);
    EXPECT_EQ(run_child([] { openwa("f", open_mode::existing_or_create); }).signal, SIGSEGV);

    const Word fd = openwa("f", open_mode::read_only);
    std::array<Word, 3> words{};
    expect_failures({
        {[&] { readwa(fd, 1, 3, words.data()); }, "Erroneous read. Read 8 instead of 24.\nfd = "},
        {[&] { readwa(fd, -1, 1, words.data()); },
         "Seek failed. value is -1 instead of -8.\nreadwa-lseekm"},
        {[&] { writwa(fd, 0, 2, words.data()); },
         "orig len = 16 left = 16\ng_write: Bad file descriptor"},
        {[] { NtrEx1(openwa("/dev/full", open_mode::existing), 1); },
         "g_write: No space left on device"},
        {[&] { NtrEx1(fd, max_word); }, "You are probably out of disk space."},
        {[] { ntrsiz(no_descriptor); }, "ntrsiz: Bad file descriptor"},
        {[] { openwa("no/f", open_mode::create); },
         "fname=no/f fd = -1\n\nopen-new-file: No such file"},
    });
}

TEST(Environment, ChangesReachTheCopyAndTheProcess) {
    clearenv();
    setenv("AB", "kept", 1);
    setenv("A", "old", 1);
    for (const char* value : {"first", "second"}) fixenv("A", value);
    fixenv("MORVA_EXEDIRS", "dir\0ignored"s);
    put_envint("N", -5);

    EXPECT_STREQ(std::getenv("A"), "second");
    EXPECT_EQ(exetrn, "dir");
    EXPECT_EQ(locenv(numenv, myenvir, "Nx", 1), 3);
    EXPECT_EQ(locenv(numenv, myenvir, "Z", 1), 4);
    EXPECT_EQ(output_of(dmpenv),
              "numenv is 4\nmyenvir[0] is AB=kept\nmyenvir[1] is A=second\n"
              "myenvir[2] is MORVA_EXEDIRS=dir\nmyenvir[3] is N=-5\n");
    EXPECT_EQ(myenvir[4], nullptr);
}

TEST(Environment, ValuesAsTextAndAsIntegers) {
    const struct {
        const char* text;
        bool readable;
        Word value;
        int leading_number;
    } cases[] = {{"Z1F", true, 31, -2},     {"o17", true, 15, -2},
                 {"8MW", true, 8388608, 8}, {"O8", false, 0, -2},
                 {"", false, 0, -2},        {"Z0000000000000000000000001", false, 0, -2}};
    for (const auto& [text, readable, expected, leading_number] : cases) {
        setenv("V", text, 1);
        Word value = -1;
        EXPECT_EQ(geteni("V  ", value), readable) << text;
        EXPECT_EQ(value, expected) << text;
        EXPECT_EQ(get_envint("V"), leading_number) << text;
    }
    EXPECT_EQ(get_envint("MORVA_UNSET"), -1);

    std::string field = "????";
    ggeten("MORVA_UNSET", field);
    EXPECT_EQ(field, "????");
    setenv("V", "ab", 1);
    ggeten("V", field);
    EXPECT_EQ(field, "ab\0\0"s);
}

TEST(Machine, ConstantsAreComputedByTheMaster) {
    double too_early = 1;
#pragma omp parallel num_threads(2)
    if (omp_get_thread_num() == 1) too_early = GLaMch("E");
    EXPECT_EQ(too_early, 0);

    const std::pair<const char*, double> cases[] = {
        {"Eps", 0x1p-53}, {"s", DBL_MIN}, {"B", 2},       {"P", 0x1p-52}, {"N", 53},
        {"R", 1},         {"M", -1021},   {"U", DBL_MIN}, {"L", 1024},    {"O", DBL_MAX}};
    for (const auto& [name, value] : cases) EXPECT_EQ(GLaMch(name), value) << name;
    expect_failures({{[] { GLaMch("X"); }, "Unrecognized argument to GLaMch."}});
}

TEST(Machine, SmallServices) {
    std::string buffer = "????";
    Word length = 0;
    guname(length, buffer, 2);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(buffer.substr(1), "\0??"s);

    std::string host(12, '?');
    canhnm("127.0.0.1", host);
    EXPECT_EQ(host, "127.0.0.1   ");

    gsr48(1);
    EXPECT_NEAR(mdutil::drand48(), 0.0416303447718782, 1e-15);

    write_file("in", "text");
    EXPECT_EQ(output_of([] {
                  fixinout("in", "out");
                  gsyst(std::string_view("cat and more", 3));
              }),
              "");
    EXPECT_EQ(read_file("out"), "text");
    EXPECT_THAT(output_of([] { setcore(0); }), StartsWith("secore:  limit was 0 0 stat was "));
}

}  // namespace
}  // namespace morva
