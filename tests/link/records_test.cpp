/*
 * Checks how molecule and basis set records travel between numbered files and the blocks in
 * memory, where `mol` and `b` have the second copies `mol2` and `b2`. The tests build a raw
 * record, store it, run RWMol or RdWrB, and compare the words in the block or the words written
 * back. A negative operation works on the second copy, and a file argument of -2 selects the same
 * record on unit 2, such as 20997 for 997. Steps within a test build on the state that earlier
 * steps left, so their order matters.
 */
#include <numeric>

#include "tests/support/expectations.h"
#include "tests/support/raw_unit.h"
#include "util/link/basis.h"
#include "util/link/molecule.h"
#include "util/link/shells.h"
#include "util/rwf/front_ends.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

// Sets the file up with the length of the record before writing, because `stored` later asks the
// file for its length to size its buffer.
void store(Word file, RawWords words) {
    conddf(file, std::ssize(words));
    FileIO(fio::write, file, std::ssize(words), words.data());
}

RawWords stored(Word file) {
    RawWords words(ITqry(file));
    FileIO(fio::read, from_start(file), std::ssize(words), words.data());
    return words;
}

/// A header, padded with zeros, and a body that counts from 1000.
RawWords record(RawWords header, Word header_words, Word body_words) {
    // `header_words` must not be smaller than the number of words given, or the count would
    // overwrite some of them. With six words given, 32 header words and 40 body words, the result
    // has 72 words: the six, 26 zeros, then 1000 to 1039.
    header.resize(header_words + body_words);
    std::iota(header.begin() + header_words, header.end(), 1000);
    return header;
}

/// Expects the body of such a record in the block, as stretches {first word from 1, length}.
template <class Block>
void expect_body_at(Block& block, const std::vector<std::pair<Word, Word>>& stretches) {
    const std::span<const Word> words = as_integers(block_words(block));
    // The count runs on from one stretch to the next, so stretches are listed in the order of the
    // record, which need not be the order of the block.
    Word expected = 1000;
    for (const auto& [first, length] : stretches) {
        for (Word i = 0; i < length; ++i) EXPECT_EQ(words[first - 1 + i], expected++) << first;
        // The word after a stretch has to be zero, which catches an array filled one word too far.
        // A stretch may therefore not touch the next one or end at the last word of the block.
        EXPECT_EQ(words[first - 1 + length], 0) << first;
    }
}

// Two atoms, 3 labels, MolNX = 4, MolNY = 2.
const RawWords molecule_header{-12346, 20, 2, 21, 22, 23, 24, 25, 26, 27, 28, 29, 3, 4, 2, 30, 31};
// The 5 is 2 atoms plus 3 labels, and the sum is 85 + 6 + 8 + 18 = 117. The last two terms go with
// MolNX and MolNY; without them 91 words remain, the body length used for the older record below.
constexpr Word molecule_body = 17 * 5 + 2 * 3 + 2 * 4 + 9 * 2;

TEST(Molecule, EveryWordOfTheRecordHasItsPlaceInTheBlock) {
    open_new_unit(1);
    open_new_unit(2);
    store(997, record(molecule_header, 20, molecule_body));
    RWMol(molecule::read_or_initialise, own_file);

    const std::span<const Word> words = as_integers(block_words(mol));
    EXPECT_THAT(words.first(7), ElementsAre(2, 21, 22, 23, 24, 25, 26));
    EXPECT_EQ(words[250007], 27);
    EXPECT_THAT(words.subspan(2750008, 4), ElementsAre(28, 29, 3, -12346));
    EXPECT_THAT(words.subspan(4750012, 4), ElementsAre(4, 2, 30, 31));
    expect_body_at(
        mol, {{8, 5},       {250009, 5},  {500009, 15}, {1250009, 5}, {1500009, 5}, {1750009, 5},
              {2000009, 5}, {4500013, 5}, {2250009, 5}, {2500009, 5}, {2750013, 5}, {3000013, 5},
              {3250013, 5}, {3500013, 5}, {3750013, 6}, {4250013, 5}, {4750017, 4}, {4775017, 4},
              {4800017, 2}, {4802517, 2}, {4805017, 2}, {4807517, 8}, {4817517, 4}});

    // From here the second copy is the source: `mol` goes to `mol2`, and the negative write takes
    // it from there to unit 2.
    RWMol(molecule::copy_to_other, own_file);
    // The file on unit 2 starts out longer than the record. The write has to replace its length as
    // well, since the comparison covers 1000 words against 20 + 117 = 137 otherwise.
    store(20997, RawWords(1000));
    RWMol(-molecule::write, -2);
    EXPECT_EQ(stored(20997), stored(997));
    RWMol(molecule::remove, -2);
    // Removing a file that is already gone must be accepted quietly.
    RWMol(molecule::remove, -2);
    EXPECT_FALSE(is_present(20997));

    mol2.NAE = 7;
    // The sign reverses the copy, so the 7 moves from `mol2` to `mol`. The next call clears `mol2`
    // and must leave `mol` alone.
    RWMol(-molecule::copy_to_other, own_file);
    RWMol(-molecule::initialise, own_file);
    EXPECT_THAT((std::array{mol.NAE, mol2.NAE}), ElementsAre(7, 0));
}

