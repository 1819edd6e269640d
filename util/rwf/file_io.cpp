/*
 * Carries out numbered operations on files that live inside units, each unit having a table of its
 * files with their bounds and their read and write pointers. FileIO takes a lock, packs its
 * arguments into a Request and passes it to perform, which picks the handler by the operation's
 * magnitude. Handlers look the file up, check the request against the table, and then change the
 * table or move data. Results go back through the caller's length variable. A failed check prints
 * the call and ends the job, so handlers do not undo earlier steps.
 */
#include "util/rwf/file_io.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "util/base/text.h"
#include "util/base/word_sizes.h"
#include "util/bsd/memory.h"
#include "util/link/job_streams.h"
#include "util/link/threads.h"
#include "util/rwf/file_table.h"
#include "util/rwf/stored_table.h"
#include "util/rwf/table_check.h"
#include "util/rwf/table_report.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

constexpr Word trace_level_with_data = 2;

constexpr std::string_view illegal_file = " Illegal file or unit passed to FileIO.";
constexpr std::string_view already_exists = " Attempt to create file which already exists.";
constexpr std::string_view no_such_file = " FileIO operation on non-existent file.";
constexpr std::string_view no_such_parent = " Attempt to create subfile for non-existent parent.";
constexpr std::string_view outside_parent = " Attempt to create subfile not contained in parent.";
constexpr std::string_view bad_length = " Bad length for file.";

// The overload of FileIO that takes a constant length refuses these operations. One that returns a
// result but is not listed here would have it written to a copy and lost.
constexpr std::array operations_with_result{
    fio::automatic_subfile, fio::length_of,        fio::room_to_grow, fio::unit_of,
    fio::transfer_size,     fio::create_automatic, fio::data_words,   fio::block_size,
    fio::first_free_room,   fio::max_size,         fio::unused_unit,  fio::set_trace};

/// The arguments of one call.
struct Request {
    Word operation;
    Word file;
    Word subfile;
    // Refers to the caller's variable, so even a const Request can deliver a result. The handlers
    // that do so have to read the length before they overwrite it.
    Word& length;
    void* words;
    Word offset;
};

void print_call(const Request& request) {
    write_fmt(io.IOut, "('FileIO: IOper=',I2,' IFilNo(1)=',I6,' Len=',I12,' IPos=',I12,' Q=',I17)",
              request.operation, request.file, request.length, request.offset,
              reinterpret_cast<std::intptr_t>(request.words));
}

/// The end of every failure, once its message is out.
[[noreturn]] void give_up(const Request& request) {
    print_call(request);
    fdump();
    NtrErr("NtrErr Called from FileIO.");
}

[[noreturn]] void fail(const Request& request, std::string_view message) {
    write_fmt(io.IOut, "(A)", message);
    give_up(request);
}

// Some operations pass a unit where others pass a file number; this check has to come before the
// number is used to pick a table. The FileTable returned is a view, and assignments through it
// change the shared table.
FileTable table_of(const Request& request, Word unit) {
    if (!is_file_unit(unit)) fail(request, illegal_file);
    return FileTable(unit);
}

FileTable opened_table(const Request& request, Word unit) {
    const FileTable table = table_of(request, unit);
    if (!table.Opened) fail(request, " FileIO called for a unit not opened.");
    return table;
}

UnitStatus status_of_open_unit(const Request& request, const FileTable& table) {
    const UnitStatus status = unit_status(table.unit);
    if (!status.is_open) fail(request, " Attempt to open FileIO for an unopened NTran Unit.");
    return status;
}

/// Where a file stands in the tables.
struct Place {
    Word unit = no_unit;
    Word slot = 0;

    bool exists() const { return slot != 0; }
    // Call only when exists() holds: slot 0 is an entry of the table too, so a missing file would
    // silently give that one. The reference goes straight into the table, and a slot may stop
    // matching its file once entries are added or deleted.
    TableEntry& entry() const { return FileTable(unit)[slot]; }
};

