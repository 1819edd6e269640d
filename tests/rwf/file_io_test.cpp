/*
 * Checks FileIO in two ways. RandomRequests sends random legal requests to unit 1, repeats each on
 * a map of plain word vectors, and compares lengths and room totals after each request, so that
 * map and unit must change in step. The other tests use small fixed layouts whose lengths,
 * contents, query answers and messages can be worked out by hand. Requests that must fail run in a
 * child, because an error ends the process that meets it.
 */
#include "util/rwf/file_io.h"

#include <map>
#include <memory>
#include <random>
#include <thread>

#include "tests/support/expectations.h"
#include "tests/support/raw_unit.h"
#include "util/rwf/front_ends.h"
#include "util/rwf/table_report.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

// ITqry gives the length for the buffer, and from_start makes the read begin at the first word
// wherever the file's read pointer stands.
RawWords contents_of(Word file) {
    RawWords words(ITqry(file));
    FileIO(fio::read, from_start(file), std::ssize(words), words.data());
    return words;
}

// Writing to a number not in use makes a file of exactly this length and leaves its write pointer
// at the end. A second store to the same number would start at that pointer and run out of range.
void store(Word file, RawWords words) { FileIO(fio::write, file, std::ssize(words), words.data()); }

/// Makes random legal requests of unit 1, and the same of a plain map.
class RandomRequests {
public:
    explicit RandomRequests(int seed) : random_(seed) {}

    // A free number gets a subfile one time in four and otherwise a new file. For a file that
    // exists, 3 of 20 draws remove it, 4 resize it, 1 reopens the unit or removes a range, and 12
    // transfer data.
    void make_one() {
        // The 16 possible numbers are 1, 251 and so on up to 3751, four in each thousand, so every
        // cut made by remove_range, at 1000, 2000 or 3000, has numbers on both sides.
        const Word number = 250 * below(16) + 1;
        if (!files_.contains(number)) return below(4) == 0 ? add_subfile(number) : create(number);
        switch (below(20)) {
            case 0:
            case 1:
            case 2: return remove(number);
            case 3:
            case 4:
            case 5:
            case 6: return resize(number);
            case 7: return below(10) == 0 ? remove_range() : reopen();
            default: return transfer(number, below(2) == 0);
        }
    }

    // Visits the same 16 numbers that make_one can choose. A file of the map is at least one word
    // long, since create, add_subfile and resize all keep it so; a length of 0 from ITqry
    // therefore means that the number is free.
    void compare() {
        for (Word number = 1; number < 4000; number += 250) {
            const auto found = files_.find(number);
            ASSERT_EQ(ITqry(number), found == files_.end() ? 0 : found->second.length) << number;
        }
        Word used = 0, inside = 0, tail = 0, other = 0;
        fistat(1, other, other, used, inside, tail, other);
        // Each data word must belong to a file, to a gap between files or to the free tail. A
        // subfile adds nothing to the used words, as its words are already counted in its parent.
        ASSERT_EQ(used + inside + tail, file_query(fio::data_words, 1)) << "room was lost";
    }

private:
    // A start above 0 marks a subfile, and forget relies on that. A parent outlives its subfile
    // here, so a use count of 1 means a whole file without subfile.
    struct File {
        std::shared_ptr<RawWords> storage;  ///< shared with its subfile or parent
        Word start = 0;
        Word length = 0;
        Word write_pointer = 0;
        Word read_pointer = 0;
    };

    // The result runs from 0 to limit - 1, so the limit must be positive.
    Word below(Word limit) { return static_cast<Word>(random_() % limit); }

    // Gives the words from this index to the end new random values on both sides. The file must
    // have its storage to itself, because the vector is resized to the file's length and indexed
    // from 0, and from must be less than that length.
    void fill(Word number, Word from) {
        File& file = files_.at(number);
        file.storage->resize(file.length);
        for (Word i = from; i < file.length; ++i) (*file.storage)[i] = below(max_word);
        FileIO(fio::write, from_start(number), file.length - from, &(*file.storage)[from], from);
        file.write_pointer = file.length;
    }

    void create(Word number) {
        // One file in five may have up to 20000 words, the others up to 700, which mixes large
        // gaps with small ones.
        const Word length = 1 + below(below(5) == 0 ? 20000 : 700);
        FileIO(fio::set_rounding, 1, below(2));
        FileIO(fio::set_growth, 1, below(2) * 1000);
        // Listing plain create twice gives it half of the draws.
        FileIO(std::array{fio::create, fio::create, fio::create_in_blocks,
                          fio::create_at_end}[below(4)],
               number, length);
        files_[number] = {std::make_shared<RawWords>(), 0, length};
        // Without this write the map would not know what the new file holds, and a later read
        // could not be compared.
        fill(number, 0);
    }

