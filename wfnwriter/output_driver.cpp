/*
 * Prepares what WrtWfn needs and calls it. DoWfn reads the basis, counts the primitives and takes
 * the work arrays from a FreeArea; for a magnetic or GIAO perturbation it first has the perturbed
 * sets written to a new file, whose number IRW goes to WrtWfn. The arrays for making those sets
 * come from the same area, after the main ones, and are not given back. The file is released only
 * after WrtWfn has returned.
 */
#include "wfnwriter/output_driver.h"

#include <algorithm>
#include <array>

#include "util/base/packed_storage.h"
#include "util/bsd/scratch.h"
#include "util/link/basis.h"
#include "util/num/function_maps.h"
#include "util/num/perturbed_sets.h"
#include "util/rwf/front_ends.h"
#include "wfnwriter/giao_sets.h"
#include "wfnwriter/options.h"
#include "wfnwriter/wfn_file.h"

namespace morva {
namespace {

/// Hands out consecutive arrays of the free scratch words.
class FreeArea {
public:
    explicit FreeArea(std::span<double> words) : words_(words) {}

    /// Arrays of the given lengths, after one memory check for all of them in the name of
    /// `routine`.
    template <class... Lengths>
    std::array<std::span<double>, sizeof...(Lengths)> take(std::string_view routine,
                                                           Lengths... lengths) {
        // used_ still has its old value here, so the check covers the arrays already handed out
        // plus all the new ones, before any span is cut.
        TsTCor(capped_sum(used_, lengths...), std::ssize(words_), routine);
        // A braced list is evaluated from left to right, so the arrays lie in the order of the
        // arguments; a function call's arguments would not promise that.
        return {next(lengths)...};
    }

private:
    std::span<double> next(Word length) {
        // With 10 words used and a length of 4, used_ becomes 14 and the span covers words 10 to
        // 13.
        used_ += length;
        return words_.subspan(used_ - length, length);
    }

    std::span<double> words_;
    Word used_ = 0;
};

/// The ground state from which perturbed sets are made. The link's own memory check has bounded
/// NBasis, so products of these counts cannot overflow.
struct GroundState {
    Word IUHFP, NBasis, NMO, NOA, NOB;
    std::span<const double> MOA;
    // These two are worked out from the members above, so they must stay declared after NBasis,
    // NOA and NOB, and an initialiser list should stop at MOA.
    Word NVA = NBasis - NOA;
    Word NVB = NBasis - NOB;

    Word set_words() const { return NBasis * NMO; }
    Word alpha_block() const { return NOA * NVA; }
    Word beta_block() const { return NOB * NVB; }
};

/// The file holds six alpha blocks and then six beta blocks; the sets of the last three go first.
Word make_magnetic_sets(const GroundState& g, FreeArea& area) {
    const Word IRW = IGetRW(magnetic_sets * g.set_words(), default_unit);
    // One block array serves both spins in turn, so it gets the size of the larger block.
    const auto [UBlk, CSet] =
        area.take("DoWfn-Mag", std::max(g.alpha_block(), g.beta_block()), g.set_words());
    // With alpha blocks of 20 words and beta blocks of 12, the first pass reads from 3 * 20 = 60
    // and 6 * 20 + 3 * 12 = 156, the second from 0 and 120.
    for (const Word first_block : {field_directions, Word{0}}) {
        MakeCx(g.IUHFP, g.NBasis, g.NBasis, file::virtual_perturbation, file::virtual_perturbation,
               IRW, first_block * g.alpha_block(),
               magnetic_sets * g.alpha_block() + first_block * g.beta_block(), g.NOA, g.NOB, g.NVA,
               g.NVB, g.NMO, g.MOA, UBlk, CSet);
    }
    return IRW;
}

Word make_giao_sets(const GroundState& g, FreeArea& area) {
    const Word IRW = IGetRW(giao_sets * g.set_words(), default_unit);
    const auto [UTri, CSet, USq] =
        area.take("DoWfn-GIAO", triangle_size(g.NBasis), g.set_words(), g.set_words());
    // Both spins' virtual blocks are in one file: alpha starts at 0, and beta follows the three
    // alpha blocks.
    giaocx(g.IUHFP, g.NBasis, g.NBasis, file::occupied_perturbation, file::virtual_perturbation,
           file::virtual_perturbation, IRW, 0, giao_sets * g.alpha_block(), g.NOA, g.NOB, g.NVA,
           g.NVB, g.NMO, g.MOA, UTri, CSet, USq);
    return IRW;
}

Word count_primitives() {
    Word count = 0;
    // Each function of a shell counts its primitives separately: 6 functions of 3 primitives add
    // 18.
    for (Word i = 0; i < b.NShell; ++i) count += nshfos(b.ShellC[i], b.ShellT[i]) * b.ShellN[i];
    return count;
}

/// How many orbitals are written whatever their occupation.
Word orbitals_always_written(Word NVWfn, Word IUHFP, Word NAE, Word NMO) {
    if (NVWfn == wfn_option::all_virtuals) return NMO;
    // A number of virtuals counts on top of the occupied orbitals, so 3 with 5 alpha electrons
    // gives 8. With two sets the number is ignored and the result is 0.
    return NVWfn != 0 && IUHFP == 0 ? capped_sum(NVWfn, NAE) : 0;
}

}  // namespace

void DoWfn(Stream in, Stream out, Word IPrint, Stream wfn_stream, Word IUHFP, Word IWfn,
           Word NAtoms, Word NAE, Word NBE, Word NBasis, Word NBsUse, Word NBas6D, Word NVWfn,
           std::span<const Word> AtNum, std::span<const double> Charge, std::span<const double> Gen,
           std::span<const double> coordinates, std::span<const double> FOcc,
           std::span<const double> Eig, std::span<double> MOA, std::span<double> V, Word MDV2) {
    // This must come before count_primitives, which takes the shells from b.
    RdWrB(basis::read, own_file);
    const Word NPrim = count_primitives();
    const Word NMO = (IUHFP + 1) * NBsUse;
    FreeArea area(V.first(MDV2));
    const auto [PCoef, ICent, IType, Expon] =
        area.take("DoWfn", capped_product(NPrim, NMO), NPrim, NPrim, NPrim);

    const bool DoMag = IWfn == perturbation::magnetic;
    const bool DoGIAO = IWfn == perturbation::giao;
    const GroundState ground{IUHFP, NBasis, NMO, NAE, NBE, MOA};
    // Stays 0 when no perturbed sets are made. IWfn holds a single digit, so at most one of the
    // two calls below runs.
    Word IRW = 0;
    if (DoMag) IRW = make_magnetic_sets(ground, area);
    if (DoGIAO) IRW = make_giao_sets(ground, area);

    // ICent and IType were taken as words of the double scratch area and are passed on as integer
    // views of the same memory.
    WrtWfn(in, out, IPrint, wfn_stream, DoMag, DoGIAO, IRW, NAtoms, NMO, NBasis, NBas6D, NPrim,
           orbitals_always_written(NVWfn, IUHFP, NAE, NMO), AtNum, coordinates, Charge, Gen, FOcc,
           Eig, MOA, PCoef, as_integers(ICent), as_integers(IType), Expon);
    freerw(IRW);
}

}  // namespace morva
