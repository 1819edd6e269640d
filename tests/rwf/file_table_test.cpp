/*
 * Checks the table of files that a unit carries. Most tests write a unit with a chosen table, open
 * it, change it through FileIO, close it and compare the raw table in the file with the expected
 * entries. An entry holds a number, Base, End and End1, where number 0 stands for free room and
 * End1 lies past End if a file has slack. The overlap check is held against a plain comparison of
 * all pairs, and damaged tables must be refused on opening.
 */
#include "util/rwf/file_table.h"

#include <filesystem>
#include <optional>
#include <random>

#include "tests/support/expectations.h"
#include "tests/support/raw_unit.h"
#include "util/io/layout.h"
#include "util/rwf/front_ends.h"
#include "util/rwf/table_check.h"
#include "util/rwf/table_report.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

using Entries = std::vector<RawEntry>;

/// Opens the file "unit" with blocks of 512 words.
void open_unit(Word mode = open_mode::existing) {
    setenv("MORVA_BLOCKSIZE", "512", 1);
    Word size = 0;
    FOpen(1, mode, "unit", 0, size);
}

void open_with(int format, const Entries& entries, Word length = 65536) {
    write_words("unit", unit_with_table(format, entries, length));
    open_unit();
}

// The unit has to be closed before its table is read from the file, so a test that goes on must
// open it again.
Entries closed_table() {
    fclose(1, dispose::keep);
    return raw_table(read_words("unit"));
}

TEST(FileTable, RoomIsTakenFirstFitAndMergedWhenFreed) {
    open_with(2, {{0, 50000, 50100, 50100},
                  {0, 50200, 50500, 50500},
                  {0, 50600, 65536, 65536},
                  {1, 50100, 50200, 50200},
                  {2, 50500, 50600, 50600}});
    // The first gap has 100 words and is passed over, so 4 takes 50200 to 50400 of the second.
    // File 3 then fits the first gap exactly, and that free entry disappears.
    FileIO(fio::create, 4, 200);
    FileIO(fio::create, 3, 100);
    // Even one word needs a whole block here. The first block boundary after 50600 is 99 * 512 =
    // 50688, so 50600 to 50688 stays free and End1 becomes 51200.
    FileIO(fio::create_in_blocks, 5, 1);
    // Ten words would fit into the gap at 50400, but this operation goes behind the last file.
    FileIO(fio::create_at_end, 6, 10);
    // The data area starts at 40448, so this is the address just past the unit.
    const Word end = file_query(fio::data_words, 1) + 40448;
    EXPECT_EQ(closed_table(), (Entries{{0, 50600, 50688, 50688},
                                       {0, 50400, 50500, 50500},
                                       {0, 51210, end, end},
                                       {1, 50100, 50200, 50200},
                                       {2, 50500, 50600, 50600},
                                       {3, 50000, 50100, 50100},
                                       {4, 50200, 50400, 50400},
                                       {5, 50688, 50689, 51200},
                                       {6, 51200, 51210, 51210}}));
    open_unit();
    // File 2 lies between two gaps, and the three become one from 50400 to 50688. File 1 has files
    // on both sides and leaves a gap of its own, and 6 joins the free tail.
    FileIO(fio::remove, 2);
    FileIO(fio::remove, 1);
    FileIO(fio::remove, 6);
    EXPECT_EQ(closed_table(), (Entries{{0, 50400, 50688, 50688},
                                       {0, 50100, 50200, 50200},
                                       {0, 51200, end, end},
                                       {3, 50000, 50100, 50100},
                                       {4, 50200, 50400, 50400},
                                       {5, 50688, 50689, 51200}}));
}

