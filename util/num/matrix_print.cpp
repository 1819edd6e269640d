/*
 * Prints matrices as labelled blocks of columns, showing small values as 0. OutMtC picks a pair of
 * formats, turns the threshold option into a number and writes for each block a header line and
 * then one line per row, all through `write_labelled`. That takes its labels from labspn, whose
 * mode for the rows is `spin_blocks` itself. outmts puts a title before the plain case.
 */
#include "util/num/matrix_print.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/base/text.h"
#include "util/link/error.h"

namespace morva {
namespace {

// The label arrays have this size, and the wide row format has room for no more values on a line.
constexpr Word block_columns = 5;
constexpr Word plain_labels = 1;

// A header group is as wide as a value: 7 + 6 + 1 = 14 for D14.6 and F14.3, 13 + 6 + 1 = 20 for
// F20.8.
struct Layout {
    std::string_view header;
    std::string_view row;
};

Layout layout_for(Word layout) {
    switch (layout) {
        case matrix_layout::exponential: return {"(5X,8(7X,I6,A1))", "(I7,A,8D14.6)"};
        case matrix_layout::fixed: return {"(5X,8(7X,I6,A1))", "(I7,A,8F14.3)"};
        case matrix_layout::wide: return {"(1X,8(13X,I6,A1))", "(I7,A,5F20.8)"};
        default: mrverr("Illegal IOpt in OutMtC.");
    }
}

/// Writes the labels of `count` indices, then the values.
void write_labelled(Stream out, std::string_view layout, Word mode, Word first, Word count,
                    std::span<const double> values) {
    std::array<Word, block_columns> numbers{};
    std::array<char, block_columns> tags{};
    labspn(mode, first, count, numbers, tags);
    std::vector<Item> items;
    for (Word i = 0; i < count; ++i) {
        items.emplace_back(numbers[i]);
        // The view points into `tags`, which must outlive the write below.
        items.emplace_back(std::string_view(&tags[i], 1));
    }
    items.emplace_back(values);
    write_items(out, layout, items);
}

}  // namespace

void OutMtC(Stream out, Word layout, bool blocked_columns, Word threshold_option, Word stride,
            Word slice, Word spin_blocks, std::span<const double> a, Word lead,
            Word /*max_columns*/, Word rows, Word columns) {
    const Layout lines = layout_for(layout);
    double threshold = 0;
    prtthr(threshold_option, threshold);
    const auto shown = [&](Word row, Word column) {
        const double value = a[slice - 1 + stride * (row + lead * column)];
        // A NaN fails the comparison and would print as 0, hence the separate test for
        // no_threshold. Option 2 also has threshold 0 but does not show a NaN.
        return threshold_option == no_threshold || std::abs(value) >= threshold ? value : 0.0;
    };

    rows *= magnitude(spin_blocks);
    if (blocked_columns) columns *= magnitude(spin_blocks);
    for (Word first = 0; first < columns; first += block_columns) {
        const Word count = std::min(block_columns, columns - first);
        write_labelled(out, lines.header, blocked_columns ? spin_blocks : plain_labels, first,
                       count, {});
        std::vector<double> values(count);
        for (Word row = 0; row < rows; ++row) {
            for (Word j = 0; j < count; ++j) values[j] = shown(row, first + j);
            write_labelled(out, lines.row, spin_blocks, row, 1, values);
        }
    }
}

void outmts(Stream out, std::string_view title, Word number, Word threshold_option,
            std::span<const double> a, Word lead, Word max_columns, Word rows, Word columns) {
    hedprt(out, 0, title, number);
    OutMtC(out, matrix_layout::exponential, false, threshold_option, 1, 1, 1, a, lead, max_columns,
           rows, columns);
}

void labspn(Word mode, Word first, Word count, std::span<Word> numbers, std::span<char> tags) {
    constexpr std::string_view block_tags = "lsab";
    for (Word i = 0; i < count; ++i) {
        const Word index = first + i;
        // This test must come first, since mode 1 also satisfies the next one.
        if (mode == plain_labels) {
            numbers[i] = index + 1;
            tags[i] = ' ';
        } else if (mode >= 0) {
            // Index 3 gives 3 / 2 + 1 = 2 and, being odd, tag b: 2b.
            numbers[i] = index / 2 + 1;
            tags[i] = index % 2 == 0 ? 'a' : 'b';
        } else {
            numbers[i] = index % count + 1;
            tags[i] = index / count < std::ssize(block_tags) ? block_tags[index / count] : ' ';
        }
    }
}

void prtthr(Word option, double& threshold) {
    // Option 0 gives 1e-6 and option -2 gives 1e-8.
    threshold = option > 0 ? 0.0 : std::pow(10.0, static_cast<double>(option) - 6);
}

void hedprt(Stream out, Word width, std::string_view title, Word number) {
    constexpr Word number_width = 10;
    title = trimmed_to_one(title);
    const Word spare = width - std::ssize(title) - (number > 0 ? number_width : 0);
    // Width 80, a title of 20 and a number leave 50 spare and a margin of 26; width 0 falls back
    // to one blank.
    const std::string margin = blanks(std::max<Word>(spare / 2 + 1, 1));
    if (number > 0) {
        write_fmt(out, "(A,A,A,I10)", margin, title, margin, number);
    } else {
        write_fmt(out, "(A,A,A)", margin, title, margin);
    }
}

void upcas1(std::string_view text, std::span<char> out) { upcase(text.substr(0, 1), out); }

}  // namespace morva
