// Naming and creating the wavefunction file.
#pragma once

#include <string>
#include <system_error>

#include "util/io/streams.h"

namespace morva {

struct WfnName {
    std::string path;
    std::string serial;  ///< four digits
};

/// Opens `wfn_stream` on a new file and says so on `out`. The name is the next line of `in`, which
/// stays unread, with its last four characters replaced by _NNNN.wfn for the lowest free serial; if
/// none is free, 9999 is overwritten. A line that gives no name, or any failure, ends the job.
WfnName create_wfn_file(Stream in, Stream out, Stream wfn_stream);

/// If there is an `error`, ends the job saying that the file could not be opened, written, ...
void check_wfn_file(std::error_code error, const char* action, const WfnName& name);

}  // namespace morva
