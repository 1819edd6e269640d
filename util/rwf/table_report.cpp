/*
 * Reads the file tables without changing them, to count a unit's words and to print its entries.
 * fistat walks the entries once and adds the room of each to no more than one of its sums. Files
 * can share words with other files, so is_counted_elsewhere decides which of them stands for the
 * shared data. fdump prints the table of each opened unit through dump_table.
 */
#include "util/rwf/table_report.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "util/link/job_streams.h"
#include "util/rwf/file_table.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

/// Whether the file's words are counted with another file. Of several with the same data, the one
/// with the most room counts, and among equals the first.
bool is_counted_elsewhere(const FileTable& table, const TableEntry& file) {
    return std::ranges::any_of(table.entries(), [&](const TableEntry& other) {
        if (!file.data_lies_in(other)) return false;
        if (!other.data_lies_in(file)) return true;
        // Exactly one of several files with the same data must win, or the words would be counted
        // twice or not at all. Of rooms ending at 500 and 600 the second counts; if both end at
        // 600, the lower slot does. A file compared with itself gets false.
        return other.End1 != file.End1 ? other.End1 > file.End1 : &other < &file;
    });
}

template <class Field>
void dump_row(std::string_view label, std::span<const TableEntry> entries, Field field) {
    std::vector<Word> values;
    // std::invoke accepts data members as well as the method `length`, so one function serves all
    // rows.
    for (const TableEntry& entry : entries) values.push_back(std::invoke(field, entry));
    write_fmt(io.IOut, "(A,13I11)", label, values);
}

void dump_table(const FileTable& table) {
    write_fmt(
        io.IOut,
        "(/,/,' dumping /fiocom/, unit =',I2,' NFiles =',I6,' SizExt =',I10,' WInBlk =',I10,/,"
        "'                   defal =',L2,' LstWrd =',I12,' FType=',I1,' FMxFil=',I5)",
        table.unit, table.NFiles, table.SizExt, table.WInBlk, bool(table.defal), table.LstWrd,
        table.FType, table.FMxFil);

    constexpr Word per_block = 8;
    for (Word done = 0; done < table.NFiles; done += per_block) {
        // The last block may be short: 20 entries print as 8, 8 and 4.
        const auto block = table.entries().subspan(done, std::min(per_block, table.NFiles - done));
        write_fmt(io.IOut, "('    ')");
        dump_row(" Number ", block, &TableEntry::Number);
        dump_row(" Base   ", block, &TableEntry::Base);
        dump_row(" End    ", block, &TableEntry::End);
        dump_row(" End1   ", block, &TableEntry::End1);
        dump_row(" Wr Pntr", block, &TableEntry::WrPntr);
        dump_row(" Rd Pntr", block, &TableEntry::RdPntr);
        dump_row(" Length ", block, &TableEntry::length);
    }
}

}  // namespace

Word fistat(Word unit, Word& NUsed, Word& NFree, Word& WUsed, Word& WInt, Word& WEnd,
            Word& HiFile) {
    // Cleared before the early returns, so a closed or unknown unit reports zeros.
    NUsed = NFree = WUsed = WInt = WEnd = HiFile = 0;
    if (!is_file_unit(unit)) return unit_state::no_such_unit;
    const FileTable table(unit);
    if (!table.Opened) return unit_state::closed;

    for (const TableEntry& entry : table.entries()) {
        ++(entry.is_free() ? NFree : NUsed);
        if (table.is_tail(entry)) {
            WEnd = entry.room();
        } else if (entry.is_free()) {
            WInt = capped_sum(WInt, entry.room());
        } else if (!is_counted_elsewhere(table, entry)) {
            WUsed = capped_sum(WUsed, entry.room());
        }
    }
    // Entries are kept in ascending order of Number, so the last one has the highest.
    HiFile = table[table.NFiles].Number;
    return unit_state::open;
}

void fdump() { for_each_opened_table(dump_table); }

}  // namespace morva
