/*
 * Decodes and builds unit files as vectors of 8-byte words; addresses count words, not bytes.
 * raw_table decodes the table, find_entry searches it for raw_address and raw_file, and
 * unit_with_files lays out the contents before unit_with_table builds the table.
 */
#include "tests/support/raw_unit.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

#include "tests/support/files.h"

namespace morva {
namespace {

RawEntry find_entry(const RawWords& unit, std::int64_t number) {
    for (const RawEntry& entry : raw_table(unit)) {
        if (entry[0] == number) return entry;
    }
    // The Base of -1 marks a missing file: raw_address returns it as it is, and raw_file tests for
    // it.
    return {number, -1, -1, -1};
}

}  // namespace

RawWords read_words(const std::string& path) {
    const std::string bytes = read_file(path);
    // Bytes that do not fill a word are dropped: 20 bytes give 2 words.
    RawWords words(bytes.size() / 8);
    if (!words.empty()) std::memcpy(words.data(), bytes.data(), 8 * words.size());
    return words;
}

void write_words(const std::string& path, const RawWords& words) {
    write_file(path, {reinterpret_cast<const char*>(words.data()), 8 * words.size()});
}

void poke(const std::string& path, std::int64_t address, std::int64_t value) {
    // Opening for input as well keeps the old contents; output alone would truncate the file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(8 * address).write(reinterpret_cast<const char*>(&value), 8);
}

std::int64_t bits_of(double value) { return std::bit_cast<std::int64_t>(value); }

std::vector<RawEntry> raw_table(const RawWords& unit) {
    // Format 1 has no header and packs the count into the first entry's number: 30501 means 3
    // entries, the first numbered 501. Format 2 has a four-word header that starts with the plain
    // count.
    const bool old = unit[0] > 10000;
    std::vector<RawEntry> entries(old ? unit[0] / 10000 : unit[0]);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::copy_n(&unit[4 * (old ? i : i + 1)], 4, entries[i].begin());
    }
    if (old) entries[0][0] %= 10000;
    return entries;
}

std::int64_t raw_address(const std::string& path, std::int64_t number) {
    return find_entry(read_words(path), number)[1];
}

RawWords raw_file(const std::string& path, std::int64_t number) {
    const RawWords unit = read_words(path);
    const RawEntry entry = find_entry(unit, number);
    if (entry[1] < 0) return {};
    return {unit.begin() + entry[1], unit.begin() + entry[2]};
}

RawWords unit_with_table(int format, const std::vector<RawEntry>& entries, std::int64_t length) {
    RawWords unit;
    if (format == 2) unit = {std::ssize(entries), length, 40448, 0};
    for (const RawEntry& entry : entries) unit.insert(unit.end(), entry.begin(), entry.end());
    if (format == 1) {
        // The inverse of the split in raw_table; it needs at least one entry.
        unit[0] += 10000 * std::ssize(entries);
        unit.push_back(length);
    }
    unit.resize(length);
    return unit;
}

RawWords unit_with_files(int format, const std::map<std::int64_t, RawWords>& files) {
    std::vector<RawEntry> entries;
    std::int64_t end = format == 1 ? 853 : 40448;
    for (const auto& [number, words] : files) {
        // End equals End1, so no room is left over. In format 1, files of 10 and 5 words get 853
        // to 863 and 863 to 868, with the end exclusive.
        entries.push_back({number, end, end + std::ssize(words), end + std::ssize(words)});
        end += std::ssize(words);
    }
    RawWords unit = unit_with_table(format, entries, end);
    for (const RawEntry& entry : entries) std::ranges::copy(files.at(entry[0]), &unit[entry[1]]);
    return unit;
}

}  // namespace morva
