/*
 * Loads stored wavefunctions and makes up random ones that carry their own check values. For a
 * made-up one, atoms and shells are drawn first, the basis functions are evaluated at three random
 * points, and the number of values found then sets the size of the orbitals. All random numbers
 * come from one generator, so the order of calls decides the data, and a draw added in the middle
 * shifts the later ones.
 */
#include "tests/support/wavefunctions.h"

#include <cmath>
#include <random>

namespace morva {
namespace {

Point random_point() {
    const std::vector<double> r = random_reals(3);
    return {r[0], r[1], r[2]};
}

/// The angular factors of angular momentum l, all with the norm of x^l.
std::vector<double> angular_factors(Word l, bool cartesian, double x, double y, double z) {
    using std::sqrt;
    // The roots make up for the smaller norm of mixed products: xy needs sqrt(3) to match xx, and
    // xyz needs sqrt(15) to match xxx.
    const double xx = x * x, yy = y * y, zz = z * z;
    if (l == 0) return {1};
    if (l == 1) return {x, y, z};
    if (l == 2 && cartesian) return {xx, yy, zz, sqrt(3) * x * y, sqrt(3) * x * z, sqrt(3) * y * z};
    if (l == 2) {
        return {zz - (xx + yy) / 2, sqrt(3) * x * z, sqrt(3) * y * z, sqrt(3) / 2 * (xx - yy),
                sqrt(3) * x * y};
    }
    if (l == 3 && cartesian) {
        return {xx * x,           yy * y,
                zz * z,           sqrt(5) * x * yy,
                sqrt(5) * xx * y, sqrt(5) * xx * z,
                sqrt(5) * x * zz, sqrt(5) * y * zz,
                sqrt(5) * yy * z, sqrt(15) * x * y * z};
    }
    if (l == 3) {
        return {z * (zz - 1.5 * (xx + yy)),
                sqrt(3.0 / 8) * x * (4 * zz - xx - yy),
                sqrt(3.0 / 8) * y * (4 * zz - xx - yy),
                sqrt(15) / 2 * z * (xx - yy),
                sqrt(15) * x * y * z,
                sqrt(5.0 / 8) * x * (xx - 3 * yy),
                sqrt(5.0 / 8) * y * (3 * xx - yy)};
    }
    // Zeros, but as many as there are functions, so that later shells keep their positions: for l
    // = 4, 15 cartesian or 9 pure ones.
    return std::vector<double>(cartesian ? (l + 1) * (l + 2) / 2 : 2 * l + 1);
}

Sample sample_at(const Point& point, const Wavefunction& w) {
    Sample sample{point};
    for (const Shell& shell : w.shells) {
        const Point& centre = w.atoms[shell.atom - 1].position;
        const double x = point[0] - centre[0], y = point[1] - centre[1], z = point[2] - centre[2];
        // The coefficient sets belong to consecutive momenta that end at the shell's type: type 1
        // with two sets starts at 0, type 2 with one set starts at 2.
        Word l = shell.type + 1 - std::ssize(shell.coefficients);
        for (const std::vector<double>& coefficients : shell.coefficients) {
            double radial = 0;
            for (std::size_t k = 0; k < coefficients.size(); ++k) {
                radial += coefficients[k] * std::exp(-shell.exponents[k] * (x * x + y * y + z * z));
            }
            // Momenta above 3 follow the f flag too; below 2 the flag makes no difference.
            const bool cartesian = (l == 2 ? w.cartesian_d : w.cartesian_f) != 0;
            for (const double factor : angular_factors(l++, cartesian, x, y, z)) {
                sample.function_values.push_back(factor * radial);
            }
        }
    }
    return sample;
}

Shell random_shell(Word atom, const ShellKind& kind) {
    Shell shell{atom, kind.type, kind.constraint, random_reals(kind.primitives)};
    // Moves the range from -1..1 to 0.2..2.2, since a negative exponent would make the function
    // grow with distance.
    for (double& exponent : shell.exponents) exponent += 1.2;
    // Type 2 gets three coefficient sets under constraint 0 but one under constraint 2, while type
    // 1 gets two under either.
    const bool has_lower = kind.constraint == 0 || (kind.type == 1 && kind.constraint == 2);
    for (Word l = has_lower ? 0 : kind.type; l <= kind.type; ++l) {
        shell.coefficients.push_back(random_reals(kind.primitives));
    }
    return shell;
}

}  // namespace

Wavefunction real_wavefunction(const std::string& name) {
    return read_wavefunction(WAVEFUNCTIONS "/" + name + ".txt").value();
}

std::vector<double> random_reals(Word count) {
    static std::mt19937_64 random(7);
    std::vector<double> values(count);
    for (double& value : values) value = std::uniform_real_distribution(-1.0, 1.0)(random);
    return values;
}

Wavefunction made_up_wavefunction(const MadeUp& wanted) {
    Wavefunction w;
    w.cartesian_d = wanted.cartesian_d;
    w.cartesian_f = wanted.cartesian_f;
    w.NAE = wanted.NAE;
    w.NBE = wanted.NBE;
    for (Word atom = 1; atom <= wanted.atoms; ++atom) {
        w.atoms.push_back({6, 6.0, random_point()});
        for (const ShellKind& kind : wanted.shells) w.shells.push_back(random_shell(atom, kind));
    }
    for (int i = 0; i < 3; ++i) w.samples.push_back(sample_at(random_point(), w));

    w.NBasis = w.NBsUse = std::ssize(w.samples[0].function_values);
    // With 2 spin sets and 10 functions this makes 20 energies, and below two matrices of 100
    // coefficients.
    w.orbital_energies = random_reals(wanted.spin_sets * w.NBsUse);
    for (Word i = 0; i < wanted.spin_sets; ++i)
        w.spin_sets.push_back(random_reals(w.NBasis * w.NBsUse));
    return w;
}

}  // namespace morva
