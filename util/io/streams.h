// Numbered streams of records.
//
// Streams 0, 5 and 6 start out as the C library's standard error, input and output and share their
// buffers; any number can be opened on a named file. Every call runs inside one process-wide
// critical section, so the lines of different threads never mix.
//
// Failures come back as the system's error code. The first failed write is also kept: every later
// write, flush and close of that file reports it again, so checking the close is enough.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "util/io/item.h"

namespace morva {

using Stream = std::int64_t;

namespace stream {
constexpr Stream error = 0;
constexpr Stream input = 5;
constexpr Stream output = 6;
}  // namespace stream

/// The critical section. A thread may enter it again, and can hold it to keep writes together.
std::recursive_mutex& stream_section();

enum class OpenAs {
    old,       ///< the file must exist
    replace,   ///< it is created, or emptied if it exists
    new_file,  ///< it is created; std::errc::file_exists if the name is taken
};

/// Opens `number` at the start of the file, after closing it if it is open. The descriptor does
/// not survive an exec.
[[nodiscard]] std::error_code open_stream(Stream number, std::string_view path, OpenAs how);

/// A standard stream is only flushed: it stays usable here and for the next program.
[[nodiscard]] std::error_code close_stream(Stream number);

[[nodiscard]] std::error_code flush_stream(Stream number);
bool stream_is_open(Stream number);

std::error_code rewind_stream(Stream number);

/// Steps back over the line before the current position.
std::error_code backspace_stream(Stream number);

// A write in the middle of a file makes its record the last one.

std::error_code write_items(Stream number, std::string_view layout, std::span<const Item> items);
std::error_code write_free_items(Stream number, std::span<const Item> items);

/// Writes the values under a layout; layout.h has the descriptors.
template <class... Values>
std::error_code write_fmt(Stream number, std::string_view layout, const Values&... values) {
    return write_items(number, layout, make_items(values...));
}

/// Writes the values as one free-format line.
template <class... Values>
std::error_code write_free(Stream number, const Values&... values) {
    return write_free_items(number, make_items(values...));
}

/// Writes the bytes between two copies of their count, a 32-bit integer.
std::error_code write_unformatted(Stream number, std::span<const std::byte> record);

enum class ReadResult { ok, end_of_file, error };

/// The next line without its newline, which the last line of a file need not have.
[[nodiscard]] ReadResult read_line(Stream number, std::string& line);

/// Fills `values` from as many free-format lines as it takes and drops the rest of the last one.
[[nodiscard]] ReadResult read_free(Stream number, std::span<double> values);

/// Fills `record` from the start of the next unformatted record, which must be at least as long.
[[nodiscard]] ReadResult read_unformatted(Stream number, std::span<std::byte> record);

}  // namespace morva
