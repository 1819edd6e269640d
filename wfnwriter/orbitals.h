// Loading the orbitals that the file will describe.
#pragma once

#include <span>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

/// Loads the molecular orbitals with their energies, or with `NOFlag` the natural orbitals, and
/// gives each its occupation. `IUHFP` is 1 for separate alpha and beta sets, whose entries in FOcc
/// and Eig follow one another, and 0 for one set. What the job does not have stays as the caller
/// cleared it: missing molecular orbitals get a warning, and only missing natural orbitals end the
/// job.
void donos(Stream out, Word OpenShell, Word NOFlag, Word NAE, Word NBE, Word NBasis, Word NBsUse,
           Word& IUHFP, std::span<double> FOcc, std::span<double> Eig, std::span<double> alpha,
           std::span<double> beta);

}  // namespace morva
