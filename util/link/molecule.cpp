// The record is a header and the used part of each array, in the order of `record_arrays`.
//
//   version 2:  -12346, the header's length (20), the 15 counts, 3 zeros
//   version 1:  -12345, the first 11 counts; read only, and without the last 7 arrays
//
// Codes down to -13344 are later versions, read as version 2 whatever their header's length.

#include "util/link/molecule.h"

#include <algorithm>
#include <span>
#include <vector>

#include "util/base/arrays.h"
#include "util/base/text.h"
#include "util/bsd/memory.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"
#include "util/rwf/front_ends.h"

namespace morva {

Molecule mol;
Molecule mol2;

namespace {

constexpr Word version_1 = -12345;
constexpr Word version_2 = -12346;
constexpr Word latest_readable_version = -13344;

constexpr std::array header_counts{
    &Molecule::NAtoms, &Molecule::MolI2,  &Molecule::MolI3,  &Molecule::NAE,   &Molecule::NBE,
    &Molecule::MolI6,  &Molecule::NBasis, &Molecule::NBsUse, &Molecule::MolS1, &Molecule::MolS2,
    &Molecule::MolS3,  &Molecule::MolNX,  &Molecule::MolNY,  &Molecule::MolS4, &Molecule::MolS5};
constexpr Word counts_in_version_1 = 11;
constexpr Word arrays_in_version_1 = 16;

using Header = std::array<Word, 20>;

struct RecordArray {
    template <class Array>
    RecordArray(Array& array, Word used_words) : words(block_words(array)), used(used_words) {}

    std::span<double> words;
    Word used;
};

std::vector<RecordArray> record_arrays(Molecule& m) {
    constexpr Word spare_atoms = 3;
    const Word n = std::min(m.NAtoms, MaxAtm - spare_atoms) + spare_atoms;
    return {
        {m.AtNum, n},
        {m.Charge, n},
        {m.Coord, 3 * n},
        {m.MolA4, n},
        {m.MolA5, n},
        {m.MolA6, n},
        {m.MolA7, n},
        {m.MolA16, n},
        {m.MolA8, n},
        {m.MolA9, n},
        {m.MolA10, n},
        {m.MolA11, n},
        {m.MolA12, n},
        {m.MolA13, n},
        {m.MolA14, 2 * m.MolS3},
        {m.MolA15, n},
        {m.MolA17, m.MolNX},
        {m.MolA18, m.MolNX},
        {m.MolA19, m.MolNY},
        {m.MolA20, m.MolNY},
        {m.MolA21, m.MolNY},
        {m.MolA22, 4 * m.MolNY},
        {m.MolA23, 2 * m.MolNY},
    };
}

void transfer_arrays(Word operation, Word file, std::span<const RecordArray> arrays) {
    for (const auto& [words, used] : arrays)
        RdWClr(operation, file, used, std::ssize(words), words);
}

void check_counts(const Molecule& block) {
    if (block.NAtoms < 0) mrverr("NAtoms negative in RWMol.");
    check_range("RwMol1", "MolS3", block.MolS3, 0, MaxAtm);
    check_range("RwMol1", "MolNX", block.MolNX, 0, MaxNX);
    check_range("RwMol1", "MolNY", block.MolNY, 0, MaxNY);
}

void clear_counts(Molecule& block) {
    for (const auto count : header_counts) block.*count = 0;
}

void write_record(Word sign, Word file, Molecule& block) {
    check_counts(block);
    Header header{version_2, words_in<Header>};
    std::ranges::transform(header_counts, &header[2], [&](auto count) { return block.*count; });

    const std::vector<RecordArray> arrays = record_arrays(block);
    Word length = words_in<Header>;
    for (const RecordArray& array : arrays) length += array.used;
    if (sign < 0) conddf(file, length);
    FileIO(fio::write, sign * file, words_in<Header>, header.data());
    transfer_arrays(rw::write, file, arrays);
}

/// Takes the version and the counts from a header and returns its length.
Word take_header(std::span<const Word> header, Molecule& block) {
    block.MolTyp = header[0];
    const bool old = block.MolTyp == version_1;
    if (!old && !within(block.MolTyp, latest_readable_version, version_2)) {
        mrverr("Illegal MolTyp in RwMol1.");
    }

    const Word first = old ? 1 : 2;
    const Word counts = old ? counts_in_version_1 : std::ssize(header_counts);
    clear_counts(block);
    for (Word i = 0; i < counts; ++i) block.*header_counts[i] = header[first + i];
    check_counts(block);

    if (old) return first + counts;
    if (header[1] < first + counts) {
        mrverr(c_formatted("A header of %ld words is too short in RwMol1.", header[1]));
    }
    return header[1];
}

void read_record(Word sign, Word file, Molecule& block) {
    Header header{};
    FileIO(fio::read, sign * file, words_in<Header>, header.data());
    const Word header_length = take_header(header, block);
    FileIO(fio::read, file, 0, nullptr, header_length - words_in<Header>);

    const std::vector<RecordArray> arrays = record_arrays(block);
    const bool old = block.MolTyp == version_1;
    transfer_arrays(rw::read, file, old ? std::span(arrays).first(arrays_in_version_1) : arrays);
    if (old) block.MolTyp = version_2;
}

}  // namespace

void RWMol(Word operation, Word selector) {
    const bool first = operation > 0;
    const Word file = select_file(file::molecule, selector);
    Word action = basic_operation(magnitude(operation));
    if (action == molecule::read_or_initialise) {
        action = is_present(file) ? molecule::read : molecule::initialise;
    }

    if (action == molecule::write || action == molecule::read) {
        RwMol1(action, rewinds(operation) ? -1 : 1, file, first ? mol : mol2);
    } else if (magnitude(operation) == molecule::copy_to_other) {
        (first ? mol2 : mol) = first ? mol : mol2;
    } else if (action == molecule::initialise) {
        IniMol(first ? molecule::first : molecule::second, molecule::newest_version);
    } else if (action == molecule::remove) {
        if (is_present(file)) FileIO(fio::remove, file);
    } else {
        mrverr("Illegal IOp in RWMol.");
    }
}

void RwMol1(Word operation, Word sign, Word file, Molecule& block) {
    use_small_pages(std::as_writable_bytes(block_words(block)));
    if (operation == molecule::write) return write_record(sign, file, block);
    read_record(sign, file, block);
}

void IniMol(Word which, Word version) {
    if (version > 2) mrverr("Illegal IVers in IniMol.");
    const Word code = version < 0 ? version : version == 1 ? version_1 : version_2;
    if (version != molecule::newest_version) {
        write_fmt(io.IOut, "(' IniMol:  IWhich=',I2,' IVers=',I10,' IFlag=',I10,'.')", which,
                  version, code);
    }
    if (!within(magnitude(which), molecule::first, molecule::second))
        mrverr("Illegal IWhich in IniMol.");

    Molecule& block = magnitude(which) == molecule::first ? mol : mol2;
    if (which > 0) {
        clear_by_release(std::as_writable_bytes(block_words(block)));
        prepare_to_fill(std::as_writable_bytes(block_words(block.MolA14)));
        cblank(std::ssize(block.MolA14), block.MolA14);
    }
    clear_counts(block);
    block.MolA16[0] = 0;
    block.MolTyp = code;
}

}  // namespace morva