Place look_up(Word file) {
    Place place;
    Word number = 0;
    fiofil(file, number, place.unit, place.slot);
    return place;
}

// The unit is checked before the slot, so an unopened unit is reported as such and not as a
// missing file.
Place existing_file(const Request& request, std::string_view if_missing) {
    const Place place = look_up(request.file);
    opened_table(request, place.unit);
    if (!place.exists()) fail(request, if_missing);
    return place;
}

// Walks down from the last slot and relies on the numbers ascending with the slots, since it stops
// at the first entry below the candidate. If N is the highest number and N, N - 1 and N - 3 are
// taken, the candidate drops to N - 2 and the walk ends there. Number 0 is not given out.
Word highest_free_number(const Request& request, const FileTable& table) {
    Word number = numbers_per_unit - 1;
    for (Word slot = table.NFiles; slot >= 1 && number >= 1 && table[slot].Number >= number;
         --slot) {
        if (table[slot].Number == number) --number;
    }
    if (number < 1) fail(request, " FileIO ran out of file numbers.");
    return number;
}

Place define_file(Word file, Word length, bool round, bool reuse) {
    Place place;
    Word number = 0;
    FIODef(file, length, number, place.unit, place.slot, round, reuse);
    FIOCnC(place.unit);
    return place;
}

// The operation is passed apart from the request because transfer creates files during a write.
// Length is rounded if the operation or the unit's setting asks for it, and only create_at_end
// forgoes the reuse of room.
Place create_file(const Request& request, Word operation) {
    const Place place = look_up(request.file);
    if (place.exists()) fail(request, already_exists);
    const FileTable table = opened_table(request, place.unit);
    if (request.length <= 0) fail(request, bad_length);
    return define_file(request.file, request.length,
                       operation == fio::create_in_blocks || table.defal,
                       operation != fio::create_at_end);
}

void create_automatic_file(const Request& request) {
    const FileTable table = opened_table(request, request.file);
    const Word file = filnum(highest_free_number(request, table), table.unit);
    if (request.length <= 0) fail(request, bad_length);
    // The exchange hands the old length to define_file and leaves the new file's number in the
    // caller's variable.
    define_file(file, std::exchange(request.length, file), table.defal, true);
}

/// Where the request starts, given the pointer it goes by.
Word start_of(const Request& request, const TableEntry& entry, Word pointer) {
    // A negative file number means counting from the start of the file instead of from the
    // pointer. The sum is capped so that a huge offset fails the range tests instead of wrapping
    // round.
    return capped_sum(request.file < 0 ? entry.Base : pointer, request.offset);
}

void transfer(const Request& request, bool write) {
    Place place = look_up(request.file);
    opened_table(request, place.unit);
    if (request.length < 0) fail(request, " Negative length in FileIO.");
    if (!place.exists() && !write) fail(request, no_such_file);
    // A write creates its file with the length of the transfer, so a write of no words to a
    // missing file ends in the bad length message. The place is replaced because the old one has
    // no slot.
    if (!place.exists()) place = create_file(request, fio::create);

    TableEntry& entry = place.entry();
    Word& pointer = write ? entry.WrPntr : entry.RdPntr;
    const Word start = start_of(request, entry, pointer);
    if (request.file < 0) pointer = entry.Base;
    // With Base 100, End 200, the pointer at 150 and offset 10, a length of 40 ends exactly at 200
    // and passes, while 41 fails. The lower test catches negative offsets.
    if (start < entry.Base || capped_sum(start, request.length) > entry.End) {
        fail(request, " Operation on file out of range.");
    }

    // A length of 0 moves no data but still sets the pointer below, so it serves to position a
    // file: a negative file number with offset 25 puts the pointer at Base + 25.
    if (request.length > 0) {
        NtrIO(write, place.unit, start, -request.length, request.words);
        // A negative operation returns without waiting; the caller then has to use fio::wait
        // before relying on the words.
        if (request.operation >= 0) NtrWat(place.unit);
        if (fiocom.IPrtFI >= trace_level_with_data) {
            write_fmt(io.IOut, "(1X,10D13.5)", words_at(request.words, 0, request.length));
        }
    }
    pointer = start + request.length;
}

