// The units and streams that earlier links chose for the job's files.
#pragma once

#include "util/base/word.h"

namespace morva {

/// The words of `IUnit` that these links read.
namespace unit_of {
constexpr Word checkpoint = 9;
constexpr Word scratch_files = 10;  ///< where IGetRW puts files by default
constexpr Word integrals = 12;
constexpr Word d2e = 16;
constexpr Word wfn_stream = 18;
}  // namespace unit_of

/// Stored word for word on file 995.
struct JobUnits {
    Numbered<Word, 20> IUnit;
};
static_assert(sizeof(JobUnits) == 20 * sizeof(Word));
inline JobUnits munit;

}  // namespace morva
