/*
 * Compares stored counts and indices with the array limits and with each other, and ends the job
 * at a value out of range. The order matters: check_molecule bounds the atoms and functions that
 * the shell checks then use as limits, and check_shells vets types and constraints before
 * check_functions counts functions from them. Rows are compared only once the total agrees with
 * NBasis.
 */
#include "wfnwriter/job_checks.h"

#include <string>

#include "util/base/text.h"
#include "util/link/basis.h"
#include "util/link/error.h"
#include "util/link/job_options.h"
#include "util/link/job_streams.h"
#include "util/link/molecule.h"
#include "util/link/shells.h"
#include "util/num/pure_transform.h"
#include "util/num/renormalise.h"
#include "wfnwriter/primitives.h"

namespace morva {
namespace {

std::string shell_name(Word index) { return c_formatted("shell %ld of the basis set", index + 1); }

[[noreturn]] void report_function_count(Word functions, Word NBas6D, bool converts) {
    const std::string message = c_formatted(
        "The shells of the basis set have %ld functions, but NBasis=%ld.", functions, mol.NBasis);
    // Without a conversion this message ends the job. With one it is only printed, and one of the
    // two reports below ends the job instead.
    if (!converts) mrverr(message);

    // The conversion to cartesian functions has its own messages for this, but comes too late to
    // protect the arrays.
    write_fmt(io.IOut, "(1X,A)", message);
    if (NBas6D < mol.NBasis) mrverr("Bad dimensions in UnPcck.");
    report_input_count(io.IOut, functions, mol.NBasis);
}

// AOS is the row, from 1, where the shell would start if it had all the lower functions too. It
// may therefore lie before row 1 by the number it lacks: with 4 functions in all, 1 lacking and
// NBasis 10, AOS may be 0 to 7, and 7 puts the last function in row 10.
void check_rows(Word index) {
    const Word all = cartesian_count_up_to(b.ShellT[index]);
    const Word lacking = lacking_functions(b.ShellC[index], b.ShellT[index]);
    check_range(shell_name(index), "AOS", b.AOS[index], 1 - lacking, mol.NBasis + 1 - all);
}

}  // namespace

void check_molecule() {
    constexpr std::string_view where = "the molecule record";
    check_range(where, "NAtoms", mol.NAtoms, 0, MaxAtm);
    check_range(where, "NBasis", mol.NBasis, 0, max_word);
    // NBsUse is checked before the electrons because it is their upper limit: each spin needs an
    // orbital for every electron.
    check_range(where, "NBsUse", mol.NBsUse, 0, mol.NBasis);
    check_range(where, "NAE", mol.NAE, 0, mol.NBsUse);
    check_range(where, "NBE", mol.NBE, 0, mol.NBsUse);
}

void check_shells() {
    for (Word i = 0; i < b.NShell; ++i) {
        const std::string where = shell_name(i);
        check_range(where, "ShellT", b.ShellT[i], shell_type::s, b.MaxTyp);
        check_range(where, "ShellC", b.ShellC[i], constraint::all_lower, constraint::single_or_sp);
        check_range(where, "JAn", b.JAn[i], 1, mol.NAtoms);

        // Renorm stops at too long a shell, and at the zeros that follow the stored exponents.
        const Word count = b.ShellN[i];
        if (count > MaxCon) continue;
        check_range(where, "ShellN", count, 1, MaxCon);
        // The last primitive must still fit: a shell of 3 may start at MaxPrm - 2 at the latest.
        check_range(where, "ShellA", b.ShellA[i], 1, MaxPrm + 1 - count);
        if (b.ShellT[i] >= shell_type::d) {
            check_range(where, "ShlADF", b.ShlADF[i], 1, stored_d_primitives() + 1 - count);
        }
    }
}

void check_functions(Word NBas6D) {
    const Representation representation = job_representation(untraced_job_item);
    const bool converts = needs_conversion(representation);
    Word functions = 0;
    getmbn(representation.IPurD, representation.IPurF, b.NShell, b.ShellT, b.ShellC, functions);
    if (functions != mol.NBasis) report_function_count(functions, NBas6D, converts);

    // A conversion works out the rows anew, and shells above f never get as far as theirs.
    if (converts) return;
    for (Word i = 0; i < b.NShell; ++i) {
        if (b.ShellT[i] <= shell_type::f) check_rows(i);
    }
}

}  // namespace morva