/// Moves the parent's write pointer over the words of a new subfile and returns where they start.
Word claim_parent_words(const Request& request, TableEntry& parent) {
    const Word start = start_of(request, parent, parent.WrPntr);
    if (request.file < 0) parent.WrPntr = parent.Base;
    // Start has to lie within the parent before the length is compared, so that End - start cannot
    // be negative. With the pointer at 120, offset 10 and length 50, the subfile gets 130 to 180,
    // and the next one without an offset starts at 180.
    if (!within(start, parent.Base, parent.End)) fail(request, outside_parent);
    if (request.length < 0) fail(request, bad_length);
    if (request.length > parent.End - start) fail(request, outside_parent);
    parent.WrPntr = start + request.length;
    return start;
}

void add_subfile(Word unit, Word number, Word start, Word length) {
    Word slot = 0;
    FIOAdd(unit, number, start, start + length, start + length, slot);
    FIOCnC(unit);
}

// The caller picks the subfile's number, which must be unused, not 0 and in the parent's unit. The
// parent's entry is finished with before the subfile is added, as adding may shift the slots.
void create_subfile(const Request& request) {
    FIOCnC(look_up(request.file).unit);
    const Place parent = existing_file(request, no_such_parent);
    const Word start = claim_parent_words(request, parent.entry());
    if (look_up(request.subfile).exists()) fail(request, already_exists);
    if (unit_part(request.subfile) != parent.unit) fail(request, outside_parent);
    if (number_part(request.subfile) == 0) fail(request, illegal_file);
    add_subfile(parent.unit, number_part(request.subfile), start, request.length);
}

void create_automatic_subfile(const Request& request) {
    const FileTable table = opened_table(request, unit_part(request.file));
    const Place parent = look_up(request.file);
    if (!parent.exists()) fail(request, no_such_parent);
    const Word number = highest_free_number(request, table);
    // The parent's words are claimed while the arguments are evaluated, before the table gets its
    // new entry. Only afterwards may the length be replaced by the subfile's number.
    add_subfile(table.unit, number, claim_parent_words(request, parent.entry()), request.length);
    request.length = filnum(number, table.unit);
}

void remove_file(const Request& request) {
    FIOCnC(look_up(request.file).unit);
    const Place place = existing_file(request, " Attempt to delete non-existent file.");
    fiodel(place.unit, place.slot);
    FIOCnC(place.unit);
}

void remove_files_from(Word lowest) {
    FIOCnC(all_units);
    fiocln(lowest);
    FIOCnC(all_units);
}

// The request's length is the increase, not the new size. Negative room counts as no limit, so the
// test applies only to room of 0 or more.
void grow_file(const Request& request, const Place& place) {
    Word room = 0;
    Word free_slot = 0;
    FIOCkE(place.unit, place.slot, room, free_slot);
    if (room >= 0 && request.length > room) {
        fail(request, " FileIO could not perform the requested extension.");
    }
    fioext(place.unit, place.slot, request.length, free_slot);
}

void resize_file(const Request& request) {
    FIOCnC(look_up(request.file).unit);
    const Place place = existing_file(request, no_such_file);
    // The length is a change: for a file of 100 words, -30 leaves 70, 30 makes 130, and -100 or
    // less deletes the file. A change of 0 does nothing, except that a file already empty is
    // deleted.
    const Word new_length = capped_sum(place.entry().length(), request.length);
    if (new_length <= 0) {
        fiodel(place.unit, place.slot);
    } else if (request.length < 0) {
        // Shortening needs an unused file number, and ends the job if the unit has none left.
        truncate_file(place.unit, place.slot, new_length,
                      highest_free_number(request, FileTable(place.unit)));
    } else if (request.length > 0) {
        grow_file(request, place);
    }
    FIOCnC(place.unit);
}

