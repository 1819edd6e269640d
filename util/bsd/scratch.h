// The scratch block: the one large array out of which a link carves all its work arrays.
#pragma once

#include <span>
#include <string_view>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

struct MemorySize {
    Word MaxMem;  ///< words in the scratch block
    Word MemArg;  ///< the memory argument as given; negative if no further link is to be started
};
inline MemorySize maxmem;

/// Allocates the scratch block, which is then words_at(reference, offset, MDV). Its size is the
/// magnitude of command-line argument `argument_number`. Without one it is MORVA_MEMDEF or 32 MW,
/// raised to `least` and then lowered to `most` where those are not 0. With MORVA_INITVAL set,
/// every word starts as that integer.
void initscm(Word argument_number, Word least, Word most, const void* reference, Word& offset,
             Word& MDV);

/// initscm as a link's main program calls it: the size comes from the memory argument, unbounded.
std::span<double> allocate_link_scratch();

/// Requests to GetSCM other than a number of words.
namespace scm {
constexpr Word rest = -1;        ///< all from `core` to the end of the block
constexpr Word whole = -2;       ///< the size of the block
constexpr Word per_worker = -3;  ///< `kjob.linmem` if that is set, else the size of the block
}  // namespace scm

/// How many of `need` words are to be had from `core` on, within the step's memory cap. Too large a
/// request is cut down if `may_fall_short`, and otherwise ends the job.
void GetSCM(Word need, const double* core, Word& granted, std::string_view requester,
            bool may_fall_short);

/// Lets each thread be the first to touch its share of the block, which places the pages near it.
/// MORVA_PAGINI is the percentage kept for the master, or -n to have thread n take all; unset, it
/// turns this off. Without `use_environment` the master clears the whole block.
void PagIni(Stream out, bool use_environment, std::span<double> a, Word MDV);

/// Ends the job, saying how much memory would do, if word `last` lies beyond `available`.
void TsTCor(Word last, Word available, std::string_view routine);

}  // namespace morva
