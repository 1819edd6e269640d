// The molecule of a job, and its record on the read-write file.
#pragma once

#include <array>

#include "util/base/word.h"
#include "util/rwf/file_numbers.h"

namespace morva {

constexpr Word MaxAtm = 250'000;
constexpr Word MaxNX = 25'000;
constexpr Word MaxNY = 2'500;

/// The fields named Mol... belong to other links and are passed on unchanged.
struct Molecule {
    template <class T>
    using PerAtom = std::array<T, MaxAtm>;

    Word NAtoms;
    Word MolI2, MolI3;
    Word NAE;  ///< alpha electrons
    Word NBE;  ///< beta electrons
    Word MolI6;
    Word NBasis;  ///< basis functions
    PerAtom<Word> AtNum;
    Word NBsUse;  ///< orbitals of one spin
    PerAtom<double> Charge;
    std::array<double, 3 * MaxAtm> Coord;  ///< x, y, z of one atom after another
    PerAtom<Word> MolA4;
    PerAtom<double> MolA5, MolA6;
    PerAtom<Word> MolA7, MolA8, MolA9;
    Word MolS1, MolS2;
    Word MolS3;   ///< labels in MolA14
    Word MolTyp;  ///< version of the record
    PerAtom<Word> MolA10;
    PerAtom<double> MolA11, MolA12, MolA13;
    std::array<Word, 2 * MaxAtm> MolA14;  ///< labels of 16 packed characters
    PerAtom<Word> MolA15, MolA16;
    Word MolNX;  ///< entries in MolA17 and MolA18
    Word MolNY;  ///< entries in MolA19 to MolA23
    Word MolS4, MolS5;
    std::array<Word, MaxNX> MolA17, MolA18;
    std::array<Word, MaxNY> MolA19, MolA20, MolA21;
    std::array<Word, 4 * MaxNY> MolA22;
    std::array<Word, 2 * MaxNY> MolA23;
};
static_assert(words_in<Molecule> == 4'822'516);

extern Molecule mol;
extern Molecule mol2;

/// The operations of RWMol on `mol`; negated, they work on `mol2`. Those that transfer can take
/// at_current_position.
namespace molecule {
constexpr Word write = 1;
constexpr Word read = 2;
constexpr Word copy_to_other = 5;
constexpr Word read_or_initialise = 7;
constexpr Word initialise = 8;
constexpr Word remove = 16;  ///< deletes the file if there is one

// The blocks by number.
constexpr Word first = 1;
constexpr Word second = 2;

constexpr Word newest_version = 0;
}  // namespace molecule

/// `selector` chooses the file as in select_file, with 997 as its own. An unknown operation ends
/// the job, as does a record of an unknown version or with counts that the block cannot hold.
void RWMol(Word operation, Word selector);

/// Writes or reads one record, at the start of `file` (`sign` -1) or at its pointer (+1). Written
/// at the start, the record becomes the whole file. Array entries beyond those read stay as they
/// are.
void RwMol1(Word operation, Word sign, Word file, Molecule& block);

/// Clears `mol` (1) or `mol2` (2), or with a negative `which` only its counts, and sets MolTyp for
/// `version`: 1 or 2, 0 for the newest, or the negative code itself.
void IniMol(Word which, Word version);

}  // namespace morva
