#include "util/link/job_files.h"

#include <unistd.h>

#include <filesystem>

#include "tests/support/expectations.h"
#include "tests/support/files.h"
#include "util/base/text.h"
#include "util/link/arguments.h"
#include "util/link/default_names.h"
#include "util/link/executables.h"
#include "util/link/name_search.h"

namespace morva {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

std::string name_of(const NameBlock& block) { return block.data(); }

Word default_names(const std::string& directory = "") {
    Word saw_alternate = -1;
    argnames(false, std::ssize(directory), directory, 0, "", saw_alternate);
    return saw_alternate;
}

void make_program(const std::string& path) {
    fs::create_directories(fs::absolute(path).parent_path());
    write_file(path, "");
    fs::permissions(path, fs::perms::owner_all);
}

TEST(Arguments, AsTextAndAsIntegers) {
    const char* words[] = {"program", "  4 2 ", "4x", "000000000000000000123456"};
    set_command_line(4, words);
    std::string text = "???";
    EXPECT_EQ(getcmc(argument_count, text), 3);
    EXPECT_EQ(getcmc(2, text), 2);
    EXPECT_EQ(text, "4x\0"s);
    EXPECT_EQ(getcmc(4, text), -1);
    EXPECT_EQ(text, "\0  "s);
    EXPECT_THAT((std::array{getcmn(1), getcmn(-2), getcmn(3), getcmn(9)}),
                ElementsAre(42, -1, 12, 0));
    expect_failures({{[] { getcmn(2); },
                      " Error parsing command line argument 2 string \"4x\" as integer.\n"
                      " Error termination via Lnk1e at "}});
}

TEST(JobFiles, NamesOfTheGreatestLengthAllFit) {
    std::vector<std::string> texts{"program", "0"};
    for (const char letter : "cirdsion"s)
        texts.insert(texts.end(), {std::string(1023, letter), "2"});
    std::vector<const char*> words;
    for (const std::string& text : texts) words.push_back(text.c_str());
    set_command_line(18, words.data());
    Word saw_alternate = -1;
    argnames(true, 0, "", 3, "dir and more", saw_alternate);

    EXPECT_EQ(link_command_line("program", "0"), texts);
    EXPECT_EQ(
        reinterpret_cast<const char*>(names.data()),
        texts[6] + '\\' + texts[4] + "\\SAO\\SMO\\" + texts[8] + '\\' + texts[2] + "\\SPR\\\a");
    EXPECT_STREQ(std::getenv("LD_LIBRARY_PATH"), "dir");
    std::string name = "??";
    GFName("D2E ", name);
    EXPECT_EQ(name, "dd");
    expect_failures({{[&] { GFName("Rwf", name); }, " Unrecognized file Rwf in GFName.\n"}});
}

TEST(DefaultNames, FollowTheScratchDirectories) {
    const std::string base = "Mrv-" + std::to_string(getpid());
    savunx.rwf = 1;
    EXPECT_EQ(default_names(), 0);
    EXPECT_EQ(name_of(scrname), fs::current_path() / (base + ".scr"));
    EXPECT_EQ(savunx.rwf, 0);

    setenv("MORVA_SCRDIR", "/a,1GW,/b/,-1,/c", 1);
    default_names();
    EXPECT_EQ(name_of(rwfname),
              "/a/" + base + ".rwf,1073741824,/b/" + base + ".rwf,-1,/c/" + base + ".rwf");
    EXPECT_EQ(name_of(nexname), "/a/" + base + ".nex");
    std::string first(4, '?');
    EXPECT_EQ(getscd(scratch_dir::first_of_main, first), 3);
    EXPECT_EQ(first, "/a/ ");

    setenv("MORVA_ALTSCR", "/alt,5", 1);
    EXPECT_EQ(default_names("/given"), 1);
    EXPECT_EQ(name_of(chkname), "/given/" + base + ".chk");
    EXPECT_EQ(name_of(scrname), "/alt/" + base + ".scr,5");
}

TEST(DefaultNames, ListsOfFilesAndDirectories) {
    const auto list_for = [](std::string_view entries, Word room = 40) {
        std::string list = blanks(room);
        SetFil(false, true, true, entries, "Base ", "ext", list);
        return std::string(list.c_str());
    };
    EXPECT_EQ(list_for(""), "Base.ext");
    EXPECT_EQ(list_for(",1,d/,2,f,3,g.old"), "Base.ext,1,d/Base.ext,2,f.ext,3,g.old");
    EXPECT_EQ(list_for("f", 6), "f.ext");

    std::string line = "?";
    Word position = 1;
    const std::string two[] = {"n ", "m"};
    const Word sizes[] = {-1, -1};
    PutFSz(false, true, 1, two, sizes, line, position);
    EXPECT_EQ(line, "n");

    setenv("MORVA_SCRDIR", std::string(1024, 'd').c_str(), 1);
    expect_failures({
        {[&] { list_for("f", 5); }, "File name too long in SetFil: f.ext"},
        {[&] { PutFSz(true, true, 1, two, sizes, line, position); },
         "File name too long in PutFSz"},
        {[] { default_names(); }, "File name too long in getscd"},
        {[&] { PutFSz(true, false, 2, two, sizes, line, position); },
         "N>1 but not UseSiz in PutFSz."},
        {[&] { SetFil(true, true, false, "", "", "", line); }, "UseAll and not UseSiz in SetFil."},
    });
}

TEST(NameSearch, MergesWithTheDefaultAndSearchesTheVariable) {
    fs::create_directory("one");
    fs::create_directory("two");
    write_file("two/data.rwf", "");
    setenv("WORK", "none::one two", 1);
    const struct {
        const char *name, *fallback, *full;
        Word answer;
    } cases[] = {
        {"two/data", ".rwf", "two/data.rwf", file_test::exists},
        {"data.old", "d/base.rwf", "d/data.old", file_test::missing},
        {".chk", "a.b/base.rwf", "a.b/base.chk", file_test::missing},
        {".chk", "base", "base.chk", file_test::missing},
        {"work:data", ".rwf", "two/data.rwf", file_test::exists},
        {"new", "work:.rwf", "one/new.rwf", file_test::missing},
        {"a/b:f", "d/.x", "", file_test::no_directory},
    };
    std::string full = blanks(20);
    Word length = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(tstfil(c.name, c.fallback, length, full), c.answer) << c.name;
        EXPECT_EQ(full.substr(0, length), c.full);
    }
    EXPECT_EQ(envfil("WORK", "data.rwf", require::executable, full), 0);
    EXPECT_EQ(envfil("WORK", "data.rwf\0 left over"s, require::existence, full), 1);
    EXPECT_EQ(full, "two/data.rwf\0       "s);
    expect_failures({
        {[&] { tstfil(std::string(20, 'n'), "", length, full); }, "File name too long in tstfil"},
        {[&] { tstfil("work:" + std::string(16, 'n'), "", length, full); },
         "File name too long in envfil"},
    });
}

