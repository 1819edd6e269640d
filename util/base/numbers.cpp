/*
 * Converts between numbers and text for input values, messages and buffers. Sizes are read by
 * taking off a unit, reading the integer before it and multiplying the two; integers are written
 * through a fixed-width field whose leading blanks are dropped. Reals are formatted completely
 * first and copied only if they fit, after which the caller's offset moves past them, so that
 * calls can follow one another in the same buffer.
 */
#include "util/base/numbers.h"

#include <algorithm>
#include <string>

#include "util/base/text.h"
#include "util/io/fields.h"
#include "util/io/layout.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"

namespace morva {
namespace {

/// Takes a size unit off the end of `text` and returns the words it stands for.
Word take_size_unit(std::string_view& text) {
    constexpr Word kilo = 1024;
    constexpr struct {
        std::string_view name;
        Word words;
    } units[] = {
        {"KW", kilo},
        {"KB", kilo / bytes_per_word},
        {"MW", kilo * kilo},
        {"MB", kilo * kilo / bytes_per_word},
        {"GW", kilo * kilo * kilo},
        {"GB", kilo * kilo * kilo / bytes_per_word},
    };
    for (const auto& [name, words] : units) {
        // The length is compared first because substr would otherwise get a start that wrapped
        // round to a huge number.
        if (text.size() < name.size() || !steqcc(text.substr(text.size() - name.size()), name))
            continue;
        text.remove_suffix(name.size());
        return words;
    }
    return 1;
}

std::string integer_text(std::string_view layout, Word value) {
    const std::string field = formatted(layout, value);
    const std::size_t start = field.find_first_not_of(' ');
    if (start == std::string::npos) mrverr("Logic error in IntStr.");
    return field.substr(start);
}

void append_real(const std::string& routine, const char* format, double x, Word decimals,
                 std::span<char> buffer, Word& offset) {
    const Word room = offset < 0 ? 0 : std::ssize(buffer) - offset;
    // More decimals than there is room for cannot fit, so they need not all be made.
    const auto precision = static_cast<int>(std::max<Word>(std::min(decimals, room), -1));
    const std::string text = c_formatted(format, precision, x);
    if (std::ssize(text) > room) mrverr("No room for the number in " + routine + ".");
    std::ranges::copy(text, buffer.begin() + offset);
    offset += std::ssize(text);
}

}  // namespace

Word IntKMC(std::string_view text, bool fatal) {
    constexpr Word width = 20;
    const Word unit = take_size_unit(text);
    // The limit of 20 characters applies after the unit is gone. For 2MB, the 2 is multiplied by
    // 1048576 / 8 = 131072, giving 262144 words.
    if (const auto value = read_integer(text); value && std::ssize(text) <= width) {
        return capped_product(*value, unit);
    }

    // Short text is padded on the left to 20 columns, and longer text is printed whole.
    write_fmt(io.IOut, "(' Error converting string\"',A,'\" to an integer.')",
              blanks(std::max<Word>(width - std::ssize(text), 0)).append(text));
    if (fatal) mrverr("Input conversion error in IntKMC.");
    return 0;
}

void IntStr(Word value, std::span<char> text) { assign(text, integer_text("(I12)", value)); }

void putist(Word value, std::span<char> text, Word& length) {
    const std::string digits = integer_text("(I20)", value);
    assign(text, digits);
    length = std::ssize(digits);
}

Word intchr(char digit, Word base) {
    constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char upper = upper_case(digit);
    // Positions count from 1, so F at position 16 has the value 15. In base 16, G gives 16 and is
    // refused.
    const Word value = locc({&upper, 1}, digits) - 1;
    return value < base ? value : -1;
}

void appfp(double x, Word decimals, std::span<char> buffer, Word& offset) {
    append_real("appfp", "%.*f", x, decimals, buffer, offset);
}

void appfpd(double x, Word decimals, std::span<char> buffer, Word& offset) {
    append_real("appfpd", "%1.*e", x, decimals, buffer, offset);
}

}  // namespace morva