TEST(FileTable, StatisticsAndDump) {
    open_with(2, {{0, 60440, 61440, 61440},
                  {0, 61440, 65536, 65536},
                  {7, 40448, 40548, 40960},
                  {8, 40450, 40460, 40460}});
    std::array<Word, 6> n{};
    const auto statistics = [&](Word unit) {
        return fistat(unit, n[0], n[1], n[2], n[3], n[4], n[5]);
    };
    EXPECT_EQ(statistics(1), unit_state::open);
    // File 8 lies inside 7, so the used words are 40960 - 40448 = 512. The gap of 1000 words and
    // the tail of 4096 are reported apart.
    EXPECT_THAT(n, ElementsAre(2, 2, 512, 1000, 4096, 8));
    EXPECT_EQ(statistics(2), unit_state::closed);
    EXPECT_EQ(statistics(6), unit_state::no_such_unit);

    // Transfers nothing, but moves the read pointer of 7 from 40448 to 40453, as the dump shows.
    FileIO(fio::read, 7, 0, nullptr, 5);
    EXPECT_EQ(
        output_of(fdump),
        "\n\n dumping /fiocom/, unit = 1 NFiles =     4 SizExt =     32768 WInBlk =       512\n"
        "                   defal = F LstWrd =       65536 FType=2 FMxFil=10000\n"
        "    \n"
        " Number           0          0          7          8\n"
        " Base         60440      61440      40448      40450\n"
        " End          61440      65536      40548      40460\n"
        " End1         61440      65536      40960      40460\n"
        " Wr Pntr      60440      61440      40448      40450\n"
        " Rd Pntr      60440      61440      40453      40450\n"
        " Length        1000       4096        100         10\n");
}

// Gives the message for the first overlapping pair, with the later slot in the outer loop, or
// nothing. The order matters, because the test expects FIOCnC to name the same pair.
std::optional<std::string> first_overlap_by_all_pairs(const FileTable& table) {
    for (Word i = 2; i <= table.NFiles; ++i) {
        for (Word j = 1; j < i; ++j) {
            const TableEntry &p = table[i], &q = table[j];
            // Nesting is judged by End, without the slack, whereas the overlap below is judged by
            // End1.
            const bool nested =
                (p.Base >= q.Base && p.End <= q.End) || (q.Base >= p.Base && q.End <= p.End);
            // Extents that only touch do not overlap. One file may lie inside another, but nothing
            // may overlap free room, not even an empty file in the middle of it.
            if (q.End1 > p.Base && q.Base < p.End1 && !(nested && p.Number > 0 && q.Number > 0)) {
                // The message names slots of the table, not file numbers.
                return formatted("(' File overlap error for Unit=1 Files=',2I5,'.')", i, j);
            }
        }
    }
    return std::nullopt;
}

TEST(FileTable, TheCheckFindsWhatComparingAllPairsFinds) {
    open_new_unit(1);
    // Refers to the table that FIOCnC(1) checks, so entries set here need no other call to take
    // effect.
    const FileTable table(1);
    std::mt19937 random(3);
    for (int round = 0; round < 400; ++round) {
        table.NFiles = 3 + round % 3;
        for (Word slot = 1; slot <= table.NFiles; ++slot) {
            // In odd rounds slot 1 gets number 0 and is free room; in even rounds all the entries
            // are files.
            const Word number = slot - round % 2;
            // Bases of 0 to 6 and lengths of 0 to 3 crowd the entries, so overlapping, nested,
            // touching and empty extents all turn up.
            const Word base = random() % 7;
            const Word end = base + random() % 4;
            // One file in four gets a word of slack. Free room gets none.
            table[slot] = new_entry(number, base, end, end + (number > 0 && random() % 4 == 0));
        }
        if (const auto line = first_overlap_by_all_pairs(table)) {
            // The check ends the process when it finds an overlap, so it runs in a child; without
            // one it must return.
            ASSERT_THAT(run_child([] { FIOCnC(1); }), EndsInError(*line));
        } else {
            FIOCnC(1);
        }
    }
}

TEST(StoredTable, ANewUnitHasOneFreeEntry) {
    open_unit(open_mode::create);
    const RawWords unit = read_words("unit");
    const Word length = std::ssize(unit);
    EXPECT_GE(length, 65536);
    // Word 0 counts the entries and word 1 is the end of the unit. From word 4 on an entry takes
    // four words, so 10000 entries end at 40004, and the next multiple of 512 is 40448.
    EXPECT_THAT(std::span(unit).first(8),
                ElementsAre(1, length, 40448, 0, 0, 40448, length, length));
}

TEST(StoredTable, TheOldFormatIsWrittenBackAsItIs) {
    open_with(1, {{0, 853, 65536, 65536}});
    // Leaves a single free word. File 9 takes it, so no free entry remains and the table has two
    // entries.
    FileIO(fio::create, 7, 65536 - 853 - 1);
    FileIO(fio::create, 9, 1);
    fclose(1, dispose::keep);
    const RawWords unit = read_words("unit");
    // The old format packs the count and the first number into word 0, as 2 * 10000 + 7.
    EXPECT_THAT(std::span(unit).first(9),
                ElementsAre(20007, 853, 65535, 65535, 9, 65535, 65536, 65536, 65536));
}

