/*
 * Checks the units below FileIO, which present a list of disk files, or memory, as one range of
 * word addresses. The tests open a list, move words whose values give their position, and compare
 * the unit, its status and the files on disk. Other tests make system calls fail and require that
 * existing data survives, or that the process ends if written data may be lost.
 */
#include "util/rwf/units.h"

#include <filesystem>
#include <numeric>

#include "tests/support/expectations.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"
#include "tests/support/raw_unit.h"
#include "util/rwf/file_list.h"

namespace morva {
namespace {

Word open_unit(Word unit, Word mode, const std::string& list, Word least_size = 0) {
    Word size = 0;
    return NtrOpn(unit, mode, list, least_size, size);
}

RawWords counting(Word first, Word count) {
    RawWords words(count);
    std::iota(words.begin(), words.end(), first);
    return words;
}

// The length may be negative, so its magnitude gives the number of words.
RawWords read_unit(Word unit, Word skip, Word length) {
    RawWords words(magnitude(length));
    NtrIO(false, unit, skip, length, words.data());
    return words;
}

TEST(FileList, NamesAndSizes) {
    using Entry = std::pair<std::string, Word>;
    const auto entries_of = [](std::string_view list) {
        std::vector<Entry> entries;
        Entry entry;
        Word position = 1;
        // The comma runs nextfn first and then tests found, so the call that finds nothing adds no
        // entry. The position carries over from call to call.
        for (bool found = true; nextfn(list, position, entry.first, entry.second, found), found;) {
            entries.push_back(entry);
        }
        return entries;
    };
    // 2KW is 2 * 1024 words. A name keeps its quotes, which protect the comma inside. An empty
    // size between commas gives 0, and a missing one at the end gives -1.
    EXPECT_THAT(entries_of(R"(a,2KW,"b,c",,d,-1,e  )"),
                ElementsAre(Entry{"a", 2048}, Entry{"\"b,c\"", 0}, Entry{"d", -1}, Entry{"e", -1}));
    EXPECT_THAT(entries_of("a,"), ElementsAre(Entry{"a", -1}));
    EXPECT_THAT(entries_of("  "), ElementsAre());
    expect_failures({{[&] { entries_of("a,b"); }, "Input conversion error in IntKMC."}});
}

TEST(Units, SpreadOverTheirFilesInListOrder) {
    // The size of 10 words is rounded up to a whole block, so address block is the first word of
    // x2.
    ASSERT_EQ(open_unit(1, open_mode::create, "\"x 1\",10,x2"), opened::created);
    const Word block = unit_status(1).block;
    RawWords data = counting(0, block + 100);
    ntrwrt(1, 0, -std::ssize(data), data.data());
    EXPECT_EQ(read_words("x 1"), counting(0, block));
    EXPECT_EQ(read_words("x2")[99], block + 99);

    // Crosses from the first file into the second and ends at block + 5.
    EXPECT_EQ(read_unit(1, block - 5, -10), counting(block - 5, 10));
    // With a negative unit the skip counts from where the last transfer ended, so 2 words further
    // is block + 7.
    EXPECT_EQ(read_unit(-1, 2, 3), counting(block + 7, 3));
    const UnitStatus status = unit_status(1);
    // The words moved are block + 100 written plus 10 and 3 read. The last file has no size limit,
    // so neither has the unit.
    EXPECT_THAT((std::array{status.size, status.transfers, status.words_moved, status.max_size}),
                ElementsAre(2 * block, 3, block + 113, unlimited));

    NtrClo(all_units, dispose::remove);
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST(Units, InMemoryGrowChunkByChunk) {
    ASSERT_EQ(open_unit(2, open_mode::existing_or_create, "&name,100"), opened::created);
    RawWords data = counting(0, 250);
    // The write ends at word 270, which takes three chunks of 100 words.
    ntrwrt(2, 20, -250, data.data());
    EXPECT_EQ(read_unit(2, 20, -250), data);
    EXPECT_EQ(unit_status(2).size, 300);
    EXPECT_EQ(unit_status(2).max_size, 2000);
    // The limit of 2000 words is 20 chunks, and address 2000 is the first one past it.
    expect_failures({{[&] { ntrwrt(2, 2000, -1, data.data()); },
                      " No file to extend for IUnit=  2 -- out of disk space.\n"
                      " Error termination in NtrErr:\n NtrErr called from NtrExt.\n"}});
    NtrClo(2, dispose::keep);
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST(Units, AreNewOnlyIfTheyHoldNothing) {
    // The cases build on each other: the first leaves data in a, so the next two find an existing
    // unit even when b is new.
    for (const auto& [list, answer] : {std::pair{"a", opened::created},
                                       {"a", opened::existing},
                                       {"a,,b", opened::existing},
                                       {"c,,d", opened::created}}) {
        EXPECT_EQ(open_unit(1, open_mode::existing_or_create, list, 1000), answer) << list;
        EXPECT_GE(unit_status(1).size, 1000);
        NtrClo(1, dispose::keep);
    }
}

TEST(Units, ARefusedListLeavesNothingOpenAndNothingEmptied) {
    write_file("a", "data");
    std::string too_many;
    // One file more than the 20 a unit can have.
    for (int i = 0; i < 21; ++i) too_many += "a,1,";
    const auto descriptors = [] {
        // Counting the open descriptors before and after shows whether a file opened before the
        // refusal was left open.
        return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd"));
    };
    const auto before = descriptors();

    const std::pair<Word, std::string> cases[] = {
        {open_mode::create, ""},      {open_mode::create, too_many},
        {open_mode::create, "a,1,&"}, {open_mode::create, "&,1,a"},
        {open_mode::existing, "&"},   {open_mode::existing, "a,1,missing"}};
    for (const auto& [mode, list] : cases)
        EXPECT_EQ(open_unit(1, mode, list), opened::failed) << list;
    EXPECT_EQ(descriptors(), before);
    EXPECT_EQ(read_file("a"), "data");
    EXPECT_FALSE(unit_status(1).is_open);
}

TEST(Units, AFailedOpenNeverEmptiesAFile) {
    write_words("a", counting(0, 100));
    const auto open_after_failures = [](int failures) {
        // Sets how many of the next opens fail.
        failing::opens = failures;
        return open_unit(1, open_mode::existing_or_create, "a");
    };
    // If both attempts fail the process ends. If only the first does, the second must find the
    // file as existing and keep its words.
    expect_failures({{[&] { open_after_failures(2); },
                      "fname=a fd = -1\n\nopen-new-file: Input/output error\n"}});
    EXPECT_EQ(open_after_failures(1), opened::existing);
    EXPECT_EQ(read_words("a"), counting(0, 100));
}

TEST(Units, AFailedCloseEndsTheProcessIfWritesMayBeLost) {
    const auto close_of = [](Word mode, Word disposal) {
        // The child keeps the failing close away from the tests that follow.
        return run_child([=] {
            open_unit(1, mode, "a");
            failing::closes = true;
            NtrClo(1, disposal);
        });
    };
    const Outcome kept = close_of(open_mode::create, dispose::keep);
    EXPECT_THAT(kept, EndsInError("closwa: Disk quota exceeded\n"));
    EXPECT_THAT(kept.out, StartsWith("Erroneous close of file a.\nfd = "));
    // A read-only unit has no writes to lose, and a file about to be removed needs none, so here a
    // failed close is passed over.
    EXPECT_THAT(close_of(open_mode::read_only, dispose::keep), EndsCleanly());
    EXPECT_THAT(close_of(open_mode::existing, dispose::remove), EndsCleanly());
    EXPECT_FALSE(file_exists("a"));
}

TEST(Units, BlockSizeCanBeOverridden) {
    open_unit(1, open_mode::create, "a");
    const Word own_block = unit_status(1).block;
    setenv("MORVA_BLOCKSIZE", "3000", 1);
    // The variable takes effect on a unit already open. 264000 is 88 blocks of 3000, the first
    // multiple not below 262144.
    EXPECT_EQ(unit_status(1).transfer_size, 264000);
    setenv("MORVA_BLOCKSIZE", "0", 1);
    // A block of 0 words is ignored, and the unit's own size counts again.
    EXPECT_EQ(unit_status(1).block, own_block);
}

TEST(Units, Trace) {
    open_unit(1, open_mode::create, "a");
    EXPECT_EQ(output_of([] {
                  ntrprt(stream::output, true);
                  for (const Word unit : {0, 1, 2, 11}) unit_status(unit);
                  NtrAsy(1, true);
                  NtrClo(1, dispose::remove);
              }),
              " ntrprt -- debug print on for unit=     6\n"
              " ntrace: ntstat\n"
              " ntrace: ntstat\n ntstat: unit =     1 is open.\n"
              " ntrace: ntstat\n ntstat: unit =     2 is not open.\n"
              " ntrace: ntstat\n ntstat: unit =    11 does not exist.\n"
              " ntrace: NtrAsy\n"
              " ntrace: NtrClo\n NtrClo:  JUnit=  1 IDisp=1\n");
}

TEST(Units, AnErrorReachesTheStreamForMessages) {
    const std::string lines = " Error termination in NtrErr:\n Why.\n";
    EXPECT_EQ(run_child([] { NtrErr("Why."); }).out, lines);

    run_child([] {
        constexpr Stream messages = 20;
        std::ignore = open_stream(messages, "messages", OpenAs::new_file);
        // Names the stream for messages while leaving the trace off.
        ntrprt(messages, false);
        NtrErr("Why.");
    });
    EXPECT_EQ(read_file("messages"), lines);
}

TEST(Units, Failures) {
    write_words("a", counting(0, 100));
    open_unit(1, open_mode::read_only, "a");
    // Both units use the same file, unit 1 read-only and unit 2 for writing, so the range and
    // permission failures can be told apart.
    open_unit(2, open_mode::existing, "a");
    Word word = 0;
    // The file has 100 words, so reading 10 from address 95 goes too far. The device in the last
    // case stays empty whatever is written to it, so it cannot reach even one word.
    expect_failures({
        {[] { open_unit(11, 1, "b"); }, " Illegal unit       11 passed to NtrOpn.\n"},
        {[] { open_unit(1, 1, "b"); }, " Unit        1 is already open.\n"},
        {[] { read_unit(1, 95, -10); },
         " Illegal range for read:  IUnit=  1 Address=        95 Length=             -10"
         " File length=             100.\n"},
        {[&] { ntrwrt(2, -1, -1, &word); },
         " Illegal range for read:  IUnit=  2 Address=        -1"},
        {[] { read_unit(1, 100, 0); }, "Fell through loop in NtrIO."},
        {[&] { ntrwrt(1, 0, 1, &word); }, "NtrIO called to write to a read-only unit."},
        {[] { NtrWat(0); }, " Illegal unit               0 passed to NtrWat.\n"},
        {[] { read_unit(3, 0, 1); },
         "NtrIO.\n Error termination in NtrErr:\n NtrErr called from NtCkOU #2."},
        {[] { NtrClo(4, 0); }, " NtrClo called for unopened unit        4\n"},
        {[] { open_unit(3, open_mode::existing, "/dev/null", 1); },
         "No file to extend for IUnit=  3"},
    });
}

}  // namespace
}  // namespace morva
