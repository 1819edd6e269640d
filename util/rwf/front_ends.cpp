/*
 * Opens and closes units, allocates and frees scratch files, and moves arrays to and from numbered
 * files, largely by passing requests on to FileIO. FOpen comes before the use of a unit's files
 * and fclose after it, both under one lock. RdWClr goes on from the file's pointer unless given a
 * negated number, while xread and xwrite start at the beginning and convert between packed and
 * full matrices.
 */
#include "util/rwf/front_ends.h"

#include <algorithm>
#include <string>
#include <vector>

#include "util/base/arrays.h"
#include "util/base/packed_storage.h"
#include "util/base/word_sizes.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"
#include "util/link/job_units.h"
#include "util/link/step_options.h"
#include "util/link/threads.h"
#include "util/rwf/labelled_records.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

constexpr Word least_unit_size = 65536;

/// Creates the highest missing file between 2999 and 2000; returns it, or 0 if all exist.
Word create_link_file(Word length, Word unit) {
    // A file has at least one word, so a length of 0 means that the number is unused.
    for (Word number = first_file::automatic - 1; number >= first_file::of_link; --number) {
        const Word file = filnum(number, unit);
        if (file_query(fio::length_of, file) != 0) continue;
        FileIO(fio::create, file, length);
        return file;
    }
    return 0;
}

void check_rw_operation(Word operation, const std::string& routine) {
    if (!within(magnitude(operation), 1, 3)) mrverr("Illegal IOp in " + routine + ".");
}

// Compares the operation with its sign, whereas the transfers use its magnitude. After reading 10
// words with a capacity of 16, the 6 words from a[10] on are cleared.
void clear_after_read(Word operation, Word length, Word capacity, std::span<double> a) {
    if (operation >= rw::read_and_clear && capacity > length) {
        aclear(capacity - length, a.subspan(length));
    }
}

}  // namespace

void FOpen(Word unit, Word mode, std::string_view file_list, Word least_size, Word& size) {
    const ScopedLock lock(lock::open_close);
    const Word answer =
        NtrOpn(unit, mode, file_list, std::max(intpwp() * least_size, least_unit_size), size);
    switch (answer) {
        case opened::failed: NtrErr("ntran open failure returned to fopen.");
        case opened::created:
            // Closed and reopened, so that the table is on disk from the start.
            FileIO(fio::initialise, unit);
            FileIO(fio::close, unit);
            [[fallthrough]];
        case opened::existing: return FileIO(fio::open, unit);
        default:
            write_fmt(io.IOut, "(' illegal newold=',I5,' returned from ntropn for unit',I3)",
                      answer, unit);
            NtrErr("NtrErr called from FOpen.");
    }
}

void fclose(Word unit, Word disposal) {
    const ScopedLock lock(lock::open_close);
    // The table is closed first, while the unit beneath it is still open.
    FileIO(fio::close, unit);
    NtrClo(unit, disposal);
}

Word ITqry(Word file) {
    // The upper bound is 5 x 10000 + 9999 = 59999. Numbers made by from_start are negative and
    // therefore refused.
    if (!within(file, 0, filnum(numbers_per_unit - 1, max_file_units))) {
        write_fmt(io.IOut, "(' ITqry:  IFile=',I20,' out of range.')", file);
        NtrErr("File out of range in ITqry.");
    }
    return file_query(fio::length_of, file);
}

// A positive length gives an automatic file, a negative one a file of that magnitude numbered from
// 2999 down to 2000. A length of 0 allocates nothing and returns 0; if no number is left, the call
// goes to Lnk1E.
Word IGetRW(Word length, Word unit) {
    const Word trace_level = iop.IOp(option::trace_level);
    if (trace_level > 0)
        write_fmt(io.IOut, "(' IGetRW:  Len=',I12,' IUnit1=',I3,'.')", length, unit);

    const Word chosen_unit = unit == default_unit ? munit.IUnit(unit_of::scratch_files) : unit;
    Word file = 0;
    if (length > 0) file = file_query(fio::create_automatic, chosen_unit, length);
    if (length < 0) file = create_link_file(magnitude(length), chosen_unit);
    if (length != 0 && file == 0) {
        write_fmt(io.IOut, "(' Unable to allocate file in IGetRW, Len=',I12,' IUnit1=',I2,'.')",
                  length, unit);
        Lnk1E();
    }

    if (trace_level >= 2) {
        write_fmt(io.IOut, "(' IGetRW:  Len=',I12,' IUnit1=',I3,' returned file',I6,'.')", length,
                  unit, file);
    }
    return file;
}

// Clears the caller's number, so a second call with the same variable does nothing.
void freerw(Word& file) {
    if (file != 0) FileIO(fio::remove, file);
    file = 0;
}

// Leaves the file with exactly the given length and keeps its contents if it already had that. A
// length of 0 just removes it.
void conddf(Word file, Word length) {
    const Word old_length = file_query(fio::length_of, file);
    if (old_length > 0 && length != old_length) FileIO(fio::remove, file);
    if (length == 0) return;
    if (length != old_length) FileIO(fio::create, file, length);
    // Transfers of no words take the pointers back to the start; writing and reading each have
    // their own.
    FileIO(fio::write, from_start(file), 0);
    FileIO(fio::read, from_start(file), 0);
}

void RdWClr(Word operation, Word file, Word length, Word capacity, std::span<double> a) {
    check_rw_operation(operation, "RdWClr");
    FileIO(magnitude(operation) == rw::write ? fio::write : fio::read, file, length, a.data());
    clear_after_read(operation, length, capacity, a);
}

void RdWDat(Stream out, bool trace, Word part, Word operation, Word file, std::string_view tag1,
            std::string_view tag2, Word length, Word capacity, std::span<double> a) {
    check_rw_operation(operation, "RdWDat");
    if (file != 0) return RdWClr(operation, file, length, capacity, a);

    const std::string label = std::string(tag1).append(" -- ").append(tag2);
    GLinRe(magnitude(operation), out, trace, part, linda_unit, label, a, -length);
    clear_after_read(operation, length, capacity, a);
}

void xread(Word file, std::span<double> a, Word lead, Word max_columns, Word rows, Word columns,
           Word kind) {
    Word length = kind == storage::triangle ? triangle_size(rows) : rows * columns;
    // If a dimension is 0, the whole file is read and left packed. Otherwise it is unpacked within
    // the same array, which must therefore hold the packed words too.
    if (length == 0) length = file_query(fio::length_of, file);
    FileIO(fio::read, from_start(file), length, a.data());
    if (rows != 0 && columns != 0) UnPcck(kind, length, a, lead, max_columns, rows, columns);
}

void xwrite(Word file, std::span<double> a, Word lead, Word max_columns, Word rows, Word columns,
            Word kind) {
    // Compacting in place would lose what lies between the columns, or below the diagonal.
    std::vector<double> copy;
    // A lead of 10 and 3 columns copy 30 words, or fewer if the array is shorter. The vector is
    // declared outside this branch because the span refers to it until the write is done.
    if (kind != storage::rectangular || rows != lead) {
        copy.assign(a.begin(), a.begin() + std::clamp<Word>(lead * columns, 0, std::ssize(a)));
        a = copy;
    }
    Word length = 0;
    Pcck(kind, length, a, lead, max_columns, rows, columns);
    FileIO(fio::write, from_start(file), length, a.data());
}

}  // namespace morva