    void add_subfile(Word number) {
        // Takes the first file at or above a random number as the parent, and may find none.
        const auto parent = files_.lower_bound(below(4000));
        // Shared storage means that the file is a subfile or already has one, so a parent gets at
        // most one subfile and subfiles do not nest.
        if (parent == files_.end() || parent->second.storage.use_count() > 1) return;
        File& whole = parent->second;
        if (whole.length < 2) return;
        // Keeps the subfile inside the parent and away from its first word. With a parent of 10
        // words the start is 1 to 9, and a start of 7 leaves a length of 1 to 3.
        const Word start = 1 + below(whole.length - 1);
        const Word length = 1 + below(whole.length - start);
        FileIO(fio::subfile, {from_start(parent->first), number}, length, nullptr, start);
        // Making a subfile moves the parent's write pointer to just past the subfile; its read
        // pointer stays.
        whole.write_pointer = start + length;
        files_[number] = {whole.storage, start, length};
    }

    // A subfile goes alone, while a parent takes its subfile along. The copy in gone keeps the
    // storage alive, so that the pointers can still be compared after the entry has left the map.
    void forget(Word number) {
        const File gone = files_.extract(number).mapped();
        if (gone.start > 0) return;
        std::erase_if(files_,
                      [&](const auto& other) { return other.second.storage == gone.storage; });
    }

    void remove(Word number) {
        FileIO(fio::remove, number);
        forget(number);
    }

    void remove_range() {
        const Word range = below(3);
        FileIO(fio::remove_overlay_files - range);
        // Range 0 removes the files from 1000 on, range 1 those from 2000 and range 2 those from
        // 3000. The last file is looked up anew on each pass, since forgetting a parent can erase
        // a second entry.
        while (!files_.empty() && files_.rbegin()->first >= 1000 * (range + 1))
            forget(files_.rbegin()->first);
    }

    void resize(Word number) {
        File& file = files_.at(number);
        if (file.storage.use_count() > 1) return;
        const Word room = file_query(fio::room_to_grow, number);
        // Shrinking takes off at most length - 1 words, so one word is left. Both branches can
        // also give a change of 0.
        const Word wanted = below(2) == 0 ? -below(file.length) : below(3000);
        // A negative room means that no later file limits the growth, so the wanted change stands.
        const Word change = room < 0 ? wanted : std::min(wanted, room);
        FileIO(fio::resize, number, change);
        file.length += change;
        file.storage->resize(file.length);
        if (change > 0) fill(number, file.length - change);
        // A cut puts both pointers at the new end. Growth moves only the write pointer, through
        // fill.
        if (change < 0) file.write_pointer = file.read_pointer = file.length;
    }

    // Reads or writes a random stretch, which may be empty. With length 10 and start 4 it covers 0
    // to 6 words.
    void transfer(Word number, bool write) {
        File& file = files_.at(number);
        Word& pointer = write ? file.write_pointer : file.read_pointer;
        const bool rewind = below(2) == 0;
        const Word start = below(file.length);
        // For a read this is only filler, which the words from the file must replace.
        RawWords words(below(file.length - start + 1), below(max_word));
        // Without from_start the offset counts from the current pointer: to reach word 4 with the
        // pointer at 7, it passes -3.
        FileIO(write ? fio::write : -fio::read, rewind ? from_start(number) : number,
               std::ssize(words), words.data(), rewind ? start : start - pointer);
        // The pointer moves to the start of the stretch even if no word is transferred.
        pointer = start + std::ssize(words);

        // Adding file.start turns an index in a subfile into one in the shared storage, so a write
        // through either file is expected to show in the other.
        const auto stored = file.storage->begin() + file.start + start;
        if (write) std::ranges::copy(words, stored);
        // After a write this holds by construction; a misplaced write shows when a later read
        // meets those words.
        ASSERT_TRUE(std::equal(words.begin(), words.end(), stored)) << number;
    }

    void reopen() {
        fclose(1, dispose::keep);
        Word size = 0;
        FOpen(1, open_mode::existing, "unit1", 0, size);
        // Pointers are not kept in the unit, so both start at the first word again, while the
        // lengths and contents must survive.
        for (auto& [number, file] : files_) file.write_pointer = file.read_pointer = 0;
    }

    std::mt19937_64 random_;
    std::map<Word, File> files_;
};

TEST(FileIO, BehavesLikeAMapOfFiles) {
    for (int seed = 0; seed < 4; ++seed) {
        open_new_unit(1);
        RandomRequests requests(seed);
        // A failed ASSERT leaves only the helper it stands in, so the loop has to ask for failures
        // itself.
        for (int i = 0; i < 5000 && !HasFailure(); ++i) {
            requests.make_one();
            requests.compare();
        }
        fclose(1, dispose::remove);
    }
}

