// The words of the step's options that steer wfnwriter.
#pragma once

#include "util/base/word.h"

namespace morva {

namespace wfn_option {
constexpr Word orbital_kind =
    6;                          ///< hundreds: a perturbation; thousands: not 0 for natural orbitals
constexpr Word info_digit = 9;  ///< passed on to later links, as is the next
constexpr Word info_value = 16;
constexpr Word virtuals =
    18;  ///< how many to write: 0 none, all_virtuals, or in a single set a number

constexpr Word perturbation_place = 100;
constexpr Word natural_place = 1000;
constexpr Word all_virtuals = -1;
}  // namespace wfn_option

/// Any other digit means none.
namespace perturbation {
constexpr Word magnetic = 2;
constexpr Word giao = 3;
}  // namespace perturbation

constexpr Word magnetic_sets = 6;
constexpr Word giao_sets = 3;

}  // namespace morva
