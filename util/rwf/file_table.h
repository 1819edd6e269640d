// The table of numbered files that each of units 1 to 5 carries, and the routines that keep it.
// They are FileIO's own and run under its lock. Slots count from 1.
//
// Between calls these invariants hold; FIOCnC reports a breach of the first five by its number.
//   1. 0 <= Base <= End <= End1, and a file's pointers lie between Base and End.
//   2. The free entry that ends the unit, the tail, is the last of the free entries.
//   3. The entries are sorted by number, so the free ones come first.
//   4. No two files have the same number.
//   5. Rooms overlap only between two files of which one, a subfile, lies in the other's data.
//   6. Each word from the first data word to LstWrd - 1 belongs to one free entry or parent file.
#pragma once

#include <array>
#include <span>

#include "util/base/word.h"
#include "util/rwf/file_numbers.h"

namespace morva {

/// Positions are words of the unit; the ends are exclusive.
struct TableEntry {
    Word Number;  ///< within the unit; 0 for free room
    Word Base;
    Word End;   ///< of the data
    Word End1;  ///< of the room: the words from End on are slack
    Word WrPntr;
    Word RdPntr;

    bool is_file() const { return Number > 0; }
    bool is_free() const { return Number == 0; }
    Word length() const { return End - Base; }
    Word room() const { return End1 - Base; }
    bool data_lies_in(const TableEntry& other) const {
        return other.Base <= Base && End <= other.End;
    }
};

/// An entry with its pointers at the start.
constexpr TableEntry new_entry(Word number, Word base, Word end, Word room_end) {
    return {number, base, end, room_end, base, base};
}

constexpr Word max_entries = 10000;

/// Slot 0 is no entry: its End is the unit's first data word.
using TableSlots = std::array<TableEntry, max_entries + 2>;

/// The state of the numbered-file layer. A unit's words mean something only while it is Opened.
struct FileIOState {
    template <class T>
    using PerUnit = Numbered<T, max_file_units>;

    Word IPrtFI;              ///< not 0: trace every call; 2 or more: and the words transferred
    Word NIntWP;              ///< integers per word
    PerUnit<Word> SizExt;     ///< words added beyond the need when a new file makes the unit grow
    PerUnit<Logical> Opened;  ///< the table is loaded
    PerUnit<Word> LstWrd;     ///< the length of the unit as the table knows it
    PerUnit<Word> NFiles;     ///< entries, free ones included
    PerUnit<Word> WInBlk;     ///< block size in words
    PerUnit<Logical> defal;   ///< new files take whole blocks
    PerUnit<Word> FType;      ///< format of the stored table
    PerUnit<Word> FMxFil;     ///< entries that this format holds
    PerUnit<TableSlots> FilTab;
};
static_assert(words_in<FileIOState> == 300102);
extern FileIOState fiocom;

/// One unit's part of `fiocom`.
struct FileTable {
    explicit FileTable(Word unit_number) : unit(unit_number) {}

    const Word unit;
    Word& SizExt = fiocom.SizExt(unit);
    Logical& Opened = fiocom.Opened(unit);
    Word& LstWrd = fiocom.LstWrd(unit);
    Word& NFiles = fiocom.NFiles(unit);
    Word& WInBlk = fiocom.WInBlk(unit);
    Logical& defal = fiocom.defal(unit);
    Word& FType = fiocom.FType(unit);
    Word& FMxFil = fiocom.FMxFil(unit);
    TableSlots& FilTab = fiocom.FilTab(unit);

    TableEntry& operator[](Word slot) const { return FilTab[slot]; }
    std::span<TableEntry> entries() const { return std::span(FilTab).subspan(1, NFiles); }
    bool is_tail(const TableEntry& entry) const { return entry.is_free() && entry.End1 == LstWrd; }
};

constexpr bool is_file_unit(Word unit) { return within(unit, 1, max_file_units); }

/// Calls `visit(table)` for each unit that is opened.
template <class Visit>
void for_each_opened_table(Visit visit) {
    for (Word unit = 1; unit <= max_file_units; ++unit) {
        if (fiocom.Opened(unit)) visit(FileTable(unit));
    }
}

constexpr Word no_unit = -1;
constexpr Word no_slot = -1;

/// Looks a file up. `number` and `slot` are 0 if it does not exist; `unit` is no_unit if the file
/// number is illegal.
void fiofil(Word file, Word& number, Word& unit, Word& slot);

/// Inserts an entry after all whose number is not greater. A full table ends the process.
void FIOAdd(Word unit, Word number, Word base, Word end, Word room_end, Word& slot);

/// Enters a new file: in the first free entry that holds it if `reuse`, otherwise or failing that
/// at the end of the unit, which grows. With `round` it takes whole, aligned blocks.
void FIODef(Word file, Word length, Word& number, Word& unit, Word& slot, bool round, bool reuse);

/// The words by which a file can grow in place, or unlimited, and the free entry right after it.
void FIOCkE(Word unit, Word slot, Word& room, Word& free_slot);

/// Grows a file by `words`, which FIOCkE must have allowed.
void fioext(Word unit, Word slot, Word words, Word free_slot);

/// Shortens a file to `length` words and leaves its pointers at the new end. The rest of its room
/// is released with the subfiles in it, passing through the table under the unused `spare_number`.
void truncate_file(Word unit, Word slot, Word length, Word spare_number);

/// Deletes an entry with the subfiles in it and frees its room, unless that is a parent's. Of two
/// files with the same extent neither counts as the parent: only the one named goes.
void fiodel(Word unit, Word slot);

/// Drops the entries that are marked for removal and puts the tail in its place.
void fiocmp(Word unit);

/// Deletes the files numbered `lowest` and above in all opened units.
void fiocln(Word lowest);

}  // namespace morva