TEST(Molecule, OtherVersionsAreWrittenBackAsVersion2) {
    open_new_unit(1);
    RawWords later = molecule_header;
    later[0] = -13000;
    // The second header word gives the header's own length, so the body is found after 25 words
    // although the reader knows fewer. Writing back uses 20 again.
    later[1] = 25;
    store(997, record(later, 25, molecule_body));
    RWMol(molecule::read, own_file);
    RWMol(molecule::write, own_file);
    EXPECT_EQ(stored(997), record(molecule_header, 20, molecule_body));

    // A record of type -12345 has no length word: the atom count follows the type directly and the
    // header takes 12 words.
    store(997, record({-12345, 2, 21, 22, 23, 24, 25, 26, 27, 28, 29, 3}, 12, 91));
    RWMol(molecule::read, own_file);
    EXPECT_EQ(mol.MolTyp, -12346);
    RWMol(molecule::write, own_file);
    // MolNX and MolNY must come back as zero although the previous read set them to 4 and 2, so
    // reading the short form has to reset them.
    EXPECT_EQ(stored(997), record({molecule_header.begin(), molecule_header.begin() + 13}, 20, 91));
}

TEST(Molecule, RecordsCanFollowOneAnotherAndAtomsAreCapped) {
    open_new_unit(1);
    conddf(5, 71 + 20 + 17 * MaxAtm);
    // Both records are written one behind the other on file 5. The huge count stays in the header
    // as it is, while the space set aside above has room for just MaxAtm atoms in the body.
    for (const Word atoms : {Word{0}, max_word}) {
        mol.NAtoms = atoms;
        RWMol(molecule::write + at_current_position, 5);
    }
    RWMol(-molecule::read, 5);
    EXPECT_EQ(mol2.NAtoms, 0);
    // The position flag is subtracted because the sign applies to the whole code. Adding it to a
    // negative operation would give a different request.
    RWMol(-molecule::read - at_current_position, 5);
    EXPECT_EQ(mol2.NAtoms, max_word);
}

TEST(Molecule, Initialisation) {
    mol.NAE = mol.MolA16[0] = mol.MolA16[1] = 5;
    // This form clears scalars and the first array element but leaves the second element at 5; the
    // full initialisation below clears that too.
    IniMol(-1, 0);
    EXPECT_THAT((std::array{mol.NAE, mol.MolA16[0], mol.MolA16[1], mol.MolTyp}),
                ElementsAre(0, 0, 5, -12346));
    // No unit is open here, so there is no record to read and the call falls back to initialising.
    RWMol(molecule::read_or_initialise, own_file);
    EXPECT_EQ(mol.MolA16[1], 0);
    // Character data starts as blanks, not zeros: 0x20 is a space, eight to a word.
    EXPECT_EQ(mol.MolA14.back(), 0x2020202020202020);
    EXPECT_EQ(output_of([] { IniMol(2, 1); }),
              " IniMol:  IWhich= 2 IVers=         1 IFlag=    -12345.\n");
}

