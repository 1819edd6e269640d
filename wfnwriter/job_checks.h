// Checks of the stored counts and indices that the rest of wfnwriter relies on. Each ends the job
// with a message that names the first value that is wrong.
#pragma once

#include "util/base/word.h"

namespace morva {

/// The numbers of atoms, electrons, orbitals and basis functions in `mol`.
void check_molecule();

/// Each shell of `b`, just read: its type, constraint, atom and primitives.
void check_shells();

/// That those shells make up the molecule's basis functions, and lie among them.
void check_functions(Word NBas6D);

}  // namespace morva