TEST(FileIO, ServesSeveralThreads) {
    open_new_unit(1);
    // Destroying the vector joins the threads, so the test does not end before they do.
    std::vector<std::jthread> threads;
    for (Word id = 0; id < 6; ++id) {
        threads.emplace_back([id] {
            for (Word round = 1; round <= 200; ++round) {
                // Filled with the thread's own id, so words from another thread's file would be
                // noticed.
                const RawWords words(round, id);
                Word file = IGetRW(round, 1);
                store(file, words);
                EXPECT_EQ(contents_of(file), words);
                freerw(file);
            }
        });
    }
}

TEST(FileIO, OfTwoFilesWithOneExtentOnlyTheNamedOneGoes) {
    open_new_unit(1);
    store(5, {1, 2, 3});
    EXPECT_EQ(file_query(fio::automatic_subfile, from_start(5), 3), 19999);
    FileIO(fio::subfile, {from_start(5), 6}, 1);
    Word used = 0, other = 0;
    fistat(1, other, other, used, other, other, other);
    // Files 5 and 19999 share one extent of three words and 6 lies inside it, yet the words count
    // once.
    EXPECT_EQ(used, 3);
    FileIO(fio::remove_link_files);
    // Had the removal freed the words that 5 still holds, this file could be placed there and
    // overwrite 1, 2, 3.
    store(7, {9, 9, 9});
    EXPECT_THAT(contents_of(5), ElementsAre(1, 2, 3));
    EXPECT_THAT(contents_of(6), ElementsAre(1));

    // Slack tells the parent from its subfile.
    FileIO(fio::create_in_blocks, 8, 3);
    FileIO(fio::subfile, {from_start(8), 9}, 3);
    FileIO(fio::remove, 9);
    EXPECT_EQ(ITqry(8), 3);
    FileIO(fio::subfile, {from_start(8), 9}, 3);
    FileIO(fio::remove, 8);
    EXPECT_EQ(ITqry(9), 0);
}

TEST(FileIO, ShrinkingTakesTheSubfilesInTheCutOffPart) {
    open_new_unit(1);
    store(5, {1, 2, 3, 4});
    FileIO(fio::subfile, {from_start(5), 6}, 2);
    // Subfile 6 left the write pointer of 5 at word 2, so without from_start 7 gets words 2 and 3,
    // the part cut off next.
    FileIO(fio::subfile, {5, 7}, 2);
    FileIO(fio::resize, 5, -2);
    EXPECT_THAT((std::array{ITqry(5), ITqry(6), ITqry(7)}), ElementsAre(2, 2, 0));
    // File 6 now has the same extent as 5, but only the named file may shrink away.
    FileIO(fio::resize, 6, -2);
    EXPECT_THAT((std::array{ITqry(5), ITqry(6)}), ElementsAre(2, 0));
}

TEST(FileIO, Queries) {
    setenv("MORVA_BLOCKSIZE", "512", 1);
    Word size = 0;
    FOpen(5, open_mode::create, "unit5,1MW", 0, size);
    FileIO(fio::create_in_blocks, 50001, 10);
    FileIO(fio::create, 50002, 10);
    // By now 50001 fills the block from 40448 to 40960, of which 10 words are used and 502 are
    // room to grow. File 50002 follows with 10 words and is the last, hence its -1, and 522 words
    // are taken in all.
    FileIO(fio::tidy_tail, 5);
    const struct {
        Word operation, file, expected;
    } cases[] = {
        {fio::length_of, -50001, 10},       {fio::length_of, 50000, 0},
        {fio::length_of, 60001, 0},         {fio::length_of, 1, 0},
        {fio::unit_of, 70000, 7},           {fio::unit_of, -5, 1},
        {fio::room_to_grow, 50001, 502},    {fio::room_to_grow, 50002, -1},
        {fio::data_words, 5, size - 40448}, {fio::data_words, 1, 0},
        {fio::data_words, 6, -1},           {fio::first_free_room, 5, size - 40448 - 522},
        {fio::block_size, 5, 512},          {fio::transfer_size, 50009, 262144},
        {fio::max_size, 5, 1 << 20},        {fio::max_size, 1, 0},
        {fio::unused_unit, 0, 4},           {fio::set_trace, 0, 0},
    };
    for (const auto& [operation, file, expected] : cases) {
        EXPECT_EQ(file_query(operation, file, 99), expected) << operation << " on " << file;
        // An int cannot take the result of an operation that answers through a Word, so the same
        // requests must now be refused.
        int no_word = 99;
        EXPECT_THAT(run_child([&] { FileIO(operation, file, no_word); }),
                    EndsInError(" needs a Word variable for its result.\n"))
            << operation;
    }
}

