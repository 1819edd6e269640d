// Environment variables, and the private copy of the environment that the next link inherits.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "util/base/word.h"

namespace morva {

/// The copy: `numenv` strings "name=value" and a null. Null until the first change.
inline char** myenvir = nullptr;
inline int numenv = 0;

/// MORVA_EXEDIR as last set through the copy.
inline std::optional<std::string> exetrn;

/// Makes the copy from the process environment.
void cpyenv();

/// Adds an empty (null) entry to the copy.
void incenv();

/// Sets a variable in the copy and in the process environment; 0 on success.
int fixenv1(const char* name, Word name_length, const char* value, Word value_length);
void fixenv(std::string_view name, std::string_view value);
void put_envint(std::string_view name, int value);

/// The index of the variable among the first `count` entries, or `count`.
int locenv(int count, const char* const* entries, const char* name, Word name_length);

/// Prints the copy on standard output.
void dmpenv();

/// The value of a variable, if it is set.
std::optional<std::string> environment_value(std::string_view name);

/// Copies a variable into `value`, padded with NULs; if it is unset, `value` stays as it is.
void ggeten(std::string_view name, std::span<char> value);

/// The unsigned decimal number that a variable begins with; -1 if it is unset, -2 if there is none.
int get_envint(std::string_view name);

/// Reads a variable as Z and hexadecimal digits, O and octal digits, or else as IntKMC does. False,
/// with `value` 0, if it is unset or empty or its hexadecimal or octal digits are bad.
bool geteni(std::string_view name, Word& value);

}  // namespace morva
