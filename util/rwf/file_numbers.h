// File numbers: unit x 10000 + a number from 1 to 9999, where unit 0 stands for unit 1.
#pragma once

#include <algorithm>

#include "util/base/word.h"

namespace morva {

/// Units 1 to 5 can hold numbered files.
constexpr Word max_file_units = 5;
constexpr Word numbers_per_unit = 10000;

namespace job_unit {
constexpr Word rwf = 1;
constexpr Word chk = 2;
constexpr Word scr = 3;
constexpr Word d2e = 9;
constexpr Word integrals = 10;
}  // namespace job_unit

/// File `number` on `unit`.
constexpr Word filnum(Word number, Word unit) {
    return capped_sum(number % numbers_per_unit, capped_product(unit, numbers_per_unit));
}

constexpr Word unit_part(Word file) {
    return std::max<Word>(magnitude(file) / numbers_per_unit, 1);
}
constexpr Word number_part(Word file) { return magnitude(file) % numbers_per_unit; }

/// Makes a transfer start at the beginning of the file instead of where the last one ended.
constexpr Word from_start(Word file) { return -file; }

constexpr Word own_file = 0;

/// The file that a record routine works on: its `own` for own_file, that number on unit -selector
/// for a negative one, and otherwise the selector itself.
constexpr Word select_file(Word own, Word selector) {
    return selector > 0 ? selector : filnum(own, magnitude(selector));
}

/// Added to the magnitude of a record routine's operation: the transfer goes on where the last one
/// ended instead of at the start of the file.
constexpr Word at_current_position = 100;

constexpr bool rewinds(Word operation) {
    return decimal_digit(magnitude(operation), at_current_position) != 1;
}

/// The operation without that addition, with its sign.
constexpr Word basic_operation(Word operation) { return operation % at_current_position; }

/// A file's number decides how long it lives. Those below 1000 last for the whole job.
namespace first_file {
constexpr Word of_overlay = 1000;  ///< until the route leaves the overlay
constexpr Word of_link = 2000;     ///< until the link ends
constexpr Word automatic = 3000;   ///< likewise; handed out from 9999 down
}  // namespace first_file

/// The fixed numbers on the read-write file.
namespace file {
constexpr Word results = 501;
constexpr Word orbital_energies = 522;
constexpr Word alpha_orbitals = 524;
constexpr Word beta_orbitals = 526;
constexpr Word occupied_perturbation = 594;
constexpr Word virtual_perturbation = 595;
constexpr Word restart_data = 600;
constexpr Word natural_orbitals = 637;
constexpr Word basis = 670;
constexpr Word second_basis = 724;
constexpr Word third_basis = 732;
constexpr Word substitutions = 991;
constexpr Word job_control = 992;
constexpr Word job_info = 993;
constexpr Word constants = 994;
constexpr Word job_units = 995;
constexpr Word step_options = 996;
constexpr Word molecule = 997;
constexpr Word job_options = 998;
constexpr Word route = 999;
}  // namespace file

/// The part of file::results that these links read, and the words (from 0) they use.
constexpr Word gen_words = 1000;
constexpr Word gen_virial_ratio = 0;
constexpr Word gen_total_energy = 31;

}  // namespace morva