TEST(Molecule, Failures) {
    open_new_unit(1);
    const auto read_with = [](Word index, Word value) {
        return [=] {
            RawWords words = record(molecule_header, 20, molecule_body);
            // Spoils one word of a good record, so the message can come from that word alone.
            // Index 1 is the header length, where 16 is one short of the 17 words in
            // `molecule_header`.
            words[index] = value;
            store(997, words);
            RWMol(molecule::read, own_file);
        };
    };
    expect_failures({
        {read_with(0, -12344), "Illegal MolTyp in RwMol1."},
        {read_with(0, -13345), "Illegal MolTyp in RwMol1."},
        {read_with(1, 16), "A header of 16 words is too short in RwMol1."},
        {read_with(2, -1), "NAtoms negative in RWMol."},
        {read_with(12, 250001), "MolS3=250001 is outside 0 to 250000 in RwMol1."},
        {read_with(13, -1), "MolNX=-1 is outside 0 to 25000 in RwMol1."},
        {read_with(14, 2501), "MolNY=2501 is outside 0 to 2500 in RwMol1."},
        {[] { RWMol(105, own_file); }, "Illegal IOp in RWMol."},
        {[] { IniMol(1, 3); }, "Illegal IVers in IniMol."},
        {[] { IniMol(3, 0); }, "Illegal IWhich in IniMol."},
    });
}

/// An s shell of 3 primitives and a d shell of 1; `tag` is in the first exponent.
RawWords basis_record(Word tag = 1000) {
    // The 40 body words start at index 32. Four exponents and two more arrays of four take it to
    // 44, two single words to 46, and after that there are two words for each array, one per
    // shell. Hence 47 is the second shell's ShlADF, and 56 to 61 hold the pairs for ShellA, ShellN
    // and ShellT.
    RawWords words = record({2, 2, 4, 1, 1, 0}, 32, 40);
    words[32] = tag;
    const RawWords a_n_t{1, 4, 3, 1, 0, 2};
    std::ranges::copy(a_n_t, &words[56]);
    words[47] = 1;  // ShlADF of the d shell
    return words;
}

TEST(Basis, EveryWordOfTheRecordHasItsPlaceInTheBlock) {
    open_new_unit(1);
    // Fills the block with a value that the record lacks, so that the count of 1.0 at the end
    // proves that reading also clears the unused parts.
    std::ranges::fill(block_words(b), 1.0);
    store(670, record({2, 2, 4, 1, 1, 0}, 32, 40));
    RdWrB(basis::read, own_file);

    std::vector<std::pair<Word, Word>> stretches{
        {1, 4}, {750001, 4}, {1500001, 4}, {2250001, 1}, {2500001, 1}};
    // Gives 13 arrays of two words; with the 14 words above that makes the 40 of the body.
    for (Word first = 2750001; first < 6000000; first += 250000) stretches.emplace_back(first, 2);
    expect_body_at(b, stretches);
    EXPECT_THAT(as_integers(block_words(b)).last(4), ElementsAre(2, 2, 1, 0));
    EXPECT_EQ(std::ranges::count(block_words(b), 1.0), 0);

    store(670, basis_record());
    RdWrB(basis::read, own_file);
    RdWrB(basis::copy_to_other, own_file);
    RdWrB(-basis::write_second, own_file);
    RdWrB(basis::write_third, own_file);
    EXPECT_EQ(stored(724), basis_record());
    EXPECT_EQ(stored(732), basis_record());

    // Changes the second copy and brings it back, so the file must show 7 and not the tag of the
    // record first read.
    as_integers(b2.EXX)[0] = 7;
    RdWrB(-basis::copy_to_other, own_file);
    store(670, RawWords(1000));
    RdWrB(basis::write, own_file);
    EXPECT_EQ(stored(670), basis_record(7));
}

TEST(Basis, RecordsCanFollowOneAnotherOnAChosenFile) {
    open_new_unit(1);
    open_new_unit(2);
    store(20670, basis_record());
    RdWrB(basis::read, -2);

    Word& tag = as_integers(b.EXX)[0];
    conddf(5, 3 * std::ssize(basis_record()));
    for (const Word each : {1, 2, 3}) {
        tag = each;
        RdWrB(basis::write + at_current_position, 5);
    }
    // Operation 3 starts at the beginning of the file, while 102 and 103 carry on where the
    // previous read stopped. Marking the block unloaded first keeps 102 from being skipped as
    // already done.
    for (const auto& [operation, expected] : {std::pair{3, 1}, {102, 2}, {103, 3}}) {
        RdWrB(basis::mark_unloaded, own_file);
        RdWrB(operation, 5);
        EXPECT_EQ(tag, expected) << operation;
    }
}

