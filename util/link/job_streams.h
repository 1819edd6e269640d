// The streams of the job's input and log.
#pragma once

#include "util/io/streams.h"

namespace morva {

/// Set by `lxopen`. Until then all are 0, so that early messages go to the error stream.
struct JobStreams {
    Stream In;
    Stream IOut;
    Stream ISpare;
};
inline JobStreams io;

}  // namespace morva
