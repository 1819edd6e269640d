// Preparing what the wavefunction file needs besides the orbitals.
#pragma once

#include <span>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

/// Reads the basis set as it is stored, makes the perturbed sets that `IWfn` asks for, and writes
/// the file on `wfn_stream`. `NVWfn` chooses the virtual orbitals (see options.h). The work arrays
/// come from the `MDV2` words of `V`; too few end the job. MOA is overwritten.
void DoWfn(Stream in, Stream out, Word IPrint, Stream wfn_stream, Word IUHFP, Word IWfn,
           Word NAtoms, Word NAE, Word NBE, Word NBasis, Word NBsUse, Word NBas6D, Word NVWfn,
           std::span<const Word> AtNum, std::span<const double> Charge, std::span<const double> Gen,
           std::span<const double> coordinates, std::span<const double> FOcc,
           std::span<const double> Eig, std::span<double> MOA, std::span<double> V, Word MDV2);

}  // namespace morva
