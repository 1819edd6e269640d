/*
 * Writes the wavefunction file as formatted text: title, counts, atoms, one or more sets of
 * orbitals, and a trailer. WrtWfn creates the file and calls wfnmo once per set, which expands the
 * orbitals through ShlToP before writing them. All sets pass through the same MOA, so each must be
 * written before the next is read. The counts come before the orbitals, so both rely on
 * selected_orbitals giving the same choice.
 */
#include "wfnwriter/wfn_file.h"

#include <cmath>
#include <vector>

#include "util/base/text.h"
#include "util/num/elements.h"
#include "util/rwf/file_io.h"
#include "wfnwriter/options.h"
#include "wfnwriter/primitives.h"
#include "wfnwriter/wfn_name.h"

namespace morva {
namespace {

constexpr double occupation_threshold = 1e-10;

namespace record {
constexpr auto title = "(A)";
constexpr auto counts = "('MORVATEX',I15,' MOL ORBITALS',I7,' PRIMITIVES',I9,' NUCLEI')";
constexpr auto atom = "(2X,A2,I4,4X,'(CENTRE',I3,')',1X,3F12.8,'  CHARGE =',F5.1)";
// Longer lists restart the format, label included: 45 centres take three labelled lines of 20, 20
// and 5.
constexpr auto centres = "('CENTRE ASSIGNMENTS  ',20I3)";
constexpr auto types = "('TYPE ASSIGNMENTS    ',20I3)";
constexpr auto exponents = "('EXPONENTS ',5D14.7)";
constexpr auto orbital = "('MO',I5,'     MO 0.0        OCC NO = ',F12.7,'  ORB. ENERGY =',F12.6)";
constexpr auto coefficients = "(5D16.8)";
constexpr auto trailer = "('END DATA',/,' THE  HF ENERGY = ',F19.12,' THE VIRIAL(-V/T)= ',F12.8)";
}  // namespace record

/// The orbitals to write, counted from 0.
std::vector<Word> selected_orbitals(std::span<const double> occupations, double threshold,
                                    Word always_written) {
    // Occupations 2, 0 and -0.01 select 0 and 2 if `always_written` is 0, but all three if it is
    // 2. The size is compared, so negative occupations count too.
    std::vector<Word> selected;
    for (Word i = 0; i < std::ssize(occupations); ++i) {
        if (i < always_written || std::abs(occupations[i]) > threshold) selected.push_back(i);
    }
    return selected;
}

void write_atoms(Stream wfn_stream, std::span<const Word> numbers,
                 std::span<const double> coordinates, std::span<const double> charges) {
    for (Word i = 0; i < std::ssize(numbers); ++i) {
        ElementSymbol symbol{};
        // The range has one element, so a single symbol is filled. The charge printed beside it
        // comes from `charges`, not from the atomic number.
        fillel(numbers[i], numbers[i], {&symbol, 1});
        write_fmt(wfn_stream, record::atom, text_of(symbol), i + 1, i + 1,
                  coordinates.subspan(3 * i, 3), charges[i]);
    }
}

}  // namespace

void WrtWfn(Stream in, Stream out, Word IPrint, Stream wfn_stream, bool DoMag, bool DoGIAO,
            Word IRW, Word NAtoms, Word NMO, Word NBasis, Word NBas6D, Word NPrim, Word NMOWrite,
            std::span<const Word> AtNum, std::span<const double> coordinates,
            std::span<const double> Charge, std::span<const double> Gen,
            std::span<const double> FOcc, std::span<const double> Eig, std::span<double> MOA,
            std::span<double> PCoef, std::span<Word> ICent, std::span<Word> IType,
            std::span<double> Expon) {
    write_free(stream::output, "Now in WrtWfn");
    const WfnName name = create_wfn_file(in, out, wfn_stream);

    // DoMag takes precedence if both flags are set. Every set uses the ground-state occupations
    // for its choice, so 5 selected orbitals in 4 sets make NWrite 20.
    const Word sets = 1 + (DoMag ? magnetic_sets : DoGIAO ? giao_sets : 0);
    const Word NWrite =
        sets * std::ssize(selected_orbitals(FOcc.first(NMO), occupation_threshold, NMOWrite));
    write_fmt(wfn_stream, record::title, name.serial);
    write_fmt(wfn_stream, record::counts, NWrite, NPrim, NAtoms);
    write_atoms(wfn_stream, AtNum.first(NAtoms), coordinates, Charge);

    for (Word set = 0; set < sets; ++set) {
        // Finds a full disk early, and leaves whole records if the expansion ends the job.
        check_wfn_file(flush_stream(wfn_stream), "write", name);
        // A read of length 0 only positions the file at its start; the reads below then take the
        // sets one after another.
        if (set == 1) FileIO(fio::read, from_start(IRW), 0);
        const bool ground_state = set == 0;
        if (!ground_state) FileIO(fio::read, IRW, NBasis * NMO, MOA.data());
        // The list of primitives is the same for every set, so it is written only with the first.
        wfnmo(wfn_stream, IPrint, ground_state, ground_state, set * NMO, NMO, NBasis, NBas6D, NPrim,
              occupation_threshold, NMOWrite, MOA, PCoef, IType, ICent, Expon, FOcc, Eig);
    }

    write_fmt(wfn_stream, record::trailer, Gen[gen_total_energy], Gen[gen_virial_ratio]);
    // wfnmo does not check its writes, so a failure in the last set or the trailer is caught here,
    // before closing.
    check_wfn_file(flush_stream(wfn_stream), "write", name);
    check_wfn_file(close_stream(wfn_stream), "close", name);
}

void wfnmo(Stream wfn_stream, Word IPrint, bool WithOcc, bool WithHead, Word Offset, Word NMO,
           Word NBasis, Word NBas6D, Word NPrim, double Thresh, Word NMOWrite,
           std::span<double> MOA, std::span<double> PCoef, std::span<Word> IType,
           std::span<Word> ICent, std::span<double> Expon, std::span<const double> FOcc,
           std::span<const double> Eig) {
    ShlToP(IPrint, NMO, NBasis, NBas6D, NPrim, MOA, PCoef, IType, ICent, Expon);
    if (WithHead) {
        write_fmt(wfn_stream, record::centres, ICent.first(NPrim));
        write_fmt(wfn_stream, record::types, IType.first(NPrim));
        write_fmt(wfn_stream, record::exponents, Expon.first(NPrim));
    }
    // Numbers follow the place in the full set, so skipped orbitals leave gaps: with Offset 10,
    // orbitals 0 and 2 become 11 and 13.
    for (const Word i : selected_orbitals(FOcc.first(NMO), Thresh, NMOWrite)) {
        write_fmt(wfn_stream, record::orbital, Offset + i + 1, WithOcc ? FOcc[i] : 0.0,
                  WithOcc ? Eig[i] : 0.0);
        write_fmt(wfn_stream, record::coefficients, PCoef.subspan(i * NPrim, NPrim));
    }
}

}  // namespace morva
