#include "util/io/layout.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <limits>
#include <random>

#include "tests/support/process.h"
#include "util/io/digits.h"
#include "util/io/fields.h"
#include "util/io/free_format.h"

namespace morva {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();

TEST(Layout, FieldsFollowFortran) {
    const struct {
        const char* layout;
        Item value;
        const char* expected;
    } cases[] = {
        {"(I5)", -42, "  -42"},
        {"(I3)", 1000, "***"},
        {"(I4.4)", 7, "0007"},
        {"(I4.4)", -7, "****"},
        {"(I3.0)", 0, "   "},
        {"(I20)", lowest, "-9223372036854775808"},
        {"(F12.8)", -0.039684248635, " -0.03968425"},
        {"(F12.8)", -100.0, "************"},
        {"(F5.1)", -0.001, " -0.0"},
        {"(F3.2)", 0.5, ".50"},
        {"(F4.2)", -0.5, "-.50"},
        {"(F4.0)", 2.5, "  2."},
        {"(F1.0)", 0.0, "*"},
        {"(F4.1)", 99.96, "****"},
        {"(1PF8.2)", 1.234, "   12.34"},
        {"(-2PF8.1)", 1250.0, "    12.5"},
        {"(D16.8)", 123456780.0, "  0.12345678D+09"},
        {"(D16.8)", -0.0, " -0.00000000D+00"},
        {"(D16.8)", 1e99, "  0.10000000+100"},
        {"(D16.8)", 4.9406564584124654e-324, "  0.49406565-323"},
        {"(D14.7)", -1.0, "-0.1000000D+01"},
        {"(D13.7)", -1.0, "-.1000000D+01"},
        {"(D12.7)", -1.0, "************"},
        {"(E9.2)", 0.125, " 0.12E+00"},
        {"(E9.2)", 0.375, " 0.38E+00"},
        {"(E12.4)", 9.99996, "  0.1000E+02"},
        {"(1PD10.2)", 1e-7, "  1.00D-07"},
        {"(1PD10.2)", 0.0, "  0.00D+00"},
        {"(2PE12.4)", 1234.56, "  12.346E+02"},
        {"(-2PE12.4)", 1234.56, "  0.0012E+06"},
        {"(D16.8)", -infinity, "       -Infinity"},
        {"(F8.1)", infinity, "Infinity"},
        {"(F8.1)", -infinity, "    -Inf"},
        {"(F3.1)", -infinity, "***"},
        {"(F5.1)", std::nan(""), "  NaN"},
        {"(F2.1)", std::nan(""), "**"},
        {"(L3)", true, "  T"},
        {"(A2)", "abc", "ab"},
        {"(A5)", "abc", "  abc"},
    };
    for (const auto& [layout, value, expected] : cases) {
        EXPECT_EQ(formatted(layout, value), expected) << layout;
    }
}

TEST(Layout, StopsAndRevertsLikeFortran) {
    const std::vector<std::int64_t> five{1, 2, 3, 4, 5};
    const std::vector<std::int64_t> none;
    EXPECT_EQ(formatted("('n:',2I2)", five), "n: 1 2\nn: 3 4\nn: 5");
    EXPECT_EQ(formatted("('n:',2I2)", none), "n:");
    EXPECT_EQ(formatted("('t',/,(1X,2I2))", none, five, none), "t\n  1 2\n  3 4\n  5");
    EXPECT_EQ(formatted("('a',2(I2,'x'),'b',(I3),'c')", five), "a 1x 2xb  3c\n  4c\n  5c");
    EXPECT_EQ(formatted("(2X,8(3X,I1,A1))", 1, "a"), "     1a");
    EXPECT_EQ(formatted("(1X,A)", ""), " ");
    EXPECT_EQ(formatted("('it''s',2/,3X,/,'b',/)"), "it's\n\n\nb\n");
}

TEST(Layout, MisuseAbortsAndNamesTheLayout) {
    for (const char* layout : {"(I5)", "('no field')", "(Q3)", "(F8.2"}) {
        const Outcome outcome = run_child([&] { formatted(layout, 1.5); });
        EXPECT_EQ(outcome.signal, SIGABRT);
        EXPECT_THAT(outcome.err, testing::HasSubstr(layout));
    }
}

void expect_digits_of_printf(double value, int count) {
    char expected[40];
    std::snprintf(expected, sizeof expected, "%#.*e", count - 1, value);
    for (const auto make_digits : {significant_digits, exact_significant_digits}) {
        std::string digits(count, '?');
        const int exponent = make_digits(value, digits);
        char actual[80];
        std::snprintf(actual, sizeof actual, "%c.%se%+03d", digits[0], &digits[1], exponent - 1);
        ASSERT_STREQ(actual, expected);
    }
}

TEST(Digits, FastAndExactPathsAgreeWithPrintf) {
    std::mt19937_64 random(1);
    for (int i = 0; i < 200'000 && !HasFailure(); ++i) {
        const double value = std::bit_cast<double>(random() >> 1);
        if (std::isfinite(value)) expect_digits_of_printf(value, 1 + i % 17);
    }

    // Near-ties, carries and powers of ten, each with its neighbours, at every exponent.
    for (int exponent = -322; exponent <= 307 && !HasFailure(); ++exponent) {
        const std::string tie = "1." + std::to_string(1000000 + random() % 9000000) + "5";
        for (const std::string& mantissa :
             {tie, tie.substr(0, 9) + "75", std::string("9.99999995"), std::string("1")}) {
            double value =
                std::strtod((mantissa + "e" + std::to_string(exponent)).c_str(), nullptr);
            value = std::nextafter(std::nextafter(value, 0), 0);
            for (int i = 0; i < 5; ++i, value = std::nextafter(value, infinity)) {
                expect_digits_of_printf(value, 8);
                expect_digits_of_printf(value, 9);
            }
        }
    }
    for (double exact_tie = 10000000.5; exact_tie < 10000010; ++exact_tie) {
        expect_digits_of_printf(exact_tie, 8);
    }
}

TEST(Fields, IntegersAreReadInThreeRadices) {
    const struct {
        const char* field;
        Radix radix;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"  - 4 2 ", Radix::decimal, -42},
        {"    ", Radix::decimal, 0},
        {"+7", Radix::decimal, 7},
        {"-9223372036854775808", Radix::decimal, lowest},
        {"9223372036854775808", Radix::decimal, std::nullopt},
        {"4x", Radix::decimal, std::nullopt},
        {"-", Radix::decimal, std::nullopt},
        {"+-1", Radix::decimal, std::nullopt},
        {"FFFFffffFFFFfffe", Radix::hexadecimal, -2},
        {"10000000000000000", Radix::hexadecimal, std::nullopt},
        {"17", Radix::octal, 15},
        {"8", Radix::octal, std::nullopt},
    };
    for (const auto& [field, radix, expected] : cases) {
        EXPECT_EQ(read_integer(field, radix), expected) << field;
    }
}

TEST(FreeFormat, RealsReadBackExactly) {
    EXPECT_EQ(free_format_line(make_items("n", 19, 2.0, true)),
              " n                   19                      2.0 T");
    const std::vector<double> values{0.1 + 0.2, -2.2250738585072014e-308, 1e22,
                                     5e-324,    -1.2345678901234567e21,   -infinity};
    EXPECT_EQ(parse_free_reals(free_format_line(make_items(values))), values);
    EXPECT_EQ(parse_free_reals("1.5D+01, +2"), (std::vector{15.0, 2.0}));
    EXPECT_EQ(parse_free_reals("1.5 x"), std::nullopt);
}

}  // namespace
}  // namespace morva
