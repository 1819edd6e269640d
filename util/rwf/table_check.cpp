#include "util/rwf/table_check.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "util/link/job_streams.h"
#include "util/rwf/file_table.h"
#include "util/rwf/table_report.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

enum class Breach : Word { bounds = 1, tail_not_last, out_of_order, number_repeated, overlap };

[[noreturn]] void report(const FileTable& table, Word slot, Word other_slot, Breach breach) {
    write_fmt(io.IOut,
              "(' Internal consistency error detected in FileIO for unit',I2,' I=',I4,' J=',I4,"
              "' IFail=',I2,'.')",
              table.unit, slot, other_slot, static_cast<Word>(breach));
    fdump();
    NtrErr("NtrErr called from FIOCnC.");
}

bool has_sound_bounds(const TableEntry& entry) {
    const auto in_data = [&](Word pointer) { return within(pointer, entry.Base, entry.End); };
    return entry.Number >= 0 && entry.Base >= 0 && within(entry.End, entry.Base, entry.End1) &&
           (entry.is_free() || (in_data(entry.WrPntr) && in_data(entry.RdPntr)));
}

void check_entry(const FileTable& table, Word slot) {
    const TableEntry& entry = table[slot];
    if (!has_sound_bounds(entry)) report(table, slot, 0, Breach::bounds);
    if (table.is_tail(entry) && slot < table.NFiles && table[slot + 1].is_free()) {
        report(table, slot, 0, Breach::tail_not_last);
    }
    if (slot == 1) return;
    const Word previous = table[slot - 1].Number;
    if (entry.Number < previous) report(table, slot, 0, Breach::out_of_order);
    if (entry.is_file() && entry.Number == previous)
        report(table, slot, 0, Breach::number_repeated);
}

bool clash(const TableEntry& a, const TableEntry& b) {
    const bool rooms_overlap = a.End1 > b.Base && a.Base < b.End1;
    return rooms_overlap &&
           !(a.is_file() && b.is_file() && (a.data_lies_in(b) || b.data_lies_in(a)));
}

/// Sweeps through the unit with a stack of the rooms that are still open. As long as nothing has
/// clashed, each of them lies in those below it, so a new entry need only be tried against the top.
bool any_clash(const FileTable& table) {
    std::vector<const TableEntry*> by_position;
    by_position.reserve(table.NFiles);
    for (const TableEntry& entry : table.entries()) by_position.push_back(&entry);
    // Of entries that start together, the empty ones overlap none of the others and go first; then
    // parents go before their subfiles.
    std::ranges::stable_sort(by_position, {}, [](const TableEntry* entry) {
        return std::tuple(entry->Base, entry->room() > 0, -entry->End);
    });

    std::vector<const TableEntry*> open;
    for (const TableEntry* entry : by_position) {
        while (!open.empty() && open.back()->End1 <= entry->Base) open.pop_back();
        if (!open.empty() && clash(*open.back(), *entry)) return true;
        open.push_back(entry);
    }
    return false;
}

void report_first_clash(const FileTable& table) {
    for (Word i = 2; i <= table.NFiles; ++i) {
        for (Word j = 1; j < i; ++j) {
            if (!clash(table[i], table[j])) continue;
            write_fmt(io.IOut, "(' File overlap error for Unit=',I1,' Files=',2I5,'.')", table.unit,
                      i, j);
            report(table, i, j, Breach::overlap);
        }
    }
}

}  // namespace

void FIOCnC(Word unit) {
    for_each_opened_table([unit](const FileTable& table) {
        if (unit != all_units && unit != table.unit) return;
        for (Word slot = 1; slot <= table.NFiles; ++slot) check_entry(table, slot);
        if (any_clash(table)) report_first_clash(table);
    });
}

}  // namespace morva
