/*
 * Parses a wfn text file by fixed columns and checks its orbitals by value. read_wfn takes the
 * lines strictly in order through LineReader, with section lengths from the counts line.
 * expect_orbital then sums an orbital's primitives at each sample point and compares the result
 * with the same orbital built from the basis function values.
 */
#include "tests/support/wfn_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tests/support/files.h"

namespace morva {
namespace {

/// The powers of x, y and z that the type numbers stand for.
constexpr std::string_view type_powers[] = {"",    "x",   "y",   "z",   "xx",  "yy",  "zz",
                                            "xy",  "xz",  "yz",  "xxx", "yyy", "zzz", "xxy",
                                            "xxz", "yyz", "xyy", "xzz", "yzz", "xyz"};

double number_at(const std::string& line, std::size_t column, std::size_t width) {
    std::string field = line.substr(column, width);
    // Fortran may write exponents with D; std::stod would stop there and read 0.25D+01 as 0.25.
    std::ranges::replace(field, 'D', 'E');
    return std::stod(field);
}

Word integer_at(const std::string& line, std::size_t column, std::size_t width) {
    return std::stol(line.substr(column, width));
}

class LineReader {
public:
    explicit LineReader(const std::string& path) : lines_(lines_of(read_file(path))) {}

    // Past the last line at() throws, so a file cut short cannot pass unnoticed.
    const std::string& next() { return lines_.at(index_++); }
    bool at_end() const { return index_ == lines_.size(); }

    // Reads a block that repeats its label on each line. A count of 23 with 20 per line takes one
    // line of 20 fields and one of 3; a count of 0 takes no line.
    std::vector<double> numbers(Word count, std::string_view label, Word per_line, Word width) {
        std::vector<double> values;
        while (std::ssize(values) < count) {
            const std::string& line = next();
            const Word fields = std::min(per_line, count - std::ssize(values));
            // The exact length also catches surplus fields and trailing blanks.
            EXPECT_TRUE(line.starts_with(label) && line.size() == label.size() + fields * width)
                << line;
            for (Word i = 0; i < fields; ++i)
                values.push_back(number_at(line, label.size() + i * width, width));
        }
        return values;
    }

private:
    std::vector<std::string> lines_;
    std::size_t index_ = 0;
};

double primitive_at(const WfnFile& file, std::size_t p, const Point& point) {
    Point r = point;
    for (int axis = 0; axis < 3; ++axis)
        r[axis] -= file.nuclei.at(std::lround(file.centres[p]) - 1)[axis];
    double value = std::exp(-file.exponents[p] * (r[0] * r[0] + r[1] * r[1] + r[2] * r[2]));
    // Each letter multiplies by one coordinate: type 14 is "xxy", so x * x * y, and type 1 is
    // empty and leaves the exponential alone.
    for (const char axis : type_powers[std::lround(file.types[p]) - 1]) value *= r[axis - 'x'];
    return value;
}

}  // namespace

std::vector<Word> WfnFile::numbers() const {
    std::vector<Word> values;
    for (const WfnOrbital& orbital : orbitals) values.push_back(orbital.number);
    return values;
}

std::vector<double> WfnFile::occupations() const {
    std::vector<double> values;
    for (const WfnOrbital& orbital : orbitals) values.push_back(orbital.occupation);
    return values;
}

WfnFile read_wfn(const std::string& path) {
    LineReader lines(path);
    lines.next();
    const std::string counts = lines.next();
    const Word primitives = integer_at(counts, 36, 7);

    WfnFile file;
    for (Word i = 0; i < integer_at(counts, 54, 9); ++i) {
        const std::string& line = lines.next();
        file.nuclei.push_back(
            {number_at(line, 24, 12), number_at(line, 36, 12), number_at(line, 48, 12)});
    }
    file.centres = lines.numbers(primitives, "CENTRE ASSIGNMENTS  ", 20, 3);
    file.types = lines.numbers(primitives, "TYPE ASSIGNMENTS    ", 20, 3);
    file.exponents = lines.numbers(primitives, "EXPONENTS ", 5, 14);
    for (Word i = 0; i < integer_at(counts, 8, 15); ++i) {
        const std::string& line = lines.next();
        // Braced values are evaluated left to right, and `line` stays valid while numbers() moves
        // on, since only the index changes.
        file.orbitals.push_back({integer_at(line, 2, 5), number_at(line, 35, 12),
                                 number_at(line, 62, 12), lines.numbers(primitives, "", 5, 16)});
    }
    EXPECT_EQ(lines.next(), "END DATA");
    const std::string& trailer = lines.next();
    file.energy = number_at(trailer, 18, 19);
    file.virial_ratio = number_at(trailer, 56, 12);
    EXPECT_TRUE(lines.at_end());
    return file;
}

void expect_orbital(const WfnFile& file, const WfnOrbital& orbital, const Wavefunction& w,
                    std::span<const double> coefficients) {
    // Without samples the loop would compare nothing and the check would pass.
    ASSERT_FALSE(w.samples.empty());
    for (const auto& [point, values] : w.samples) {
        double value = 0;
        // Sums the absolute terms so that the tolerance allows for cancellation: terms of 1000 and
        // -999 give a value of 1 but a size of 2000, so 0.002 is allowed.
        double size = 1;
        for (std::size_t p = 0; p < orbital.coefficients.size(); ++p) {
            const double term = orbital.coefficients[p] * primitive_at(file, p, point);
            value += term;
            size += std::abs(term);
        }
        // `coefficients` must hold at least one number per basis function, as inner_product takes
        // its length from `values` alone.
        const double expected =
            std::inner_product(values.begin(), values.end(), coefficients.begin(), 0.0);
        EXPECT_NEAR(value, expected, 1e-6 * size) << "orbital " << orbital.number;
    }
}

}  // namespace morva
