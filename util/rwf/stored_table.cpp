/*
 * Turns the stored words of a unit's file table into the table in memory and back. load_table
 * finds out which of two layouts the unit has, unpacks the records, checks them against the size
 * of the unit and takes in words added since; create_table builds a table with one free entry
 * instead. Both set Opened as their last step, and fioclo tests it before it packs the table in
 * its own layout and writes it. The unit must already be open for NtrIO, which does the transfers.
 */
#include "util/rwf/stored_table.h"

#include <algorithm>
#include <vector>

#include "util/link/job_streams.h"
#include "util/rwf/file_table.h"

namespace morva {
namespace {

constexpr Word record_words = 4;

struct Format {
    Word type;
    Word capacity;
    Word first_entry;  ///< the word at which entry 1 starts
    Word words;
};
// The extra word leaves room for LstWrd behind a full table: with 213 entries it is word 852, the
// last of 853.
constexpr Format old_format{1, 213, 0, 213 * record_words + 1};
// One record more than max_entries, since record 0 is the header and entry 1 starts at word 4.
constexpr Format new_format{2, max_entries, record_words, (max_entries + 1) * record_words};

/// What a format-1 table multiplies its entry count by, and so the least that its word 0 holds.
constexpr Word count_factor = 10000;

// The words of record 0 in format 2.
constexpr Word count_word = 0;
constexpr Word length_word = 1;
constexpr Word first_data_word = 2;

constexpr Word growth_in_blocks = 64;
constexpr Word largest_growth = 128 * 1024 * 1024;

void transfer(bool write, Word unit, std::span<Word> words) {
    // The negative unit makes NtrIO wait for the transfer, and the negative length makes it start
    // at word 0 instead of at the current position.
    NtrIO(write, -unit, 0, -std::ssize(words), words.data());
}

std::vector<Word> read_first_words(Word unit, Word count) {
    std::vector<Word> words(count);
    transfer(false, unit, words);
    return words;
}

Format detect_format(Word unit) {
    const Word first = read_first_words(unit, 1)[count_word];
    // A first word of 37 is the entry count of format 2, and 50012 can only come from format 1.
    // Just 10000 fits both and needs the closer look below.
    if (first != count_factor) return first < count_factor ? new_format : old_format;

    // Either a full table of format 2, or one of format 1 with a single free entry. In the latter
    // these two words are the entry's Base and End, so they cannot fall.
    const std::vector<Word> head = read_first_words(unit, record_words);
    return head[length_word] > head[first_data_word] ? new_format : old_format;
}

std::span<Word> record_of(std::span<Word> words, const Format& format, Word slot) {
    // Slots count from 1. One past the last entry is allowed, as format 1 keeps LstWrd there.
    return words.subspan(format.first_entry + (slot - 1) * record_words);
}

void set_format(const FileTable& table, const Format& format) {
    table.FType = format.type;
    table.FMxFil = format.capacity;
}

template <class... Values>
bool reject(std::string_view layout, const Values&... values) {
    write_fmt(io.IOut, layout, values...);
    return false;
}

bool unpack(const FileTable& table, const Format& format, std::span<Word> words) {
    const bool old = format.type == old_format.type;
    const Word count = old ? words[count_word] / count_factor : words[count_word];
    // The count bounds the loop and the offsets into `words`, so it is checked before anything is
    // entered in the table.
    if (!within(count, 1, format.capacity)) {
        return reject("(' Bad file opened by FileIO:  Unit=',I1,' NFiles=',I10,' MaxFFi=',I10,'.')",
                      table.unit, count, max_entries);
    }

    set_format(table, format);
    table.NFiles = count;
    table.LstWrd = old ? record_of(words, format, count + 1)[0] : words[length_word];
    table[0].End = old ? 0 : words[first_data_word];
    for (Word slot = 1; slot <= count; ++slot) {
        const std::span<const Word> record = record_of(words, format, slot);
        table[slot] = new_entry(record[0], record[1], record[2], record[3]);
    }
    // The first Number still carries the count here: 50012 gave 50012 / 10000 = 5 entries above
    // and leaves file number 12.
    if (old) table[1].Number %= count_factor;
    return true;
}

std::vector<Word> pack(const FileTable& table) {
    const bool old = table.FType == old_format.type;
    const Format& format = old ? old_format : new_format;
    std::vector<Word> words(format.words);
    for (Word slot = 1; slot <= table.NFiles; ++slot) {
        const TableEntry& entry = table[slot];
        // The order of the four fields must match the one in which unpack hands them to new_entry.
        std::ranges::copy(std::array{entry.Number, entry.Base, entry.End, entry.End1},
                          record_of(words, format, slot).begin());
    }
    if (old) {
        // Added, not assigned: the loop has already put the first entry's Number into this word.
        words[count_word] += count_factor * table.NFiles;
        record_of(words, format, table.NFiles + 1)[0] = table.LstWrd;
    } else {
        words[count_word] = table.NFiles;
        words[length_word] = table.LstWrd;
        words[first_data_word] = table[0].End;
    }
    return words;
}

bool fits_unit(const FileTable& table, const Format& format, Word unit_size) {
    if (table.LstWrd > unit_size) {
        return reject(
            "(' Bad file opened by FileIO:  Unit=',I1,' LstWrd=',I10,' LenFil=',I10,"
            "' NIntWP=',I1,'.')",
            table.unit, table.LstWrd, unit_size, fiocom.NIntWP);
    }
    for (Word slot = 1; slot <= table.NFiles; ++slot) {
        const TableEntry& entry = table[slot];
        // Slot 1 is compared with 0, which rules out negative numbers. Equal neighbours pass,
        // since several free entries may share number 0.
        const Word previous = slot > 1 ? table[slot - 1].Number : 0;
        if (entry.Number < previous) {
            return reject(
                "(' Bad file opened by FileIO:  Unit=',I1,' I=',I3,' FPrev=',I5,' FCur=',I5,'.')",
                table.unit, slot, previous, entry.Number);
        }
        // An entry with room must not start inside the words of the table itself; one without room
        // occupies nothing and may.
        const bool covers_table = entry.Base < format.words && entry.End1 > entry.Base;
        if (entry.Base < 0 || covers_table || !within(entry.End, entry.Base, table.LstWrd)) {
            return reject(
                "(' Bad file opened by FileIO:  Unit=',I1,' I=',I3,' File=',I5,/,"
                "' Base=',I10,' End=',I10,' LstWrd=',I10,'.')",
                table.unit, slot, entry.Number, entry.Base, entry.End, table.LstWrd);
        }
    }
    return true;
}

/// Makes free room of what the unit has grown by since its table was stored. A full table that
/// would need an entry for it does without, until a later opening finds one.
void adopt_growth(const FileTable& table, Word unit_size) {
    TableEntry* last = &table[1];
    for (TableEntry& entry : table.entries()) {
        if (entry.End1 >= last->End1) last = &entry;
    }
    // If the table was stored with 100000 words and the unit now has 150000, a free last room
    // simply ends at 150000. Behind a file, the words from its End1 to 150000 become a new free
    // entry.
    if (last->is_free()) {
        table.LstWrd = last->End = last->End1 = unit_size;
    } else if (Word slot = 0; table.NFiles < table.FMxFil) {
        table.LstWrd = unit_size;
        FIOAdd(table.unit, 0, last->End1, unit_size, unit_size, slot);
    }
}

}  // namespace

bool load_table(Word unit, const UnitStatus& status) {
    const FileTable table(unit);
    table.WInBlk = status.block;
    // The growth step is 64 blocks, cut to what fits into 128 Mi words but at least one block: a
    // block of 4 Mi words gives 32 of them. The division needs a block above 0.
    table.SizExt =
        status.block * std::clamp<Word>(largest_growth / status.block, 1, growth_in_blocks);
    table.defal = false;

    const Format format = detect_format(unit);
    // All words of the format are read, however few slots are in use, so a shorter unit ends the
    // process in NtrIO.
    std::vector<Word> words = read_first_words(unit, format.words);
    if (!unpack(table, format, words) || !fits_unit(table, format, status.size)) return false;
    // fits_unit has refused a LstWrd beyond the unit, so a difference here means growth.
    if (table.LstWrd != status.size) adopt_growth(table, status.size);
    table.Opened = true;
    return true;
}

void create_table(Word unit, const UnitStatus& status) {
    const FileTable table(unit);
    table.WInBlk = status.block;
    table.SizExt = capped_product(growth_in_blocks, status.block);
    table.defal = false;

    const Word header = std::max(new_format.words, status.block);
    Word added = 0;
    if (status.size <= header) NtrExt(unit, header - status.size + 1, added);
    // NtrExt may add more than was asked for, so the end is taken from what it reports.
    table.LstWrd = status.size + added;

    set_format(table, new_format);
    table.NFiles = 1;
    // Data start on a block boundary: with blocks of 512 words, the 40004 words of the table round
    // up to 40448.
    table[0].End = round_up(header, status.block);
    table[1] = new_entry(0, table[0].End, table.LstWrd, table.LstWrd);
    table.Opened = true;
}

void fioclo(Word unit) {
    const FileTable table(unit);
    // A write to a read-only unit would end the process in NtrIO, so such a table is just marked
    // as closed.
    if (unit_status(unit).writable && table.Opened) {
        std::vector<Word> words = pack(table);
        transfer(true, unit, words);
    }
    table.Opened = false;
}

}  // namespace morva
