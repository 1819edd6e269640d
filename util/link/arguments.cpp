/*
 * Keeps a view of the argument vector given to `main` and hands out single arguments as text or as
 * integers.
 */
#include "util/link/arguments.h"

#include "util/base/text.h"
#include "util/io/fields.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"

namespace morva {
namespace {

// The strings are not copied, so `argv` must outlive all calls here. While the view is empty,
// last_argument is -1 and no number is in range.
std::span<const char* const> command_line;

Word last_argument() { return std::ssize(command_line) - 1; }

}  // namespace

void set_command_line(int argc, const char* const* argv) { command_line = {argv, argv + argc}; }

std::string_view argument(Word number) {
    return within(number, 0, last_argument()) ? command_line[number] : "";
}

Word getcmc(Word number, std::span<char> text) {
    if (number == argument_count) return last_argument();
    const Word length = assign_terminated(text, argument(number));
    return within(number, 0, last_argument()) ? length : -1;
}

Word getcmn(Word number) {
    std::string text = blanks(20);
    // The sign just selects the error handling: -2 reads argument 2, but gives -1 if that is no
    // integer.
    const Word length = getcmc(magnitude(number), text);
    if (length < 1) return 0;
    text.resize(length);

    if (const auto value = read_integer(text)) return *value;
    if (number < 0) return -1;
    write_fmt(io.IOut,
              "(' Error parsing command line argument',I2,' string \"',A,'\" as integer.')", number,
              text);
    Lnk1E();
}

}  // namespace morva
