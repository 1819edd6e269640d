// A unit's disk file as another program would see it. Nothing here uses the library.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace morva {

using RawWords = std::vector<std::int64_t>;

/// Number, Base, End, End1.
using RawEntry = std::array<std::int64_t, 4>;

RawWords read_words(const std::string& path);
void write_words(const std::string& path, const RawWords& words);
void poke(const std::string& path, std::int64_t address, std::int64_t value);

std::int64_t bits_of(double value);

/// The entries of the table in a unit, in either format.
std::vector<RawEntry> raw_table(const RawWords& unit);

/// The address of a numbered file in a unit's disk file, or -1.
std::int64_t raw_address(const std::string& path, std::int64_t number);

/// The words of a numbered file; none if it is missing.
RawWords raw_file(const std::string& path, std::int64_t number);

/// A unit of `length` words with these entries in a table of format 1 or 2.
RawWords unit_with_table(int format, const std::vector<RawEntry>& entries, std::int64_t length);

/// A unit that holds these files one after another, and no free room.
RawWords unit_with_files(int format, const std::map<std::int64_t, RawWords>& files);

}  // namespace morva
