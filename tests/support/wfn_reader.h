// A .wfn file read back by fixed columns, as an analysis program would.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "examples/wavefunction.h"

namespace morva {

struct WfnOrbital {
    Word number;
    double occupation;
    double energy;
    std::vector<double> coefficients;
};

struct WfnFile {
    std::vector<Point> nuclei;
    std::vector<double> centres, types, exponents;
    std::vector<WfnOrbital> orbitals;
    double energy = 0;
    double virial_ratio = 0;

    std::vector<Word> numbers() const;
    std::vector<double> occupations() const;
};

WfnFile read_wfn(const std::string& path = "out_0000.wfn");

/// Expects an orbital of the file to have, at every sample point of `w`, the value that
/// `coefficients` give it over the basis functions.
void expect_orbital(const WfnFile& file, const WfnOrbital& orbital, const Wavefunction& w,
                    std::span<const double> coefficients);

}  // namespace morva
