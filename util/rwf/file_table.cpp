/*
 * Keeps the tables of numbered files in fiocom: it hands out room and grows, shortens and deletes
 * files. FIODef takes room from a free entry or the tail and enters the file with FIOAdd; fiodel
 * and truncate_file give room back through release_entry, which drops nested files and joins free
 * neighbours. Entries to be dropped are first marked, then fiocmp closes the gaps. Insertions and
 * removals shift later slots, so a slot or reference taken before one may then mean another entry.
 * To grow a file, call FIOCkE first and pass its free slot to fioext.
 */
#include "util/rwf/file_table.h"

#include <algorithm>

#include "util/link/job_streams.h"
#include "util/rwf/file_list.h"
#include "util/rwf/table_report.h"
#include "util/rwf/units.h"

namespace morva {

FileIOState fiocom;

namespace {

constexpr Word free_number = 0;

/// Marks an entry for fiocmp. It also sorts before every other number.
constexpr Word removed = -1;

/// The slot after the leading run of entries that are not files.
Word first_file_slot(const FileTable& table) {
    Word slot = 1;
    while (slot <= table.NFiles && !table[slot].is_file()) ++slot;
    return slot;
}

template <class Predicate>
Word find_free_slot(const FileTable& table, Predicate wanted) {
    for (Word slot = 1; slot <= table.NFiles && table[slot].is_free(); ++slot) {
        if (wanted(table[slot])) return slot;
    }
    return no_slot;
}

template <class Predicate>
bool any_other_entry(const FileTable& table, Word slot, Predicate wanted) {
    return std::ranges::any_of(table.entries(), [&](const TableEntry& other) {
        return &other != &table[slot] && wanted(other);
    });
}

// FIOAdd puts the entry behind the others numbered 0, so it ends the free run and the files after
// it move up one slot.
Word add_free_entry(const FileTable& table, Word base, Word end) {
    Word slot = 0;
    FIOAdd(table.unit, free_number, base, end, end, slot);
    return slot;
}

void remove_entry(const FileTable& table, Word slot) {
    table[slot].Number = removed;
    fiocmp(table.unit);
}

// Changes LstWrd alone: the new words belong to no entry until the caller puts them into one.
void grow_unit(const FileTable& table, Word words) {
    Word added = 0;
    NtrExt(table.unit, words, added);
    table.LstWrd += added;
}

/// The tail, made as an empty entry if a file ends the unit.
Word tail_slot(const FileTable& table) {
    const Word slot = find_free_slot(table, [&](const TableEntry& e) { return table.is_tail(e); });
    if (slot != no_slot) return slot;
    if (first_file_slot(table) > table.NFiles) {
        NtrErr("Fundamental programming error in FileIO called from FIODef.");
    }
    return add_free_entry(table, table.LstWrd, table.LstWrd);
}

/// Takes the words from `start` to `end` out of a free entry.
void take_room(const FileTable& table, Word slot, Word start, Word end) {
    const Word old_base = table[slot].Base;
    table[slot].Base = end;
    if (table[slot].room() == 0) remove_entry(table, slot);
    // The head goes in as removed so that it sorts to the front and leaves the tail last, then
    // becomes free. Taking 128 to 160 from a free entry 100 to 200 leaves 160 to 200 in the old
    // entry and 100 to 128 in the head.
    if (start != old_base) {
        Word head = 0;
        FIOAdd(table.unit, removed, old_base, start, start, head);
        table[head].Number = free_number;
    }
}

bool has_extent_of_room(const TableEntry& entry, const TableEntry& owner) {
    return entry.Base == owner.Base && entry.End == owner.End1;
}

void mark_nested_entries(const FileTable& table, TableEntry& owner) {
    // Tests against a copy, because the owner's end moves when a nested entry has slack beyond it.
    // An empty tail at the owner's end counts as nested too.
    const TableEntry extent = owner;
    for (TableEntry& other : table.entries()) {
        if (&other == &owner || !other.data_lies_in(extent)) continue;
        other.Number = removed;
        owner.End = owner.End1 = std::max(owner.End1, other.End1);
    }
}

/// Joins the room just freed in `slot` to the free entries that touch it.
void merge_with_neighbours(const FileTable& table, Word slot) {
    // One pass is enough, since the joined entry goes on being compared with the rest. Freeing 10
    // to 20 between free entries 0 to 10 and 20 to 30 turns the first into 0 to 20, then the
    // second into 0 to 30.
    TableEntry* current = &table[slot];
    for (TableEntry& other : table.entries().first(first_file_slot(table) - 1)) {
        if (&other == current || other.Number == removed) continue;
        if (other.Base == current->End1) {
            other.Base = current->Base;
        } else if (other.End1 == current->Base) {
            other.End = other.End1 = current->End1;
        } else {
            continue;
        }
        current->Number = removed;
        current = &other;
    }
}

/// Moves a new free entry to the end of the free run, or just before it if it is not the tail.
void move_into_free_run(const FileTable& table, Word slot) {
    const Word first_file = first_file_slot(table);
    if (first_file > table.NFiles) return;
    Word target = std::min(slot, first_file);
    if (target > 1 && !table.is_tail(table[slot])) --target;
    std::rotate(&table[target], &table[slot], &table[slot + 1]);
}

/// Gives up an entry with all that lies in its room.
void release_entry(const FileTable& table, Word slot) {
    TableEntry& entry = table[slot];
    entry.Number = free_number;
    entry.End = entry.End1;
    // A file with exactly this extent is no parent. If there is a parent, the words remain part of
    // its data, so the entry is removed instead of becoming free room.
    const bool is_subfile = any_other_entry(table, slot, [&](const TableEntry& other) {
        return entry.data_lies_in(other) && !has_extent_of_room(other, entry);
    });
    mark_nested_entries(table, entry);

    if (is_subfile) return remove_entry(table, slot);
    merge_with_neighbours(table, slot);
    if (entry.is_free()) move_into_free_run(table, slot);
    fiocmp(table.unit);
}

template <class... Values>
[[noreturn]] void fail_to_add(std::string_view layout, const Values&... values) {
    write_fmt(io.IOut, layout, values...);
    fdump();
    NtrErr("NtrErr called from FIOAdd.");
}

}  // namespace

void fiofil(Word file, Word& number, Word& unit, Word& slot) {
    const Word wanted = number_part(file);
    number = slot = 0;
    unit = wanted != 0 && is_file_unit(unit_part(file)) ? unit_part(file) : no_unit;
    if (unit == no_unit || !fiocom.Opened(unit)) return;

    const std::span<TableEntry> entries = FileTable(unit).entries();
    // The binary search relies on the table being sorted by number; free entries cannot match, as
    // the wanted number is above 0.
    const auto found = std::ranges::lower_bound(entries, wanted, {}, &TableEntry::Number);
    if (found == entries.end() || found->Number != wanted) return;
    number = wanted;
    slot = found - entries.begin() + 1;
}

void FIOAdd(Word unit, Word number, Word base, Word end, Word room_end, Word& slot) {
    const FileTable table(unit);
    if (table.NFiles >= table.FMxFil) {
        fail_to_add("(' Overflow in FileIO:  too many files for Unit',I3,' max is',I6,'.')", unit,
                    table.FMxFil);
    }
    if (table.NFiles < 0)
        fail_to_add("(' Fell through adding file',I10,' to unit',I3)", number, unit);

    for (slot = ++table.NFiles; slot > 1 && table[slot - 1].Number > number; --slot) {
        table[slot] = table[slot - 1];
    }
    table[slot] = new_entry(number, base, end, room_end);
}

void FIODef(Word file, Word length, Word& number, Word& unit, Word& slot, bool round, bool reuse) {
    unit = unit_part(file);
    number = number_part(file);
    const FileTable table(unit);
    const Word alignment = round ? table.WInBlk : 1;
    const Word room = round_up(length, alignment);
    const auto start_in = [&](const TableEntry& entry) { return round_up(entry.Base, alignment); };
    const auto holds_file = [&](const TableEntry& entry) {
        return entry.End1 - start_in(entry) >= room;
    };

    Word source = reuse ? find_free_slot(table, holds_file) : no_slot;
    if (source == no_slot) {
        source = tail_slot(table);
        TableEntry& tail = table[source];
        // Asks for what the aligned file needs beyond the tail's end, plus SizExt. With blocks of
        // 512, a length of 700 and a tail from 600 to 900, start and room are both 1024, so the
        // growth is 124 + 1024 + SizExt. The surplus stays in the tail.
        grow_unit(table, capped_sum(start_in(tail) - tail.End1, room, table.SizExt));
        tail.End = tail.End1 = table.LstWrd;
    }
    const Word start = start_in(table[source]);
    take_room(table, source, start, start + room);
    FIOAdd(unit, number, start, start + length, start + room, slot);
}

void FIOCkE(Word unit, Word slot, Word& room, Word& free_slot) {
    const FileTable table(unit);
    const TableEntry& file = table[slot];
    room = unlimited;
    free_slot = no_slot;
    if (file.End1 == table.LstWrd) return;

    free_slot = find_free_slot(table, [&](const TableEntry& e) { return e.Base == file.End1; });
    if (free_slot == no_slot) {
        if (first_file_slot(table) > table.NFiles) NtrErr("Fell through 30 in FIOCkE.");
        room = file.End1 - file.End;
    } else if (!table.is_tail(table[free_slot])) {
        // The file's own slack counts as well: with data ending at 700, room ending at 1024 and a
        // free entry from 1024 to 2048, it can grow by 1348 words.
        room = table[free_slot].End1 - file.End;
    }
}

void fioext(Word unit, Word slot, Word words, Word free_slot) {
    const FileTable table(unit);
    const Word end = table[slot].End = capped_sum(table[slot].End, words);
    if (end <= table[slot].End1) return;
    table[slot].End1 = end;

    // Where the room that the file grows into will end: at the free entry's end or the unit's.
    Word limit = free_slot != no_slot ? table[free_slot].End1 : table.LstWrd;
    // Reached when the file ends the unit or outgrows the tail; an inner free entry suffices if
    // the caller kept to FIOCkE's limit.
    if (end > limit) {
        grow_unit(table, end - limit);
        limit = table.LstWrd;
    }
    if (free_slot == no_slot) {
        if (end < limit) add_free_entry(table, end, limit);
    } else if (end < limit) {
        table[free_slot].Base = end;
        table[free_slot].End = table[free_slot].End1 = limit;
    } else {
        remove_entry(table, free_slot);
    }
}

void truncate_file(Word unit, Word slot, Word length, Word spare_number) {
    const FileTable table(unit);
    TableEntry& file = table[slot];
    const Word old_room_end = file.End1;
    const Word end = file.End = file.End1 = file.WrPntr = file.RdPntr = file.Base + length;
    Word cut_off = 0;
    // The file must be shortened first, or release_entry could find the cut-off words inside its
    // data and treat them as a subfile.
    FIOAdd(unit, spare_number, end, old_room_end, old_room_end, cut_off);
    release_entry(table, cut_off);
}

void fiodel(Word unit, Word slot) {
    const FileTable table(unit);
    const auto is_twin = [&](const TableEntry& other) {
        return has_extent_of_room(other, table[slot]);
    };
    // The twin still holds the same words, so no room is freed.
    if (any_other_entry(table, slot, is_twin)) return remove_entry(table, slot);
    release_entry(table, slot);
}

void fiocmp(Word unit) {
    const FileTable table(unit);
    const std::span<TableEntry> entries = table.entries();
    const auto is_marked = [](const TableEntry& entry) { return entry.Number == removed; };
    // The remaining entries keep their order, so the table stays sorted. The swap below does not
    // disturb that, as free entries share the number 0.
    table.NFiles = std::remove_if(entries.begin(), entries.end(), is_marked) - entries.begin();

    const Word last_free = first_file_slot(table) - 1;
    for (Word slot = last_free; slot >= 1; --slot) {
        if (table.is_tail(table[slot])) return std::swap(table[slot], table[last_free]);
    }
}

void fiocln(Word lowest) {
    // The highest number is in the last slot, which is looked up anew each time because fiodel can
    // drop several entries. The argument must be above 0: the free room left behind has number 0
    // and ends the loop.
    for_each_opened_table([lowest](const FileTable& table) {
        while (table[table.NFiles].Number >= lowest) fiodel(table.unit, table.NFiles);
    });
}

}  // namespace morva
