/*
 * Fills the orbital arrays from the job's files in one of two ways. Natural orbitals bring their
 * occupations with them, and the file's length tells whether there are one or two sets. Molecular
 * orbitals take the number of sets from OpenShell, and their occupations are counted up from the
 * electrons.
 */
#include "wfnwriter/orbitals.h"

#include "util/link/error.h"
#include "util/rwf/front_ends.h"

namespace morva {
namespace {

void read_words(Word file, std::span<double> words) {
    FileIO(fio::read, file, std::ssize(words), words.data());
}

bool read_if_present(Word file, std::span<double> words) {
    const bool present = is_present(file);
    if (present) read_words(from_start(file), words);
    return present;
}

void warn_of_missing_orbitals(Stream out) {
    write_fmt(out, "(' Punch of MOs requested, but none found.')");
}

void add_electrons(Word count, std::span<double> occupations) {
    for (double& occupation : occupations.first(count)) occupation += 1.0;
}

}  // namespace

void donos(Stream out, Word OpenShell, Word NOFlag, Word NAE, Word NBE, Word NBasis, Word NBsUse,
           Word& IUHFP, std::span<double> FOcc, std::span<double> Eig, std::span<double> alpha,
           std::span<double> beta) {
    alpha = alpha.first(NBasis * NBsUse);
    beta = beta.first(NBasis * NBsUse);

    if (NOFlag != 0) {
        const Word length = ITqry(file::natural_orbitals);
        if (length == 0) mrverr("Punch of NOs requested, but none found.");
        // One set takes NBsUse occupations and NBasis * NBsUse coefficients: with 10 functions and
        // 9 orbitals, 99 words mean one set and any other length two.
        IUHFP = length == (NBasis + 1) * NBsUse ? 0 : 1;
        read_words(from_start(file::natural_orbitals), FOcc.first((IUHFP + 1) * NBsUse));
        // Without from_start the read goes on after the occupations, so alpha must be read before
        // beta.
        read_words(file::natural_orbitals, alpha);
        if (IUHFP == 1) read_words(file::natural_orbitals, beta);
        return;
    }

    IUHFP = OpenShell;
    if (!read_if_present(file::alpha_orbitals, alpha)) warn_of_missing_orbitals(out);
    // The file is tried before NBE is looked at, so beta orbitals are loaded even without beta
    // electrons; only the warning depends on NBE.
    if (IUHFP == 1 && !read_if_present(file::beta_orbitals, beta) && NBE > 0)
        warn_of_missing_orbitals(out);
    read_if_present(file::orbital_energies, Eig.first((IUHFP + 1) * NBsUse));
    // With one set both spins fill the same orbitals, so unpaired electrons leave occupations of 1.
    add_electrons(NAE, FOcc);
    // The offset is 0 for one set: 3 alpha and 2 beta electrons then give 2, 2, 1.
    add_electrons(NBE, FOcc.subspan(IUHFP * NBsUse));
}

}  // namespace morva
