// Real and made-up wavefunctions.
#pragma once

#include <string>
#include <vector>

#include "examples/wavefunction.h"

namespace morva {

/// One of examples/wavefunctions, by its name without the ending.
Wavefunction real_wavefunction(const std::string& name);

/// Values between -1 and 1; each call goes on with the same seeded sequence.
std::vector<double> random_reals(Word count);

struct ShellKind {
    Word type;
    Word constraint;
    Word primitives;
};

struct MadeUp {
    std::vector<ShellKind> shells;  ///< on every atom
    Word atoms = 2;
    Word cartesian_d = 0;
    Word cartesian_f = 0;
    Word NAE = 2;
    Word NBE = 2;
    Word spin_sets = 1;
};

/// Random orbitals, as many as there are functions. The sample values come from the closed formulas
/// of the functions up to f; higher ones count as 0.
Wavefunction made_up_wavefunction(const MadeUp& wanted);

}  // namespace morva
