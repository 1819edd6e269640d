/*
 * Runs the link from start to end: it checks the stored data, divides the scratch block, loads the
 * orbitals and hands them to DoWfn with the words left over. The layout depends on NBas6D, so the
 * basis is loaded before lay_out, and TsTCor must accept the layout before any array is cut from
 * the block. donos then decides IUHFP, which the diagnostics and DoWfn need. ChainX ends the link,
 * so exlink does not return.
 */
#include "wfnwriter/link_body.h"

#include <algorithm>

#include "util/base/arrays.h"
#include "util/bsd/scratch.h"
#include "util/link/basis.h"
#include "util/link/job_options.h"
#include "util/link/job_state.h"
#include "util/link/job_streams.h"
#include "util/link/job_units.h"
#include "util/link/link_end.h"
#include "util/link/link_start.h"
#include "util/link/molecule.h"
#include "util/link/step_options.h"
#include "util/num/renormalise.h"
#include "util/rwf/front_ends.h"
#include "wfnwriter/job_checks.h"
#include "wfnwriter/options.h"
#include "wfnwriter/orbitals.h"
#include "wfnwriter/output_driver.h"

namespace morva {
namespace {

struct Options {
    // Both digits come from one option word: 1200 gives IWfn 2 and NOFlag 1.
    Word IWfn = decimal_digit(iop.IOp(wfn_option::orbital_kind), wfn_option::perturbation_place);
    Word NOFlag = decimal_digit(iop.IOp(wfn_option::orbital_kind), wfn_option::natural_place);
    Word NVWfn = iop.IOp(wfn_option::virtuals);
    Word IPrint = iop.IOp(option::print_level);
};

/// The first index, from 1, of each array in the scratch block, and the last of them all.
struct ScratchLayout {
    Word ICSave;  ///< coordinates, followed by the reserve
    Word IndGen;  ///< results of earlier links
    Word IMOA;    ///< orbital coefficients
    Word IFOcc;   ///< occupations
    Word IEig;    ///< orbital energies
    // The index of the last word in use, not of the first free one. As the indices count from 1,
    // it is also the offset from 0 of the free words.
    Word IEnd;
};

void pass_options_to_later_links() {
    constexpr Word digit_word = 6;
    constexpr Word value_word = 7;
    Word& digits = info.Info(digit_word);
    // Only the tens digit is replaced: with 1234 stored and an option of 5, 1234 - 30 + 50 gives
    // 1254. An option of 0 clears the digit, whereas the value word below keeps its old content
    // unless its option is positive.
    const Word without_tens = digits - 10 * decimal_digit(digits, 10);
    digits = capped_sum(without_tens, capped_product(10, iop.IOp(wfn_option::info_digit)));
    if (iop.IOp(wfn_option::info_value) > 0)
        info.Info(value_word) = iop.IOp(wfn_option::info_value);
}

/// Room for results of earlier links that this link never loads. It only adds to the memory asked
/// for and to the indices in the log.
Word reserve_words() {
    constexpr Word always_counted_file = 552;
    constexpr Word per_coordinate_file = 584;
    constexpr Word other_files[] = {619, 721, 722, 623, 597, 598};
    Word words = std::max<Word>(ITqry(always_counted_file), 2);
    words = capped_sum(words, std::min(ITqry(per_coordinate_file), 3 * mol.NAtoms));
    for (const Word file : other_files) words = capped_sum(words, ITqry(file));
    return words;
}

/// Returns the number of functions if all were cartesian. Without a basis set on the file that is
/// NBasis for now, and DoWfn ends the job.
Word load_basis() {
    // Leaves no shells from before in the count if the job has no basis set.
    b.NShell = 0;
    if (!is_present(file::basis)) return mol.NBasis;

    Word NBas6D = 0;
    getnb6(NBas6D);
    // This comes before Renorm, which works through the primitives whose indices are checked here.
    check_shells();
    // DoWfn reads the record again, so it is only the checks of this call that last.
    Renorm(io.IOut, basis::first, metric::overlap, /*full=*/false);
    check_functions(NBas6D);
    return NBas6D;
}

// Places the arrays one after another. The capped sums and products keep a huge NBasis from
// wrapping round to a small size that the memory check would accept; 3 * NAtoms needs no cap
// because check_molecule has limited NAtoms.
ScratchLayout lay_out(Word reserve, Word NBas6D) {
    const Word N = mol.NBasis;
    ScratchLayout at{};
    at.ICSave = 1;
    at.IndGen = capped_sum(at.ICSave, 3 * mol.NAtoms, reserve);
    at.IMOA = capped_sum(at.IndGen, gen_words);
    // Counts more than exlink cuts out for MOA: the span takes the 2 * NBas6D * N words, and the N
    // * N and 3 * N words after it only enlarge the block.
    at.IFOcc = capped_sum(at.IMOA, capped_product(2, NBas6D, N), capped_product(N, N),
                          capped_product(3, N));
    at.IEig = capped_sum(at.IFOcc, std::max<Word>(2, capped_product(2, N)));
    // The -1 turns a first index into a last one: with IEig 101, N 2 and one atom, the array fills
    // words 101 to 115, and IEnd is 100 + 14 + 1 = 115.
    at.IEnd = capped_sum(at.IEig - 1, capped_product(7, N), mol.NAtoms);
    return at;
}

void print_diagnostics(Word MDV, const ScratchLayout& at, const Options& options, Word IUHFP,
                       Word NBas6D) {
    constexpr Stream out = stream::output;
    write_free(out, "MDV,iend");
    write_fmt(out, "(2I20)", MDV, at.IEnd);
    write_free(out, "In,IOut,IPrint,IUnit(18),IUHFP,IWfn");
    write_fmt(out, "(6I10)", io.In, io.IOut, options.IPrint, munit.IUnit(unit_of::wfn_stream),
              IUHFP, options.IWfn);
    write_free(out, "NAtoms,NAE,NBE,NBasis,NBsUse,NBas6D,                  NVWfn");
    write_fmt(out, "(10I7)", mol.NAtoms, mol.NAE, mol.NBE, mol.NBasis, mol.NBsUse, NBas6D,
              options.NVWfn);
    write_free(out, "IndGen,ICSave,IFOcc,IEig,IMOA,IEnd+1");
    write_fmt(out, "(6I10)", at.IndGen, at.ICSave, at.IFOcc, at.IEig, at.IMOA, at.IEnd + 1);
}

}  // namespace

void exlink(std::span<double> A, Word MDV) {
    drum(A, MDV);
    // The initialisers read iop at this moment, so Options must be made after drum has started the
    // link.
    const Options options;
    pass_options_to_later_links();
    check_molecule();
    const Word reserve = reserve_words();
    // Only the parity counts: 3 gives 1, and 2 gives 0.
    const Word OpenShell = job_item(item::open_shell) % 2 != 0 ? 1 : 0;
    const Word NBas6D = load_basis();

    const ScratchLayout at = lay_out(reserve, NBas6D);
    // The spans below rely on this check, and so do their plain products, which the accepted size
    // keeps from overflowing.
    TsTCor(at.IEnd, MDV, "RefInt");
    const std::span<double> coordinates = A.subspan(at.ICSave - 1, 3 * mol.NAtoms);
    const std::span<double> Gen = A.subspan(at.IndGen - 1, gen_words);
    const std::span<double> MOA = A.subspan(at.IMOA - 1, 2 * NBas6D * mol.NBasis);
    const std::span<double> FOcc = A.subspan(at.IFOcc - 1, 2 * mol.NBasis);
    const std::span<double> Eig = A.subspan(at.IEig - 1, 2 * mol.NBasis);
    amove(std::ssize(coordinates), mol.Coord, coordinates);
    FileIO(fio::read, from_start(file::results), gen_words, Gen.data());
    write_free(stream::output, "Pass TsTCor: Refint");

    // donos leaves what it cannot find untouched and adds electrons to the occupations already
    // there, so all three arrays must start at zero.
    for (const std::span<double> array : {Eig, FOcc, MOA}) aclear(std::ssize(array), array);
    Word IUHFP = 0;
    // The beta orbitals start right after the NBsUse alpha columns, so that DoWfn can treat both
    // sets as one matrix of NMO columns.
    donos(io.IOut, OpenShell, options.NOFlag, mol.NAE, mol.NBE, mol.NBasis, mol.NBsUse, IUHFP, FOcc,
          Eig, MOA, MOA.subspan(mol.NBasis * mol.NBsUse));
    print_diagnostics(MDV, at, options, IUHFP, NBas6D);

    DoWfn(io.In, io.IOut, options.IPrint, munit.IUnit(unit_of::wfn_stream), IUHFP, options.IWfn,
          mol.NAtoms, mol.NAE, mol.NBE, mol.NBasis, mol.NBsUse, NBas6D, options.NVWfn, mol.AtNum,
          mol.Charge, Gen, coordinates, FOcc, Eig, MOA, A.subspan(at.IEnd), MDV - at.IEnd);
    write_free(stream::output, "Writing wfn finished, Vek sama");
    ChainX(jump::next);
}

}  // namespace morva
