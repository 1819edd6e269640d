// Failures that cannot be had on demand from the system. The linker sends the test program's calls
// through failing_calls.cpp; the links that it starts are not affected.
#pragma once

namespace morva::failing {

inline int opens = 0;             ///< so many of the next calls of `open` fail with EIO
inline bool closes = false;       ///< `close` does its work and then reports EDQUOT
inline bool allocations = false;  ///< `new` finds the heap exhausted

}  // namespace morva::failing
