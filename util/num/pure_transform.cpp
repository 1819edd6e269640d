/*
 * Converts the columns of a matrix between pure and cartesian functions, in place. ReDoC1 checks
 * sizes and shell types, lists the shells as blocks of one angular momentum and builds the
 * matrices for them. Each column is then converted block by block into `work` and copied back, so
 * `work` needs room for NBasO values. redoc does this for the current basis, from the job's own
 * representation to all-cartesian.
 */
#include "util/num/pure_transform.h"

#include <algorithm>
#include <vector>

#include "util/base/arrays.h"
#include "util/link/basis.h"
#include "util/link/error.h"
#include "util/link/job_options.h"
#include "util/link/job_streams.h"
#include "util/link/shells.h"
#include "util/num/array_tools.h"
#include "util/num/function_maps.h"
#include "util/num/matrix_print.h"
#include "util/num/multiply.h"
#include "util/num/solid_harmonics.h"

namespace morva {
namespace {

/// For each angular momentum, with the cartesian components in internal order.
struct Transforms {
    std::vector<double> P2C;  ///< cartesian x pure
    std::vector<double> C2P;  ///< pure x cartesian
};

// Takes both lists from c2pgen as cartesian x pure, brings their rows into the internal order, and
// transposes the second.
Transforms make_transforms(Word max_l, bool for_coefficients) {
    std::vector<double> u(transform_offset(max_l + 1));
    std::vector<double> v(u.size());
    std::vector<double> work(u.size());
    std::array<double, 2 * shell_type::highest + 1> factorials{};
    c2pgen(max_l, u, v, factorials);

    std::array<Word, cartesian_count_up_to(shell_type::f)> internal_rows{};
    ldcnvr(1, true, shell_type::f, internal_rows);
    // s and p need no reordering, since convert_column copies them without a matrix; from g on the
    // canonical order is the internal one.
    for (Word l = shell_type::d; l <= std::min(max_l, shell_type::f); ++l) {
        const auto targets = std::span(internal_rows).subspan(cartesian_count_up_to(l - 1));
        for (const std::span<double> list : {std::span(u), std::span(v)}) {
            prmrow(cartesian_count(l), pure_count(l), targets, list.subspan(transform_offset(l)),
                   work);
        }
    }

    // The lists trade roles when the columns are not coefficients. This must precede the
    // transposition, which is for whichever list ends up as C2P.
    if (!for_coefficients) u.swap(v);
    trspcf(max_l, v, work);
    return {std::move(u), std::move(v)};
}

/// The functions of one angular momentum in one shell.
struct Block {
    Word l;
    Word count_in;
    Word count_out;
};

Word function_count(Word l, const Representation& representation) {
    const Word flag = l == shell_type::d ? representation.IPurD : representation.IPurF;
    return l >= shell_type::d && flag == pure ? pure_count(l) : cartesian_count(l);
}

std::vector<Block> blocks_of(std::span<const Word> types, std::span<const Word> constraints,
                             const Representation& in, const Representation& out) {
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < types.size(); ++i) {
        for (Word l = ifxshc(types[i], constraints[i]); l <= types[i]; ++l) {
            blocks.push_back({l, function_count(l, in), function_count(l, out)});
        }
    }
    return blocks;
}

// convert_column moves through the spans by these same counts, so a total that differs from the
// dimension would mean misplaced functions.
void check_counts(Stream out, std::span<const Block> blocks, Word NBasI, Word NBasO) {
    Word total_in = 0;
    Word total_out = 0;
    for (const Block& block : blocks) {
        total_in += block.count_in;
        total_out += block.count_out;
    }
    if (total_in != NBasI) report_input_count(out, total_in, NBasI);
    if (total_out != NBasO) {
        write_fmt(out, "(' Logic error in ReDoc1: IndO=',I4,' but NBasO=',I4,'.')", total_out,
                  NBasO);
        Lnk1E();
    }
}

void convert_column(std::span<const Block> blocks, const Transforms& transforms,
                    std::span<const double> in, std::span<double> out) {
    for (const auto& [l, count_in, count_out] : blocks) {
        // From d on the pure and cartesian counts differ, so equal counts mean the same
        // representation; s and p always take this branch.
        if (count_in == count_out) {
            amove(count_in, in, out);
        } else {
            const std::span<const double> list =
                count_in < count_out ? transforms.P2C : transforms.C2P;
            // Taking a pure d to cartesian is a 6 x 5 matrix times 5 values. matmpy clears its
            // result first, so `out` must not overlap `in`.
            matmpy(count_out, count_in, 1, list.subspan(transform_offset(l)), in, out);
        }
        in = in.subspan(count_in);
        out = out.subspan(count_out);
    }
}

}  // namespace

