/*
 * Parses a wavefunction from a text file of keywords, counts and numbers separated by white space.
 * The sections must come in one fixed order, and later ones rely on sizes read earlier. Errors are
 * not handled where they arise: a failed stream stays failed, the remaining reads do nothing, and
 * one test at the end decides.
 */
#include "examples/wavefunction.h"

#include <fstream>

#include "util/link/shells.h"

namespace morva {
namespace {

std::istream& after(std::istream& input, std::string_view keyword) {
    std::string word;
    // A wrong keyword is turned into a stream failure, just like a number that cannot be read.
    if (input >> word && word != keyword) input.setstate(std::ios::failbit);
    return input;
}

std::size_t read_count(std::istream& input) {
    // Stays 0 on a stream that has already failed, so the caller's resize makes nothing.
    std::size_t count = 0;
    input >> count;
    return count;
}

void append_reals(std::istream& input, Word count, std::vector<double>& values) {
    for (Word i = 0; i < count; ++i) input >> values.emplace_back();
}

void read_point(std::istream& input, Point& point) { input >> point[0] >> point[1] >> point[2]; }

void read_shell(std::istream& input, Shell& shell) {
    input >> shell.atom >> shell.type >> shell.constraint;
    shell.exponents.resize(read_count(input));
    // One set for each angular momentum from the shell's lowest to its type: type 1 starting at 0
    // needs two, starting at 1 only one.
    shell.coefficients.resize(shell.type - ifxshc(shell.type, shell.constraint) + 1);
    for (double& exponent : shell.exponents) {
        input >> exponent;
        // The file goes by primitive and the storage by angular momentum. A row `2.5 0.1 0.2`
        // gives exponent 2.5, then 0.1 to the first set and 0.2 to the second.
        for (std::vector<double>& coefficients : shell.coefficients)
            append_reals(input, 1, coefficients);
    }
}

void read_orbitals(std::istream& input, Wavefunction& w) {
    input >> w.NBasis >> w.NBsUse;
    w.spin_sets.resize(read_count(input));
    for (std::vector<double>& set : w.spin_sets) {
        for (Word i = 0; i < w.NBsUse; ++i) {
            // Each orbital's energy precedes its coefficients. The energies of all sets share one
            // vector, so beta follows alpha.
            append_reals(input, 1, w.orbital_energies);
            append_reals(input, w.NBasis, set);
        }
    }
}

}  // namespace

std::optional<Wavefunction> read_wavefunction(const std::string& path) {
    std::ifstream input(path);
    std::string title;
    // The title is read only to get past it.
    std::getline(input, title);

    Wavefunction w;
    after(input, "energy") >> w.energy;
    after(input, "virial") >> w.virial_ratio;
    after(input, "electrons") >> w.NAE >> w.NBE;
    after(input, "cartesian") >> w.cartesian_d >> w.cartesian_f;
    w.atoms.resize(read_count(after(input, "atoms")));
    for (Atom& atom : w.atoms) read_point(input >> atom.number >> atom.charge, atom.position);
    w.shells.resize(read_count(after(input, "shells")));
    for (Shell& shell : w.shells) read_shell(input, shell);
    read_orbitals(after(input, "orbitals"), w);
    w.samples.resize(read_count(after(input, "points")));
    for (Sample& sample : w.samples) {
        read_point(input, sample.point);
        // NBasis comes from the orbitals section, which must therefore be read before the points.
        append_reals(input, w.NBasis, sample.function_values);
    }
    // Reaching the end of the file with the last number does not count as failure here. A file
    // that could not be opened does.
    if (!input) return std::nullopt;
    return w;
}

}  // namespace morva
