/*
 * Numbers basis functions so that callers can go between shells, cartesian or pure functions, and
 * the internal and canonical component orders. The offsets from genaos are shifted by the lower
 * functions a shell lacks, so an internal component number can be added directly. gennao and
 * setord rely on pure functions filling the front of their cartesian block. setord reads `ipure`,
 * so it must run again after that changes.
 */
#include "util/num/function_maps.h"

#include <algorithm>
#include <numeric>

#include "util/link/basis.h"
#include "util/link/shells.h"

namespace morva {
namespace {

/// The internal place, within its block, of each component up to f in canonical order.
// clang-format off
constexpr std::array<Word, cartesian_count_up_to(shell_type::f)> internal_place{
    0,
    2, 1, 0,
    2, 5, 1, 4, 3, 0,
    2, 7, 8, 1, 6, 9, 3, 5, 4, 0,
};
// clang-format on

void count_from(Word first, std::span<Word> numbers) {
    std::iota(numbers.begin(), numbers.end(), first);
}

}  // namespace

void setord() {
    constexpr Word first_f = 11;
    count_from(1, order.IOrdCD);
    count_from(1, order.IOrdPD);
    count_from(first_f, order.IOrdCF);
    count_from(first_f, order.IOrdPF);
    order.IFirst = {{{1, 1, 1, 1}, {1, 2, 5, 11}, {1, 1, 5, 11}}};
    order.ILastC = {1, 4, 10, 20};
    order.ILastP = {1, 4, 9, 17};

    using Numbers = std::span<const Word>;
    // Clearing first leaves 0 at the places a pure block does not fill: with pure d, places 1 to 9
    // are set and 10 stays 0.
    order.IOrder = {};
    std::ranges::copy(ipure.IPurD == pure ? Numbers(order.IOrdPD) : order.IOrdCD, &order.IOrder(1));
    std::ranges::copy(ipure.IPurF == pure ? Numbers(order.IOrdPF) : order.IOrdCF,
                      &order.IOrder(first_f));
}

Word nshfos(Word shell_constraint, Word type) {
    return nfunsh(cartesian, cartesian, type, shell_constraint);
}

Word lacking_functions(Word shell_constraint, Word type) {
    return nshfos(constraint::all_lower, type) - nshfos(shell_constraint, type);
}

void genaos(Word cartesian_d, Word cartesian_f, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, Word& NBasis, std::span<Word> AOS) {
    NBasis = 0;
    for (Word i = 0; i < NShell; ++i) {
        // For an s shell and then a p-only shell, NBasis is 1 and one function is lacking, so AOS
        // is 1, and x, component 2, is function 1 + 2 - 1 = 2.
        AOS[i] = NBasis + 1 - lacking_functions(ShellC[i], ShellT[i]);
        NBasis += nfunsh(cartesian_d, cartesian_f, ShellT[i], ShellC[i]);
    }
    if (within(NShell, 0, std::ssize(AOS) - 1)) AOS[NShell] = NBasis + 1;
}

void gennao(Word cartesian_d, Word cartesian_f, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<Word> map) {
    Word place = 1;
    for (Word i = 0; i < NShell; ++i) {
        for (Word l = ifxshc(ShellT[i], ShellC[i]); l <= ShellT[i]; ++l) {
            const Word count = nfunsh(cartesian_d, cartesian_f, l, constraint::single);
            count_from(place, map.first(count));
            map = map.subspan(count);
            // The place moves on by the cartesian count even for a pure block: a pure d at 1 to 5
            // puts the next block at 7.
            place += cartesian_count(l);
        }
    }
}

void redob(Word /*unused_count*/, std::span<Word> map, Word cartesian_d, Word cartesian_f,
           Word /*unused_print_level*/) {
    Word functions = 0;
    genaos(cartesian, cartesian, b.NShell, b.ShellT, b.ShellC, functions, b.AOS);
    gennao(cartesian_d, cartesian_f, b.NShell, b.ShellT, b.ShellC, map);
}

void ldcnvr(Word base, bool relative, Word max_l, std::span<Word> map) {
    for (Word l = 0; l <= max_l; ++l) {
        const Word start = cartesian_count_up_to(l - 1);
        for (Word k = 0; k < cartesian_count(l); ++k) {
            // zz, the first of the d block, has place 2; with base 1 and not relative it gets 1 +
            // 4 + 2 = 7.
            const Word place = l <= shell_type::f ? internal_place[start + k] : k;
            map[start + k] = base + (relative ? 0 : start) + place;
        }
    }
}

}  // namespace morva
