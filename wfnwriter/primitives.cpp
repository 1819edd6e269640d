/*
 * Turns orbital coefficients over contracted shells into coefficients over single primitives,
 * using the shared basis `b`. ShlToP first sets the representation and, where the basis needs it,
 * makes MOA cartesian; only then does it list the primitives, since their rows follow the
 * component order in force. Each listed primitive carries its row and weight, so the expansion is
 * one product per primitive and orbital.
 */
#include "wfnwriter/primitives.h"

#include <cmath>
#include <vector>

#include "util/base/packed_storage.h"
#include "util/link/basis.h"
#include "util/link/error.h"
#include "util/link/job_options.h"
#include "util/link/shells.h"
#include "util/num/pure_transform.h"

namespace morva {
namespace {

constexpr std::string_view wrong_count = "IPrim.ne.NPrim in ShlToP.";

// The table is indexed from 1 in the internal order: xyy is entry 14 there but type 17 in the
// file.
struct Component {
    Word l;
    Word TypeMap;  ///< its number in the file, where the f functions have another order
    /// The coefficients normalise x^l; this is the square of what normalises the component instead.
    double norm_squared;

    // For xy this gives sqrt(3), about 1.732; for xx it stays 1.
    double NormFac() const { return std::sqrt(norm_squared); }
};

/// In the internal order.
constexpr Numbered<Component, 20> components{{{
    {0, 1, 1},    // s
    {1, 2, 1},    // x
    {1, 3, 1},    // y
    {1, 4, 1},    // z
    {2, 5, 1},    // xx
    {2, 6, 1},    // yy
    {2, 7, 1},    // zz
    {2, 8, 3},    // xy
    {2, 9, 3},    // xz
    {2, 10, 3},   // yz
    {3, 11, 1},   // xxx
    {3, 12, 1},   // yyy
    {3, 13, 1},   // zzz
    {3, 17, 5},   // xyy
    {3, 14, 5},   // xxy
    {3, 15, 5},   // xxz
    {3, 18, 5},   // xzz
    {3, 19, 5},   // yzz
    {3, 16, 5},   // yyz
    {3, 20, 15},  // xyz
}}};

struct Primitive {
    Word atom;
    Word type;
    double exponent;
    Word row;       ///< of its contracted function, from 0
    double weight;  ///< in that function
};

void add_component(Word shell, Word j, std::vector<Primitive>& primitives) {
    if (j > std::ssize(components.all)) mrverr("Illegal I in ShlToP.");
    const Component& component = components(j);
    std::vector<double> coefficients(b.ShellN[shell]);
    // GetCCB counts shells from 1. It is given the component's own l because one shell may hold
    // components of different l.
    GetCCB(shell + 1, component.l, b.NShell, b.ShellT, b.ShellC, b.ShellN, b.ShellA, b.ShlADF, b.C1,
           b.C2, b.C3, b.C4, coefficients);
    for (Word k = 0; k < std::ssize(coefficients); ++k) {
        // AOS and IOrder count from 1: with values 5 and 2, the row is 5 - 1 + 2 - 1 = 5.
        primitives.push_back({.atom = b.JAn[shell],
                              .type = component.TypeMap,
                              .exponent = b.EXX[b.ShellA[shell] - 1 + k],
                              .row = b.AOS[shell] - 1 + order.IOrder(j) - 1,
                              .weight = component.NormFac() * coefficients[k]});
    }
}

std::vector<Primitive> list_primitives() {
    std::vector<Primitive> primitives;
    for (Word shell = 0; shell < b.NShell; ++shell) {
        const Word type = b.ShellT[shell];
        if (type > shell_type::f) mrverr(wrong_count);
        for (Word j = order.IFirst[b.ShellC[shell]][type]; j <= order.ILastC[type]; ++j) {
            add_component(shell, j, primitives);
        }
    }
    return primitives;
}

void make_cartesian(Word IPrint, Word NMO, Word NBasis, Word NBas6D, std::span<double> MOA,
                    std::span<Word> work) {
    // The matrices in `work` must be made while `ipure` still describes the stored orbitals, and
    // redoc uses them before it is overwritten.
    redob(NBasis, work, ipure.IPurD, ipure.IPurF, IPrint);
    UnPcck(storage::rectangular, 0, MOA, NBas6D, NMO, NBasis, NMO);
    redoc(IPrint, NBasis, NBas6D, NMO, MOA, as_reals(work));
    ipure = {cartesian, cartesian};
    setord();
}

}  // namespace

Representation job_representation(Word (*item_value)(Word)) {
    return {item_value(item::cartesian_d) != 0 ? cartesian : pure,
            item_value(item::cartesian_f) != 0 ? cartesian : pure};
}

bool needs_conversion(const Representation& representation) {
    // With d as the highest type, cartesian d and pure f need no conversion.
    return (b.MaxTyp >= shell_type::d && representation.IPurD == pure) ||
           (b.MaxTyp >= shell_type::f && representation.IPurF == pure);
}

void ShlToP(Word IPrint, Word NMO, Word NBasis, Word NBas6D, Word NPrim, std::span<double> MOA,
            std::span<double> PCoef, std::span<Word> IType, std::span<Word> ICent,
            std::span<double> Expon) {
    // Set anew on each call, because make_cartesian leaves `ipure` cartesian while the next
    // orbitals may again be pure.
    ipure = job_representation(job_item);
    setord();
    // Every function has a primitive, so IType is long enough to serve as work space.
    if (needs_conversion(ipure)) make_cartesian(IPrint, NMO, NBasis, NBas6D, MOA, IType);

    const std::vector<Primitive> primitives = list_primitives();
    if (std::ssize(primitives) != NPrim) mrverr(wrong_count);
    for (Word p = 0; p < NPrim; ++p) {
        ICent[p] = primitives[p].atom;
        IType[p] = primitives[p].type;
        Expon[p] = primitives[p].exponent;
    }
    for (Word m = 0; m < NMO; ++m) {
        // Orbitals lie NBas6D apart, so without a conversion NBasis must equal NBas6D. A weight of
        // 0.5 and an orbital coefficient of 0.2 give 0.1.
        const std::span<const double> orbital = MOA.subspan(m * NBas6D, NBas6D);
        const std::span<double> expanded = PCoef.subspan(m * NPrim, NPrim);
        for (Word p = 0; p < NPrim; ++p)
            expanded[p] = primitives[p].weight * orbital[primitives[p].row];
    }
}

}  // namespace morva
