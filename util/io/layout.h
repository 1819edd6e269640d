// Layout strings, such as "(' NAtoms=',I6,/,(1X,5D16.8))", and the walk that turns values into
// lines.
//
//   Iw  Iw.m            integer, with at least m digits
//   Fw.d  Ew.d  Dw.d    real; a preceding kP scales it and all later reals
//   A  Aw  Lw           text, logical
//   'text'              literal, with '' for a quote
//   nX                  n blanks, unless nothing follows them in the line
//   /                   new line
//   $                   the last line stays open
//   r before a data descriptor, a / or a (group) repeats it
//
// Writing stops at the first data descriptor for which no value is left. If values remain at the
// end of the layout, a new line starts at its last outermost group, or without one at its start.
// A malformed layout, or a value of the wrong type, is a bug in the caller and aborts the program.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "util/io/item.h"

namespace morva {

/// Gives the lines to `sink` in pieces of bounded size, however many values there are.
void format_items(std::string_view layout, std::span<const Item> items,
                  const std::function<void(std::string_view)>& sink);

/// The lines as one string, without a newline after the last.
std::string format_items(std::string_view layout, std::span<const Item> items);

/// A write to a string in memory.
template <class... Values>
std::string formatted(std::string_view layout, const Values&... values) {
    return format_items(layout, make_items(values...));
}

}  // namespace morva