TEST(Executables, SearchOrder) {
    const auto found = [](const SearchPath& search_path) {
        std::string path;
        getexen(301, path, search_path);
        return path;
    };
    for (const char* path : {"l301.exe", "b/l301.exe", "fast/l301.exe", "sub/l301.exe"})
        make_program(path);
    fs::create_directory("a");
    write_file("a/l301.exe", "");

    EXPECT_EQ(found("a::b"), "l301.exe");
    EXPECT_EQ(found("a:b/:"), "b/l301.exe");
    expect_failures({
        {[&] { found("a:"); },
         "No executable for file l301.exe.\nSearch path MORVA_EXEDIR is \"a:\"\n\n"},
        {[&] { found(std::nullopt); }, "Search path MORVA_EXEDIR is \"(null)\""},
    });

    setenv("MORVA_LEXEDIR", "fast", 1);
    EXPECT_EQ(found("b"), "b/l301.exe");
    setenv("MORVA_NPROCL", "4", 1);
    EXPECT_EQ(found("b"), "fast/l301.exe");
    EXPECT_EQ(found(std::nullopt), "fast/l301.exe");

    substn.nsubst = 2;
    substn.linkn[1] = 301;
    assign(substn.linkd[1], "subway");
    const auto with_length = [&](Word length) {
        substn.lendir[1] = length;
        return found("b");
    };
    EXPECT_EQ(with_length(3), "sub/l301.exe");
    expect_failures({
        {[&] { with_length(4); }, "No executable for file subw/l301.exe.\n"},
        {[&] { with_length(0); }, "Bad substitution table: lendir=0 is outside 1 to 640."},
        {[&] {
             substn.nsubst = 81;
             found("b");
         },
         "Bad substitution table: nsubst=81 is outside 0 to 80."},
    });
}

}  // namespace
}  // namespace morva
