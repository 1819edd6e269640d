// The words of the step's options that steer wfnwriter.
#pragma once

#include "util/base/word.h"

namespace morva {

namespace wfn_option {

/// The hundreds digit names a perturbation; a thousands digit other than 0 asks for natural
/// orbitals.
constexpr Word orbital_kind = 6;
constexpr Word perturbation_place = 100;
constexpr Word natural_place = 1000;

/// The virtual orbitals to write: 0 for none, all_virtuals, or in a single spin set their number.
constexpr Word virtuals = 18;
constexpr Word all_virtuals = -1;

// These two are only passed on to later links.
constexpr Word info_digit = 9;
constexpr Word info_value = 16;

}  // namespace wfn_option

/// Any other digit means none.
namespace perturbation {
constexpr Word magnetic = 2;
constexpr Word giao = 3;
}  // namespace perturbation

constexpr Word magnetic_sets = 6;
constexpr Word giao_sets = 3;

}  // namespace morva
