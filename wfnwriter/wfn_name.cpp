#include "wfnwriter/wfn_name.h"

#include "util/base/text.h"
#include "util/io/layout.h"
#include "util/link/error.h"

namespace morva {
namespace {

constexpr Word last_serial = 9999;
constexpr Word replaced_characters = 4;

// Only the first 60 columns of the line count, unless the name runs so far into them that it would
// not fit there with its new ending.
constexpr Word name_columns = 60;
constexpr Word longest_short_name = 55;

std::string peek_name_line(Stream in) {
    std::string line;
    const ReadResult result = read_line(in, line);
    if (result == ReadResult::end_of_file) {
        mrverr("End of input where a line with the name for the WFN file was expected.");
    }
    if (result == ReadResult::error || backspace_stream(in)) {
        mrverr("Could not read the input line with the name for the WFN file.");
    }
    return line;
}

std::string stem_of(std::string_view line) {
    std::string_view name = trimmed(line.substr(0, name_columns));
    if (std::ssize(name) > longest_short_name) name = trimmed(line);
    if (std::ssize(name) < replaced_characters) {
        mrverr(
            "Expected a name of at least 4 characters for the WFN file, such as water.wfn, but read \"" +
            std::string(name) + "\".");
    }
    name.remove_suffix(replaced_characters);
    return std::string(name);
}

}  // namespace

WfnName create_wfn_file(Stream in, Stream out, Stream wfn_stream) {
    if (wfn_stream == in || wfn_stream == out) {
        mrverr(c_formatted(
            "IUnit(18)=%ld is the job's input or log, not a stream for the WFN file.", wfn_stream));
    }

    const std::string stem = stem_of(peek_name_line(in));
    WfnName name;
    // Only creating the file settles that a serial is free: another job may be trying it too.
    std::error_code error = std::make_error_code(std::errc::file_exists);
    for (Word serial = 0; serial <= last_serial && error == std::errc::file_exists; ++serial) {
        name.serial = formatted("(I4.4)", serial);
        name.path = stem + '_' + name.serial + ".wfn";
        error = open_stream(wfn_stream, name.path,
                            serial < last_serial ? OpenAs::new_file : OpenAs::replace);
    }
    write_fmt(out, "(/,' Writing a WFN file to ',A,'.')", name.path);
    check_wfn_file(error, "open", name);
    return name;
}

void check_wfn_file(std::error_code error, const char* action, const WfnName& name) {
    if (!error) return;
    mrverr(c_formatted("Could not %s the WFN file %s: %s.", action, name.path.c_str(),
                       error.message().c_str()));
}

}  // namespace morva
