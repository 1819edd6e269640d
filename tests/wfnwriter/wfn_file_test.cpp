// What wfnwriter puts in its file. Orbitals are judged by their values at points in space.

#include <numeric>

#include "tests/support/expectations.h"
#include "tests/support/files.h"
#include "tests/support/jobs.h"
#include "tests/support/wavefunctions.h"
#include "tests/support/wfn_reader.h"
#include "util/link/debug_bits.h"
#include "util/link/job_options.h"
#include "wfnwriter/options.h"

namespace morva {
namespace {

using Reals = std::vector<double>;

// By default the job writes the ordinary orbitals, kind 0, with all virtuals, so that the file can
// be compared with the whole wavefunction.
Job writer_job(const Wavefunction& w, Word virtuals = wfn_option::all_virtuals, Word kind = 0) {
    Job job = job_of({writer}, w);
    job.step_options[1].IOp(wfn_option::virtuals) = virtuals;
    job.step_options[1].IOp(wfn_option::orbital_kind) = kind;
    return job;
}

/// Runs the job in a scratch block that starts out as NaNs.
WfnFile written_by(const Job& job) {
    // A NaN spreads through arithmetic, so a word that the writer uses before setting it spoils
    // the values compared later. The variable stays set for the rest of the process.
    setenv("MORVA_INITVAL", "ZFFFA5A5AFFFA5A5A", 1);
    EXPECT_THAT(run_job(job), EndsCleanly());
    return read_wfn();
}

// Coefficients lie orbital after orbital, NBasis to each: with 9 functions, orbital 2 starts at
// element 18. The span points into `w`, which must outlive it.
std::span<const double> orbital_of(const Wavefunction& w, Word spin, Word index) {
    return std::span(w.spin_sets[spin]).subspan(index * w.NBasis, w.NBasis);
}

void expect_all_orbitals(const WfnFile& file, const Wavefunction& w) {
    // More orbitals than energies are allowed because perturbed sets may follow the ordinary ones.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_GE(file.orbitals.size(), w.orbital_energies.size());
    for (Word i = 0; i < std::ssize(w.orbital_energies); ++i) {
        // Energies run through the first spin and then the second. With 9 orbitals per spin,
        // number 11 (from 0) is orbital 2 of spin 1.
        expect_orbital(file, file.orbitals[i], w, orbital_of(w, i / w.NBsUse, i % w.NBsUse));
        EXPECT_NEAR(file.orbitals[i].energy, w.orbital_energies[i], 1e-6);
    }
}

// An s, a p and a d shell make 1 + 3 + 5 = 9 functions, or 10 with a Cartesian d.
const std::vector<ShellKind> s_p_d{{0, 2, 1}, {1, 1, 1}, {2, 2, 1}};

TEST(WfnFile, RealWavefunctionsKeepTheirValues) {
    for (const char* name : {"water-6-31gs", "water-cc-pvtz", "amino-cc-pvdz"}) {
        SCOPED_TRACE(name);
        const Wavefunction w = real_wavefunction(name);
        const WfnFile file = written_by(writer_job(w));
        expect_all_orbitals(file, w);
        const Reals occupations = file.occupations();
        // Occupations are whole numbers here, so their sum is exact and needs no tolerance.
        EXPECT_EQ(std::accumulate(occupations.begin(), occupations.end(), 0.0), w.NAE + w.NBE);
        // The tolerances are one unit of the last decimal printed: 12 decimals for the energy, 8
        // for the virial ratio and, in expect_all_orbitals, 6 for orbital energies.
        EXPECT_NEAR(file.energy, w.energy, 1e-12);
        EXPECT_NEAR(file.virial_ratio, w.virial_ratio, 1e-8);
    }
}

TEST(WfnFile, EveryKindOfShellInEveryRepresentation) {
    const std::vector<ShellKind> kinds{{3, 1, 2}, {0, 0, 1}, {2, 0, 2}, {1, 1, 2},
                                       {3, 0, 1}, {1, 2, 3}, {2, 2, 1}};
    for (const Word d : {0, 1}) {
        for (const Word f : {0, 1}) {
            const Wavefunction w =
                made_up_wavefunction({.shells = kinds, .cartesian_d = d, .cartesian_f = f});
            Job job = writer_job(w);
            // Any nonzero item has to select the Cartesian form, so 7 and -2 are used in place of
            // 1.
            job.items = {{item::cartesian_d, 7 * d}, {item::cartesian_f, -2 * f}};
            expect_all_orbitals(written_by(job), w);
        }
    }
}

TEST(WfnFile, ExactText) {
    Wavefunction w;
    w.energy = -76.5;
    w.virial_ratio = 2.001;
    w.NAE = w.NBE = w.NBsUse = w.cartesian_d = 1;
    w.NBasis = 6;
    // The coordinate 1000 needs 13 columns with its 8 decimals and has only 12, so it prints as
    // asterisks. The other atoms try the symbols for charges without an ordinary element.
    w.atoms = {{17, 17, {1, -2.5, 1000}}, {0, 0, {}}, {112, 0, {}}, {119, 0, {}}};
    w.shells = {
        {.atom = 2, .type = 2, .constraint = 2, .exponents = {1234.5}, .coefficients = {{-2}}}};
    w.orbital_energies = {-0.5};
    // Each value is multiplied by the contraction coefficient -2, and the last three, the mixed d
    // functions, also by the square root of 3: 0.5 becomes -1.7320508. The products of 1e-101 and
    // 5e99 need three exponent digits, which push out the letter D.
    w.spin_sets = {{1, 0, 1e-101, 0.5, -1, 5e99}};
    ASSERT_THAT(run_job(writer_job(w)), EndsCleanly());
    EXPECT_EQ(read_file("out_0000.wfn"), R"(0000
MORVATEX              1 MOL ORBITALS      6 PRIMITIVES        4 NUCLEI
  Cl   1    (CENTRE  1)   1.00000000 -2.50000000************  CHARGE = 17.0
  Bq   2    (CENTRE  2)   0.00000000  0.00000000  0.00000000  CHARGE =  0.0
  Ub   3    (CENTRE  3)   0.00000000  0.00000000  0.00000000  CHARGE =  0.0
  ??   4    (CENTRE  4)   0.00000000  0.00000000  0.00000000  CHARGE =  0.0
CENTRE ASSIGNMENTS    2  2  2  2  2  2
TYPE ASSIGNMENTS      5  6  7  8  9 10
EXPONENTS  0.1234500D+04 0.1234500D+04 0.1234500D+04 0.1234500D+04 0.1234500D+04
EXPONENTS  0.1234500D+04
MO    1     MO 0.0        OCC NO =    2.0000000  ORB. ENERGY =   -0.500000
 -0.20000000D+01 -0.00000000D+00 -0.20000000-100 -0.17320508D+01  0.34641016D+01
 -0.17320508+101
END DATA
 THE  HF ENERGY =    -76.500000000000 THE VIRIAL(-V/T)=   2.00100000
)");
}

TEST(WfnFile, WhichOrbitalsAndTheirOccupations) {
    const struct {
        Word NAE, NBE, spin_sets, virtuals;
        std::vector<Word> numbers;
        Reals occupations;
    } cases[] = {
        {2, 2, 1, 0, {1, 2}, {2, 2}},  {2, 2, 1, 2, {1, 2, 3, 4}, {2, 2, 0, 0}},
        {2, 2, 1, -2, {1, 2}, {2, 2}}, {3, 1, 1, 0, {1, 2, 3}, {2, 1, 1}},
        {1, 2, 1, 0, {1, 2}, {2, 1}},  {2, 1, 2, 3, {1, 2, 10}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const Wavefunction w = made_up_wavefunction(
            {.shells = s_p_d, .atoms = 1, .NAE = c.NAE, .NBE = c.NBE, .spin_sets = c.spin_sets});
        Job job = writer_job(w, c.virtuals);
        job.items[item::open_shell] = c.spin_sets == 2 ? -3 : 2;
        const WfnFile file = written_by(job);
        EXPECT_EQ(file.numbers(), c.numbers);
        EXPECT_EQ(file.occupations(), c.occupations);
    }
}

TEST(WfnFile, NaturalOrbitalsComeWithTheirOwnOccupations) {
    for (const Word sets : {1, 2}) {
        const Wavefunction natural =
            made_up_wavefunction({.shells = s_p_d, .atoms = 1, .spin_sets = sets});
        Job job = writer_job(natural, 0, 1000);
        // The job's own orbitals are zeros in the other number of sets, so using them or their
        // count would show. File 637 has 9 + 81 = 90 values for one set and 180 for two.
        job.wavefunction.spin_sets.assign(3 - sets, Reals(81));  // the file's length decides
        // Orbitals are dropped by the size of their occupation: 1e-10 goes, while 2e-10 and the
        // negative -0.5 stay.
        Reals& stored = job.files[637] = {1.98, 1e-10, -0.5, 0, 0, 0, 0, 0, 2e-10};
        stored.resize(9 * sets, 0.25);
        // The occupations of both sets come first in the file, and only then the coefficients.
        for (const Reals& set : natural.spin_sets)
            stored.insert(stored.end(), set.begin(), set.end());

        const WfnFile file = written_by(job);
        // Three of the first nine orbitals remain. The second set, filled with 0.25, keeps its
        // nine, which makes 12.
        ASSERT_EQ(file.orbitals.size(), sets == 1 ? 3 : 12);
        EXPECT_THAT(std::span(file.orbitals).first(3),
                    ElementsAre(testing::FieldsAre(1, 1.98, 0, testing::_),
                                testing::FieldsAre(3, -0.5, 0, testing::_),
                                testing::FieldsAre(9, 0, 0, testing::_)));
        for (const WfnOrbital& orbital : file.orbitals) {
            // Dropped orbitals leave gaps in the numbers, so the number, and not the position in
            // the file, tells which stored orbital this is.
            const Word i = orbital.number - 1;
            expect_orbital(file, orbital, natural, orbital_of(natural, i / 9, i % 9));
        }
    }
}

/// How much of orbital `p` goes into occupied orbital `i` of one spin, in perturbed set 0, 1, ...
using Mixing = std::function<double(Word set, Word spin, Word p, Word i)>;

void expect_perturbed_sets(const WfnFile& file, const Wavefunction& w, Word sets,
                           const Mixing& mixing) {
    // The ordinary orbitals must come first and unchanged, followed by `sets` groups of the same
    // size.
    expect_all_orbitals(file, w);
    const Word N = w.NBasis;
    const Word per_set = std::ssize(w.orbital_energies);
    ASSERT_EQ(file.orbitals.size(), (1 + sets) * per_set);
    for (Word n = per_set; n < std::ssize(file.orbitals); ++n) {
        // With N = 9 and 18 orbitals per set, n = 31 is in perturbed set 0: 31 % 18 = 13 lies in
        // spin 1, and 31 % 9 gives orbital 4. This relies on there being as many orbitals as
        // functions.
        const Word spin = n % per_set / N;
        const Word i = n % N;
        Reals expected(N);
        // For a virtual orbital i the loop does not run, so the expected orbital is zero
        // everywhere but must still be present.
        for (Word p = 0; p < N && i < (spin == 0 ? w.NAE : w.NBE); ++p) {
            const double weight = mixing(n / per_set - 1, spin, p, i);
            for (Word row = 0; row < N; ++row)
                expected[row] += weight * orbital_of(w, spin, p)[row];
        }
        EXPECT_THAT(file.orbitals[n], testing::FieldsAre(n + 1, 0, 0, testing::_));
        expect_orbital(file, file.orbitals[n], w, expected);
    }
}

/// The virtual x occupied value on file 595, which has `blocks` blocks for each spin.
double virtual_value(const Reals& file, const Wavefunction& w, Word blocks, Word block, Word spin,
                     Word p, Word i) {
    const Word occupied = spin == 0 ? w.NAE : w.NBE;
    // Blocks of the first spin precede those of the second, and within a block the virtual index
    // runs fastest. With 9 functions and 5 occupied, block 2, i = 1, p = 7 of the first spin is (2
    // * 5 + 1) * 4 + 2 = 46.
    const Word before = spin * blocks * w.NAE * (w.NBasis - w.NAE);
    return file.at(before + (block * occupied + i) * (w.NBasis - occupied) + p - occupied);
}

// The cases are a closed shell, two spins with different occupations, and one atom whose 9
// functions are all occupied in one spin and empty in the other, so that no virtual x occupied
// values exist.
const MadeUp perturbed_cases[] = {
    {.shells = s_p_d, .NAE = 5, .NBE = 5},
    {.shells = s_p_d, .cartesian_d = 1, .NAE = 5, .NBE = 3, .spin_sets = 2},
    {.shells = s_p_d, .atoms = 1, .NAE = 9, .NBE = 0, .spin_sets = 2},
};

TEST(WfnFile, MagneticSets) {
    for (const MadeUp& wanted : perturbed_cases) {
        const Wavefunction w = made_up_wavefunction(wanted);
        Job job = writer_job(w, wfn_option::all_virtuals, 200);
        job.control.numprc = 2;
        const Reals& blocks = job.files[595] = random_reals(1000);
        // The last three blocks of the file are written first: set 0 comes from block 3 and set 3
        // from block 0. Occupied orbitals do not mix with each other here.
        expect_perturbed_sets(written_by(job), w, 6, [&](Word set, Word spin, Word p, Word i) {
            return p < (spin == 0 ? w.NAE : w.NBE)
                       ? 0
                       : virtual_value(blocks, w, 6, (set + 3) % 6, spin, p, i);
        });
    }
}

TEST(WfnFile, GiaoSets) {
    for (const MadeUp& wanted : perturbed_cases) {
        const Wavefunction w = made_up_wavefunction(wanted);
        Job job = writer_job(w, wfn_option::all_virtuals, 300);
        // The bit is set only in the case with Cartesian d functions, so the sets are made both
        // with and without it.
        job.items[item::debug_bits] = w.cartesian_d << debug::no_blas;
        const Word triangle = w.NBasis * (w.NBasis + 1) / 2;
        const Reals& triangles = job.files[594] = random_reals(6 * triangle);
        const Reals& blocks = job.files[595] = random_reals(1000);
        expect_perturbed_sets(written_by(job), w, 3, [&](Word set, Word spin, Word p, Word i) {
            // A single spin set stands for both spins and doubles the factor.
            const double factor = wanted.spin_sets == 1 ? -2 : -1;
            if (p >= (spin == 0 ? w.NAE : w.NBE))
                return factor * virtual_value(blocks, w, 3, set, spin, p, i);
            // Only one triangle of an antisymmetric matrix is stored, so the sign turns when p <
            // i. For p = 3, i = 1 the element is 3 * 4 / 2 + 1 = 7, and with one spin set the
            // weight is the stored value itself; swapping p and i negates it.
            const auto [low, high] = std::minmax(p, i);
            const double stored =
                triangles[(3 * spin + set) * triangle + high * (high + 1) / 2 + low];
            return factor * -0.5 * (p < i ? -stored : stored);
        });
    }
}

}  // namespace
}  // namespace morva
