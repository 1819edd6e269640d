// A molecule with its basis set and orbitals, as the links that compute them would have it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "util/base/word.h"

namespace morva {

using Point = std::array<double, 3>;

struct Atom {
    Word number = 0;
    double charge = 0;
    Point position{};
};

struct Shell {
    Word atom = 1;  ///< from 1
    Word type = 0;
    Word constraint = 0;
    std::vector<double> exponents{};
    std::vector<std::vector<double>> coefficients{};  ///< by angular momentum, lowest first
};

struct Sample {
    Point point{};
    std::vector<double> function_values{};
};

struct Wavefunction {
    double energy = 0;
    double virial_ratio = 0;
    Word NAE = 0, NBE = 0;
    Word cartesian_d = 0, cartesian_f = 0;
    std::vector<Atom> atoms;
    std::vector<Shell> shells;
    Word NBasis = 0, NBsUse = 0;
    std::vector<double> orbital_energies;        ///< alpha, then beta if there is a beta set
    std::vector<std::vector<double>> spin_sets;  ///< each NBasis x NBsUse
    std::vector<Sample> samples;
};

/// Reads a file like those in wavefunctions/; nothing if it cannot be read.
std::optional<Wavefunction> read_wavefunction(const std::string& path);

}  // namespace morva