TEST(FileIO, TraceShowsCallsAndData) {
    open_new_unit(1);
    const std::string trace = output_of([] {
        FileIO(fio::set_trace, 2);
        store(5, {bits_of(1.5)});
        FileIO(fio::set_trace, 0);
    });
    // The pattern is anchored at both ends, so neither call of set_trace may print a line of its
    // own.
    EXPECT_THAT(trace, ContainsRegex("^FileIO: IOper= 1 IFilNo\\(1\\)=     5 Len=           1"
                                     " IPos=           0 Q=[ 0-9]{17}\n   0.15000D\\+01\n$"));
}

TEST(FileIO, Failures) {
    open_new_unit(1);
    store(5, RawWords(100));
    // Lies right behind 5, which therefore cannot grow by even one word. Both write pointers stand
    // at word 100.
    store(6, RawWords(100));
    const std::string not_contained = " Attempt to create subfile not contained in parent.";
    const std::string out_of_range = " Operation on file out of range.";
    const std::string illegal = " Illegal file or unit passed to FileIO.";
    // The extreme numbers test the arithmetic: min_word has no positive counterpart, and max_word
    // plus max_word does not fit a Word, yet both must end in the ordinary message.
    const struct {
        Word operation;
        FileArgument file;
        Word length, offset;
        std::string message;
    } cases[] = {
        {-31, 5, 0, 0, " Unrecognized operation in FileIO."},
        {min_word, 5, 0, 0, " Unrecognized operation in FileIO."},
        {fio::write, 10000, 1, 0, illegal},
        {fio::create_automatic, 0, 1, 0, illegal},
        {fio::close, 6, 0, 0, illegal},
        {fio::subfile, {-5, 0}, 1, 0, illegal},
        {fio::read, 20005, 1, 0, " FileIO called for a unit not opened."},
        {fio::create, 5, 0, 0, " Attempt to create file which already exists."},
        {fio::subfile, {-5, 6}, 1, 0, " Attempt to create file which already exists."},
        {fio::read, 7, 1, 0, " FileIO operation on non-existent file."},
        {fio::automatic_subfile, 7, 1, 0, " Attempt to create subfile for non-existent parent."},
        {fio::subfile, {-5, 7}, 2, 99, not_contained},
        {fio::subfile, {-5, 20007}, 1, 0, not_contained},
        {fio::write, 5, 1, 0, out_of_range},
        {fio::read, -6, 1, -1, out_of_range},
        {fio::read, -5, max_word, max_word, out_of_range},
        {fio::write, 7, 0, 0, " Bad length for file."},
        {fio::read, 5, -1, 0, " Negative length in FileIO."},
        {fio::remove, 7, 0, 0, " Attempt to delete non-existent file."},
        {fio::open, 2, 0, 0, " Attempt to open FileIO for an unopened NTran Unit."},
        {fio::resize, 5, 1, 0, " FileIO could not perform the requested extension."},
        {fio::set_growth, 1, -3, 0, " FileIO was passed a negative default extension          -3"},
    };
    for (const auto& c : cases) {
        // A Word variable lets operations that return a result get past that requirement and reach
        // the failure under test.
        Word word = 0, length = c.length;
        const Outcome outcome =
            run_child([&] { FileIO(c.operation, c.file, length, &word, c.offset); });
        EXPECT_THAT(outcome,
                    EndsInError("\n Error termination in NtrErr:\n NtrErr Called from FileIO.\n"));
        EXPECT_THAT(outcome.out,
                    AllOf(StartsWith(c.message + "\nFileIO: IOper="), HasSubstr(" dumping ")));
    }

    expect_failures({
        {[] { FileIO(fio::withdrawn); }, "Call to Fileio with IOper=16 is illegal."},
        {[] { FileIO(-fio::create_automatic, 1, 10); },
         " FileIO operation -27 needs a Word variable for its result.\n"},
        {[] { FileIO(fio::automatic_subfile, -5, 10); }, "operation 28 needs a Word variable"},
        {[] { FileIO(fio::length_of, 5); }, "operation 11 needs a Word variable"},
        {[] { FileIO(fio::wait, 0); }, " Illegal unit               0 passed to NtrWat."},
        {[] {
             // Subfile 7 covers words 40 to 59 of file 5. Cutting 5 down to 50 words would split
             // it, which is refused.
             FileIO(fio::subfile, {-5, 7}, 20, nullptr, 40);
             FileIO(fio::resize, 5, -50);
         },
         "IFail= 5."},
    });
}

}  // namespace
}  // namespace morva
