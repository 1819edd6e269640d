// Free-format lines: no layout, a blank before each value.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/io/item.h"

namespace morva {

/// The values as one line, without its newline. Integers take 20 columns; reals take 24, with just
/// the digits needed to read them back exactly.
std::string free_format_line(std::span<const Item> items);

/// The reals of a line, separated by blanks or commas; nothing if it holds anything else.
std::optional<std::vector<double>> parse_free_reals(std::string_view line);

}  // namespace morva