void tidy_tail(const Request& request) {
    const FileTable table = opened_table(request, request.file);
    FIOCnC(table.unit);
    for (Word slot = 1; slot <= table.NFiles; ++slot) {
        TableEntry& tail = table[slot];
        // Only a free entry that reaches the unit's last word can be given back; free room between
        // files is passed over.
        if (!tail.is_free() || tail.End != table.LstWrd) continue;
        // The unit is asked to give the room back, which units on this platform never do.
        Word change = 0;
        NtrExt(table.unit, tail.Base - table.LstWrd, change);
        table.LstWrd += change;
        // The entry is rewritten to end at the new last word, so LstWrd has to be updated first.
        // If Base is 900 and LstWrd falls from 1000 to 900, no room is left and the entry goes.
        tail = new_entry(tail.Number, tail.Base, table.LstWrd, table.LstWrd);
        if (tail.room() == 0) fiodel(table.unit, slot);
        // Deleting may shift the slots, so the loop does not go on after a change.
        return FIOCnC(table.unit);
    }
}

void open_unit(const Request& request, Word operation) {
    // The file argument is a unit here. Its table need not be opened yet, so only the unit itself
    // is checked. Initialising makes a new table, while opening loads the stored one and ends the
    // job if that fails.
    const FileTable table = table_of(request, request.file);
    const UnitStatus status = status_of_open_unit(request, table);
    if (operation == fio::initialise) {
        create_table(table.unit, status);
    } else if (!load_table(table.unit, status)) {
        give_up(request);
    }
    FIOCnC(table.unit);
}

void close_units(const Request& request) {
    FIOCnC(request.file);
    // A single unit has to be a valid one, though not opened; all_units closes just those with an
    // opened table.
    if (request.file != all_units) return fioclo(table_of(request, request.file).unit);
    for_each_opened_table([](const FileTable& table) { fioclo(table.unit); });
}

void set_growth(const Request& request) {
    const FileTable table = opened_table(request, request.file);
    if (request.length < 0) {
        write_fmt(io.IOut, "(' FileIO was passed a negative default extension',I12)",
                  request.length);
        give_up(request);
    }
    table.SizExt = request.length;
}

// A missing file gives 0 instead of ending the job, so callers can ask before creating. An empty
// subfile gives 0 as well.
Word length_of(Word file) {
    const Place place = look_up(file);
    return place.exists() ? place.entry().length() : 0;
}

// Negative room, which grow_file takes as no limit, is handed to the caller unchanged.
Word room_to_grow(const Request& request) {
    const Place place = existing_file(request, no_such_file);
    Word room = 0;
    Word free_slot = 0;
    FIOCkE(place.unit, place.slot, room, free_slot);
    return room;
}

Word transfer_size(const Request& request) {
    request.length = 0;
    const FileTable table = opened_table(request, look_up(request.file).unit);
    return status_of_open_unit(request, table).transfer_size;
}

// Takes a unit, where transfer_size takes a file, and answers 0 for an unopened table, where
// transfer_size ends the job.
Word max_size(const Request& request) {
    request.length = 0;
    const FileTable table = table_of(request, request.file);
    return table.Opened ? status_of_open_unit(request, table).max_size : 0;
}

Word data_words(Word unit) {
    if (!is_file_unit(unit)) return no_unit;
    const FileTable table(unit);
    // Counts the words after entry 0, so what that entry covers is left out, while free room
    // between files is included.
    return table.Opened ? table.LstWrd - table[0].End : 0;
}

// Looks at slot 1 alone; -1 tells a slot in use from a free one without room.
Word first_free_room(const FileTable& table) { return table[1].is_free() ? table[1].room() : -1; }

Word unused_unit() {
    // Searches from the top, so low unit numbers are handed out last.
    for (Word unit = max_file_units; unit >= 1; --unit) {
        if (!fiocom.Opened(unit)) return unit;
    }
    return no_unit;
}