TEST(Basis, WhichRequestsReadWhichFile) {
    open_new_unit(1);
    for (const Word file : {670, 724}) store(file, basis_record(file));
    constexpr Word nothing = 1, initialised = 0;
    // Each step depends on what the earlier ones loaded. Operation 2 reads 670 once and then does
    // nothing, 3 reads again regardless, and after 4 the next 2 reads once more. After 10 has
    // brought in 724, operation 2 has to fetch 670 again.
    const std::pair<Word, Word> steps[] = {
        {2, 670},          {2, nothing},      {3, 670},       {2, nothing},   {4, nothing},
        {2, 670},          {7, 670},          {2, 670},       {10, 724},      {2, 670},
        {13, initialised}, {2, nothing},      {-14, 724},     {-14, nothing}, {-2, nothing},
        {-2, 670},         {-10, 724},        {-14, nothing}, {-11, 724},     {6, nothing},
        {-14, nothing},    {-8, initialised},
    };
    for (const auto& [operation, expected] : steps) {
        Word& tag = as_integers(operation > 0 ? b.EXX : b2.EXX)[0];
        // Presets the tag, so that a skipped read shows as 1, an initialised block as 0, and a
        // read as the number of the file it came from.
        tag = nothing;
        RdWrB(operation, own_file);
        ASSERT_EQ(tag, expected) << operation;
    }
    EXPECT_EQ(b2.ShellC.back(), 2);
}

TEST(Basis, Failures) {
    open_new_unit(1);
    // Pairs of header index and bad value. 250001 and 750001 are one more than the lengths of the
    // arrays in the block.
    const std::pair<Word, Word> garbage[] = {{0, -1}, {0, 250001}, {1, 1}, {2, 750001},
                                             {3, 0},  {3, 5},      {4, 2}, {5, -1}};
    for (const auto& [index, value] : garbage) {
        RawWords words = basis_record();
        words[index] = value;
        store(670, words);
        expect_failures({{[] { RdWrB(basis::read, own_file); }, "RdWrB1 read garbage pointers."}});
    }
    for (const Word operation : {0, -4, -6, 14, -114, 15}) {
        expect_failures({{[=] { RdWrB(operation, own_file); }, "Illegal argument to RdWrB."}});
    }

    b.NShell = b.ShellT[0] = b.ShellC[0] = b.ShellA[0] = 1;
    // The count is already bad for the first two requests, so they also show that the shell number
    // and L are checked before it.
    b.ShellN[0] = -1;
    const auto get = [](Word shell, Word l) {
        GetCCB(shell, l, b.NShell, b.ShellT, b.ShellC, b.ShellN, b.ShellA, b.ShlADF, b.C1, b.C2,
               b.C3, b.C4, {});
    };
    expect_failures({
        {[&] { get(2, 1); }, "Bad arguments to GetCCB."},
        {[&] { get(1, 0); }, "L out of range in GetCCB."},
        {[&] { get(1, 1); }, " ShellN=-1 is outside 0 to 750000 in GetCCB.\n"},
        {[] {
             PutCCB(1, 1, b.NShell, b.ShellT, b.ShellC, b.ShellN, b.ShellA, b.ShlADF, b.C1, b.C2,
                    b.C3, b.C4, {});
         },
         " ShellN=-1 is outside 0 to 750000 in PutCCB.\n"},
        {[] { CopyB(3); }, "Illegal IOp in CopyB."},
        {[] { RdWrB1(6, false, 0, "", 4, true, 670, b); }, "Illegal IOp in RdWrB1."},
    });
}

TEST(Shells, FunctionCounts) {
    // The count adds up the angular momenta from `lowest` to `type`, with 2l+1 functions or
    // (l+1)(l+2)/2 depending on the flags. Type 3 with d = 1, f = 0 and no constraint gives 1 + 3
    // + 6 + 7 = 17.
    const struct {
        Word d, f, type, constraint, lowest, functions;
    } cases[] = {
        {0, 0, 0, 1, 0, 1},  {0, 0, 1, 1, 1, 3},  {0, 0, 1, 2, 0, 4},  {0, 0, 1, 0, 0, 4},
        {0, 1, 2, 2, 2, 5},  {1, 0, 2, 1, 2, 6},  {0, 1, 2, 0, 0, 9},  {1, 0, 2, 0, 0, 10},
        {1, 1, 3, 0, 0, 20}, {0, 0, 3, 0, 0, 16}, {1, 0, 3, 0, 0, 17}, {0, 1, 3, 0, 0, 19},
        {0, 1, 3, 1, 3, 10}, {0, 2, 3, 1, 3, 7},  {1, 1, 4, 2, 4, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ifxshc(c.type, c.constraint), c.lowest);
        EXPECT_EQ(nfunsh(c.d, c.f, c.type, c.constraint), c.functions) << &c - cases;
    }
}

}  // namespace
}  // namespace morva
