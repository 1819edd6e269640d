/*
 * Moves one labelled array between memory and a stream as two records, the label first and then
 * the values. GLinRe deals with everything that needs no stream, such as the label field, the
 * trace line and the argument checks, and then hands over to write_records or read_records. The
 * sign of the unit picks the form of both records. Each helper holds the stream section across its
 * two records, so that label and values stay together.
 */
#include "util/rwf/labelled_records.h"

#include <string>

#include "util/base/text.h"
#include "util/bsd/mdutil.h"
#include "util/link/debug_bits.h"
#include "util/link/error.h"

namespace morva {
namespace {

constexpr Word write_operation = 1;
constexpr Word last_read_operation = 4;

void write_records(Word unit, const std::string& label, std::span<const double> values) {
    const std::scoped_lock section(stream_section());
    std::error_code error;
    if (unit > 0) {
        write_fmt(unit, "(A)", label);
        error = write_free(unit, values);
    } else {
        write_unformatted(-unit, std::as_bytes(std::span(label)));
        error = write_unformatted(-unit, std::as_bytes(values));
    }
    if (error) {
        mrverr(c_formatted("GLinRe could not write stream %ld: %s.", magnitude(unit),
                           error.message().c_str()));
    }
}

// The label is taken by value because the record read overwrites it; the copy is then dropped
// without being compared with the caller's.
void read_records(Word unit, std::string label, std::span<double> values) {
    const std::scoped_lock section(stream_section());
    ReadResult result = unit > 0
                            ? read_line(unit, label)
                            : read_unformatted(-unit, std::as_writable_bytes(std::span(label)));
    // The values are read only after a good label record; otherwise `result` keeps the first
    // failure for the message.
    if (result == ReadResult::ok) {
        result = unit > 0 ? read_free(unit, values)
                          : read_unformatted(-unit, std::as_writable_bytes(values));
    }
    if (result != ReadResult::ok) {
        mrverr(
            c_formatted("GLinRe met %s on stream %ld.",
                        result == ReadResult::end_of_file ? "the end of the file" : "a bad record",
                        magnitude(unit)));
    }
}

}  // namespace

void GLinRe(Word operation, Stream out, bool trace, Word part, Word unit, std::string_view label,
            std::span<double> x, Word n) {
    std::string label_field = blanks(40);
    assign(label_field, label);
    const bool buffered = LBit1(debug::buffered_records) || n < 0;
    if (trace) {
        linint(false);
        write_fmt(out, "(' GLinRe:  IPart=',I4,' ',A,' Act=',I1,' LenI=',I12,' DoBuf=',L1,'.')",
                  part, label_field, operation, n, buffered);
        linint(true);
    }

    // An empty transfer is traced but returns before the checks, so with n = 0 the unit and the
    // operation are not looked at.
    if (n == 0) return;
    if (unit == linda_unit) mrverr("Linda call in non-Linda GLinRe.");
    if (!within(operation, write_operation, last_read_operation)) mrverr("Logic error in GLinIn.");
    // The sign of n only affects the traced flag: n = -5 moves the first 5 values. `x` must hold
    // at least that many.
    const std::span<double> values = x.first(magnitude(n));
    if (operation == write_operation) return write_records(unit, label_field, values);
    read_records(unit, label_field, values);
}

}  // namespace morva