/// The operations that leave a result in the length.
Word answer(const Request& request, Word operation) {
    switch (operation) {
        case fio::length_of: return length_of(request.file);
        case fio::room_to_grow: return room_to_grow(request);
        case fio::unit_of: return unit_part(request.file);
        case fio::transfer_size: return transfer_size(request);
        case fio::data_words: return data_words(request.file);
        case fio::block_size: return opened_table(request, request.file).WInBlk;
        case fio::first_free_room: return first_free_room(opened_table(request, request.file));
        case fio::max_size: return max_size(request);
        case fio::unused_unit: return unused_unit();
        // The file argument carries the new trace level, and the old one is returned so that the
        // caller can restore it.
        case fio::set_trace: return std::exchange(fiocom.IPrtFI, request.file);
        default: fail(request, " Unrecognized operation in FileIO.");
    }
}

void perform(const Request& request) {
    // The sign is dropped for the choice of handler; it matters only to transfer, which reads it
    // from the request.
    switch (const Word operation = magnitude(request.operation)) {
        case fio::create:
        case fio::create_in_blocks:
        case fio::create_at_end: create_file(request, operation); break;
        case fio::create_automatic: create_automatic_file(request); break;
        case fio::write: transfer(request, true); break;
        case fio::read: transfer(request, false); break;
        case fio::wait: NtrWat(request.file == 0 ? 0 : look_up(request.file).unit); break;
        case fio::subfile: create_subfile(request); break;
        case fio::automatic_subfile: create_automatic_subfile(request); break;
        case fio::resize: resize_file(request); break;
        case fio::remove: remove_file(request); break;
        case fio::remove_automatic_files: remove_files_from(first_file::automatic); break;
        case fio::remove_link_files: remove_files_from(first_file::of_link); break;
        case fio::remove_overlay_files: remove_files_from(first_file::of_overlay); break;
        case fio::open:
        case fio::initialise: open_unit(request, operation); break;
        case fio::close: close_units(request); break;
        case fio::tidy_tail: tidy_tail(request); break;
        case fio::set_growth: set_growth(request); break;
        case fio::set_rounding:
            // The length acts as a flag: anything but 0 turns rounding on for files created later
            // in this unit.
            opened_table(request, request.file).defal = request.length != 0;
            break;
        case fio::withdrawn: NtrErr("Call to Fileio with IOper=16 is illegal.");
        default: request.length = answer(request, operation);
    }
}

}  // namespace

void FileIO(Word operation, FileArgument file, Word& length, void* words, Word offset) {
    // Held until the operation is complete, so threads cannot interleave their changes to the
    // tables and pointers.
    const ScopedLock lock(lock::file_io);
    const Request request{operation, file.number, file.subfile, length, words, offset};
    fiocom.NIntWP = intpwp();
    // Changing the trace level is not itself traced.
    if (fiocom.IPrtFI != 0 && operation != fio::set_trace) print_call(request);
    perform(request);
}

void FileIO(Word operation, FileArgument file, const Word& length, void* words, Word offset) {
    // Checked before the lock is taken. Without it, the number of an automatically created file
    // would vanish with the copy, and the caller could not address the file.
    if (std::ranges::count(operations_with_result, magnitude(operation)) > 0) {
        NtrErr(
            c_formatted("FileIO operation %ld needs a Word variable for its result.", operation));
    }
    Word copy = length;
    FileIO(operation, file, copy, words, offset);
}

void FileIO(Word operation, FileArgument file) {
    Word old_level = 0;
    // set_trace returns the old level, so it needs a variable even when the caller has no use for
    // the result; other operations with a result are refused by the constant overload.
    if (magnitude(operation) == fio::set_trace) return FileIO(operation, file, old_level);
    FileIO(operation, file, 0);
}

// The parameter is a copy that serves as both input and result. An operation without a result
// gives back the length passed in.
Word file_query(Word operation, Word file, Word length) {
    FileIO(operation, file, length);
    return length;
}

}  // namespace morva