void ReDoC1(Stream out, Word print_level, bool for_coefficients, Word cartesian_d_in,
            Word cartesian_f_in, Word cartesian_d_out, Word cartesian_f_out, Word NBasI, Word NBasO,
            Word lead, Word columns, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<double> c, std::span<double> work) {
    const auto print_matrix = [&](std::string_view title, Word rows) {
        if (print_level >= 4) outmts(out, title, 0, 0, c, lead, columns, rows, columns);
    };

    // The result replaces its source column, so the lead must hold the longer of the two.
    if (lead < NBasI || lead < NBasO) mrverr("Dimensioning error in ReDoC1.");
    if (print_level >= 2) {
        write_fmt(out, "(' ReDoC1: IPurDI=',I1,' IPurFI=',I1,' IPurDO=',I1,' IPurFO=',I1,'.')",
                  cartesian_d_in, cartesian_f_in, cartesian_d_out, cartesian_f_out);
    }
    print_matrix("MO coefficients before ReDoC1:", NBasI);

    const std::span<const Word> types = ShellT.first(std::max<Word>(NShell, 0));
    // Checked before the transforms are made, whose array for factorials is sized for
    // shell_type::highest.
    if (!std::ranges::all_of(types,
                             [](Word type) { return within(type, 0, shell_type::highest); })) {
        mrverr("MaxTyp out of range in ReDoC1.");
    }
    const std::vector<Block> blocks = blocks_of(types, ShellC, {cartesian_d_in, cartesian_f_in},
                                                {cartesian_d_out, cartesian_f_out});
    if (columns > 0) check_counts(out, blocks, NBasI, NBasO);

    const Transforms transforms = make_transforms(iarmax(false, NShell, types), for_coefficients);
    for (Word j = 0; j < columns; ++j) {
        const std::span<double> column = c.subspan(j * lead);
        convert_column(blocks, transforms, column, work);
        // If NBasO is less than NBasI, the end of the column keeps its old values.
        amove(NBasO, work, column);
    }
    print_matrix("MO coefficients after ReDoC1:", NBasO);
}

void redoc(Word print_level, Word NBasI, Word NBasO, Word columns, std::span<double> c,
           std::span<double> work) {
    const Word cartesian_d = job_item(item::cartesian_d);
    const Word cartesian_f = job_item(item::cartesian_f);
    // NBasO is also the lead: the columns must already stand NBasO apart, though each holds NBasI
    // values on entry.
    ReDoC1(io.IOut, print_level, true, cartesian_d, cartesian_f, cartesian, cartesian, NBasI, NBasO,
           NBasO, columns, b.NShell, b.ShellT, b.ShellC, c, work);
}

void report_input_count(Stream out, Word counted, Word NBasI) {
    write_fmt(out, "(' Logic error in ReDoC1: IndI=',I4,' but NBasI=',I4,'.')", counted, NBasI);
    Lnk1E();
}

void trspcf(Word max_l, std::span<double> list, std::span<double> work) {
    for (Word l = 0; l <= max_l; ++l) {
        rdocmo(cartesian_count(l), pure_count(l), list.subspan(transform_offset(l)), work);
    }
}

// Transposes `a` through `work`: in a 6 x 5 matrix, element (2, 1), counted from 0, moves from
// index 8 to 11. Each pass of the outer loop writes its own run of `work`, so the threads do not
// collide.
void rdocmo(Word rows, Word columns, std::span<double> a, std::span<double> work) {
#pragma omp parallel for schedule(static)
    for (Word i = 0; i < rows; ++i) {
        for (Word j = 0; j < columns; ++j) work[i * columns + j] = a[j * rows + i];
    }
    amove(rows * columns, work, a);
}

// Row i moves to row targets[i], counted from 1. The targets must be a permutation, or some rows
// copied back would be leftovers in `work`.
void prmrow(Word rows, Word columns, std::span<const Word> targets, std::span<double> a,
            std::span<double> work) {
    for (Word j = 0; j < columns; ++j) {
        for (Word i = 0; i < rows; ++i) work[j * rows + targets[i] - 1] = a[j * rows + i];
    }
    amove(rows * columns, work, a);
}

}  // namespace morva