TEST(StoredTable, GrowthOfTheFileBecomesFreeRoom) {
    // Free room at the end is stretched to the new length, while behind a file a new free entry is
    // made, which comes first in the table.
    for (const Word number : {0, 5}) {
        write_words("unit", unit_with_table(2, {{number, 40448, 65536, 65536}}, 65536));
        std::filesystem::resize_file("unit", 8 * 70000);
        open_unit();
        EXPECT_EQ(closed_table()[0], (RawEntry{0, number == 0 ? 40448 : 65536, 70000, 70000}));
    }
}

TEST(StoredTable, AFullTableReopensEvenAfterGrowth) {
    for (const auto& [format, capacity] : {std::pair{1, 213}, {2, 10000}}) {
        Entries entries;
        // Entry 0 is one free word and the rest are files of one word, which leaves no slot for
        // the room gained by growth.
        for (Word i = 0; i < capacity; ++i) entries.push_back({i, 70000 + i, 70001 + i, 70001 + i});
        write_words("unit", unit_with_table(format, entries, 70000 + capacity));
        std::filesystem::resize_file("unit", 8 * 90000);
        open_unit();
        EXPECT_EQ(ITqry(capacity - 1), 1);
        const std::string overflow = formatted(
            "(' Overflow in FileIO:  too many files for Unit  1 max is',I6,'.')", capacity);
        // Two words do not fit the single free word, so the file would need another entry. The old
        // format runs out of slots at 213, whereas in the new one the numbers 1 to 9999 are used
        // up first.
        expect_failures({{[] { file_query(fio::create_automatic, 1, 2); },
                          format == 1 ? overflow : " FileIO ran out of file numbers."}});
        EXPECT_EQ(closed_table(), entries);
    }
}

TEST(StoredTable, IsNotWrittenToAUnitThatWasNotOpenedOrIsReadOnly) {
    const RawWords unit = unit_with_table(2, {{5, 40448, 65536, 65536}}, 65536);
    write_words("unit", unit);
    open_unit(open_mode::read_only);
    FileIO(fio::remove, 5);
    fclose(all_units, dispose::keep);
    Word size = 0;
    // NtrOpn opens the unit without reading its table, so fclose must not write the one left from
    // before, which lacks file 5.
    NtrOpn(1, open_mode::existing, "unit", 0, size);
    fclose(1, dispose::keep);
    EXPECT_EQ(read_words("unit"), unit);
}

TEST(StoredTable, DamageIsNamed) {
    const Entries sound{{0, 50000, 51000, 51000},
                        {0, 60000, 65536, 65536},
                        {5, 40448, 40500, 50000},
                        {6, 51000, 60000, 60000}};
    const std::string bad = " Bad file opened by FileIO:  Unit=1 ";
    const struct {
        // Entry i starts at word 4 * i, so word 18 is the End of entry 4 and word 15 the End1 of
        // entry 3.
        Word address, value;
        std::string message;
    } cases[] = {
        {0, 0, bad + "NFiles=         0 MaxFFi=     10000.\n"},
        {0, 2140000, bad + "NFiles=       214 MaxFFi=     10000.\n"},
        {1, 65537, bad + "LstWrd=     65537 LenFil=     65536 NIntWP=1.\n"},
        {16, 4, bad + "I=  4 FPrev=    5 FCur=    4.\n"},
        {18, 70000, bad + "I=  4 File=    6\n Base=     51000 End=     70000 LstWrd=     65536.\n"},
        {13, 40003, bad + "I=  3 File=    5\n Base=     40003"},
        {15, 40499,
         " Internal consistency error detected in FileIO for unit 1 I=   3 J=   0 IFail= 1.\n"},
        {7, 65536, "I=   1 J=   0 IFail= 2."},
        {16, 5, "I=   4 J=   0 IFail= 4."},
        {15, 50001,
         "Files=    3    1.\n Internal consistency error detected in FileIO for unit 1 I=   3 J=   1"},
    };
    // One word is changed per case. For instance, 2140000 reads as 214 entries, one above the old
    // format's limit, and an End1 of 50001 reaches one word into the free room at 50000.
    for (const auto& [address, value, message] : cases) {
        write_words("unit", unit_with_table(2, sound, 65536));
        poke("unit", address, value);
        expect_failures({{[] { open_unit(); }, message}});
    }
}

}  // namespace
}  // namespace morva
