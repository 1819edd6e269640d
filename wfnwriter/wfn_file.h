// The AIMPAC wavefunction file.
#pragma once

#include <span>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

/// Writes the file under the name that `in` gives (see wfn_name.h): the atoms, the ground-state set
/// in MOA, and with DoMag or DoGIAO the sets on the numbered file IRW. Of each set it takes the
/// occupied orbitals and the first NMOWrite. MOA and the four arrays after it are work space.
void WrtWfn(Stream in, Stream out, Word IPrint, Stream wfn_stream, bool DoMag, bool DoGIAO,
            Word IRW, Word NAtoms, Word NMO, Word NBasis, Word NBas6D, Word NPrim, Word NMOWrite,
            std::span<const Word> AtNum, std::span<const double> coordinates,
            std::span<const double> Charge, std::span<const double> Gen,
            std::span<const double> FOcc, std::span<const double> Eig, std::span<double> MOA,
            std::span<double> PCoef, std::span<Word> ICent, std::span<Word> IType,
            std::span<double> Expon);

/// Expands and writes one set, numbering its orbitals from Offset + 1. WithHead puts the list of
/// primitives first; without WithOcc, occupations and energies are written as 0. An orbital counts
/// as occupied if its occupation exceeds Thresh in size. A failed write stays on the stream.
void wfnmo(Stream wfn_stream, Word IPrint, bool WithOcc, bool WithHead, Word Offset, Word NMO,
           Word NBasis, Word NBas6D, Word NPrim, double Thresh, Word NMOWrite,
           std::span<double> MOA, std::span<double> PCoef, std::span<Word> IType,
           std::span<Word> ICent, std::span<double> Expon, std::span<const double> FOcc,
           std::span<const double> Eig);

}  // namespace morva
