/*
 * Maps stream numbers to C stdio files and moves text lines and unformatted records through them.
 * A public call takes the lock, finds its Connection through with_stream and runs a small
 * operation on it. Reads and writes share one position in a named file, so `writing` records which
 * way it is being used: put turns it to writing, and the reads and moves turn it back through
 * stop_writing. Write failures stay in the Connection until close_stream returns them and resets
 * it.
 */
#include "util/io/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <map>

#include "util/io/free_format.h"
#include "util/io/layout.h"

namespace morva {
namespace {

struct Connection {
    std::FILE* file = nullptr;
    bool named = false;     ///< opened here, as opposed to a standard stream
    bool writing = false;   ///< the last operation on a named file was a write
    bool past_end = false;  ///< the last read met the end of the file
    std::error_code write_error{};
};

using RecordLength = std::int32_t;

// errno must still be that of the failed call, so this has to come before any other library call.
std::error_code system_error() { return {errno, std::generic_category()}; }

/// These are kept off the heap, since the abort sequence closes them even when it is exhausted.
Connection* standard_connection(Stream number) {
    static Connection error{stderr}, input{stdin}, output{stdout};
    switch (number) {
        case stream::error: return &error;
        case stream::input: return &input;
        case stream::output: return &output;
        default: return nullptr;
    }
}

std::map<Stream, Connection>& connections() {
    static std::map<Stream, Connection> table;
    return table;
}

Connection* find_connection(Stream number) {
    // The table comes first: after open_stream on 6, writes to 6 go to that file, and closing it
    // brings standard output back.
    const auto found = connections().find(number);
    return found != connections().end() ? &found->second : standard_connection(number);
}

/// Runs `operation` on an open stream, inside the critical section.
template <class Result, class Operation>
Result with_stream(Stream number, Result if_closed, Operation operation) {
    const std::scoped_lock section(stream_section());
    Connection* const connection = find_connection(number);
    return connection == nullptr ? if_closed : operation(*connection);
}

template <class Operation>
std::error_code with_stream(Stream number, Operation operation) {
    return with_stream(number, std::make_error_code(std::errc::bad_file_descriptor), operation);
}

void note_write_error(Connection& connection) {
    if (!connection.write_error) connection.write_error = system_error();
}

std::error_code flush(Connection& connection) {
    if (std::fflush(connection.file) != 0) note_write_error(connection);
    return connection.write_error;
}

/// Cuts off whatever follows the current position.
void start_writing(Connection& connection) {
    connection.writing = true;
    connection.past_end = false;
    // ftello counts what the program has read, not what stdio has buffered ahead, so the cut falls
    // just behind the last record read: 10 bytes into a file of 30, the file shrinks to 10.
    const off_t position = ftello(connection.file);
    const int descriptor = fileno(connection.file);
    struct stat status {};
    if (position < 0 || fstat(descriptor, &status) != 0) return;
    // C requires a positioning call between reading and writing on one stream, so the fseeko is
    // needed even though it goes nowhere.
    if (fseeko(connection.file, position, SEEK_SET) != 0 ||
        (status.st_size > position && ftruncate(descriptor, position) != 0)) {
        note_write_error(connection);
    }
}

void stop_writing(Connection& connection) {
    // Buffered output must reach the file before a read, or the pread in step_back_one_line, looks
    // for it there. Standard streams never set `writing`, so they are not flushed here.
    if (connection.writing) flush(connection);
    connection.writing = false;
}

std::error_code put(Connection& connection, const void* bytes, std::size_t count) {
    // An empty write gets here too, so it also cuts the file at the current position.
    if (connection.named && !connection.writing) start_writing(connection);
    if (count > 0 && std::fwrite(bytes, 1, count, connection.file) != count) {
        note_write_error(connection);
    }
    return connection.write_error;
}

bool get(Connection& connection, void* bytes, std::size_t count) {
    return count == 0 || std::fread(bytes, 1, count, connection.file) == count;
}

std::error_code move_to(Connection& connection, off_t position) {
    stop_writing(connection);
    connection.past_end = false;
    // The error mark of stdio outlives a seek, and end_or_error would take it for a failure of a
    // later read.
    std::clearerr(connection.file);
    return fseeko(connection.file, position, SEEK_SET) == 0 ? std::error_code{} : system_error();
}

std::error_code step_back_one_line(Connection& connection) {
    stop_writing(connection);
    off_t position = ftello(connection.file);
    if (position < 0) return system_error();
    // The end of the file counts as a record: after meeting it, only that is stepped over.
    if (connection.past_end || position == 0) return move_to(connection, position);

    // The first step back passes the newline that ends the line. In "ab\ncd\n" at position 6 the
    // search looks at bytes 4, 3 and 2, finds a newline at 2 and stops at 3, the start of "cd".
    for (--position; position > 0; --position) {
        char previous = 0;
        if (pread(fileno(connection.file), &previous, 1, position - 1) < 0) return system_error();
        if (previous == '\n') break;
    }
    return move_to(connection, position);
}

ReadResult end_or_error(Connection& connection) {
    if (std::ferror(connection.file) != 0) return ReadResult::error;
    connection.past_end = true;
    return ReadResult::end_of_file;
}

int open_descriptor(const std::string& path, OpenAs how) {
    constexpr int access = O_RDWR | O_CLOEXEC;
    constexpr mode_t permissions = 0666;
    if (how == OpenAs::replace) return open(path.c_str(), access | O_CREAT | O_TRUNC, permissions);
    if (how == OpenAs::new_file) return open(path.c_str(), access | O_CREAT | O_EXCL, permissions);

    // Only a plain file is opened for writing too: a pipe whose reader can write to it never ends.
    struct stat status {};
    const bool plain = stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    const int descriptor = plain ? open(path.c_str(), access) : -1;
    // This serves pipes and devices, and plain files without write permission. For a missing file
    // it also sets the errno that open_stream reports.
    return descriptor >= 0 ? descriptor : open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

// Nested calls need the recursion: open_stream holds the lock while it calls close_stream, and
// read_free while it calls read_line.
std::recursive_mutex& stream_section() {
    static std::recursive_mutex section;
    return section;
}

std::error_code open_stream(Stream number, std::string_view path, OpenAs how) {
    const std::scoped_lock section(stream_section());
    // The system call would stop at an embedded null and open another path. The test comes before
    // the close, so a bad path leaves the stream as it was.
    if (path.find('\0') != std::string_view::npos) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    if (stream_is_open(number)) {
        // On an error the new file is not opened, though a named old file is already closed by
        // then.
        if (const std::error_code error = close_stream(number)) return error;
    }

    const int descriptor = open_descriptor(std::string(path), how);
    if (descriptor < 0) return system_error();
    const bool writable = (fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_RDWR;
    std::FILE* const file = fdopen(descriptor, writable ? "r+" : "r");
    if (file == nullptr) {
        // close could change errno, so the error is taken first.
        const std::error_code error = system_error();
        close(descriptor);
        return error;
    }
    connections()[number] = {.file = file, .named = true};
    return {};
}

std::error_code close_stream(Stream number) {
    return with_stream(number, [number](Connection& connection) {
        flush(connection);
        if (connection.named && std::fclose(connection.file) != 0) note_write_error(connection);
        // The error is copied before the reset wipes it, and erase comes last since it destroys
        // the table entry that `connection` refers to. A standard stream has no entry, so erase
        // does nothing for it.
        const std::error_code error = connection.write_error;
        connection = {.file = connection.file};  // a standard stream starts afresh
        connections().erase(number);
        return error;
    });
}

std::error_code flush_stream(Stream number) { return with_stream(number, flush); }

bool stream_is_open(Stream number) {
    return with_stream(number, false, [](Connection&) { return true; });
}

std::error_code rewind_stream(Stream number) {
    return with_stream(number, [](Connection& connection) { return move_to(connection, 0); });
}

std::error_code backspace_stream(Stream number) { return with_stream(number, step_back_one_line); }

std::error_code write_items(Stream number, std::string_view layout, std::span<const Item> items) {
    return with_stream(number, [&](Connection& connection) {
        // The results of the single puts can be dropped, since put keeps the first error in the
        // Connection.
        format_items(layout, items,
                     [&](std::string_view text) { put(connection, text.data(), text.size()); });
        return connection.write_error;
    });
}

std::error_code write_free_items(Stream number, std::span<const Item> items) {
    return write_fmt(number, "(A)", free_format_line(items));
}

std::error_code write_unformatted(Stream number, std::span<const std::byte> record) {
    return with_stream(number, [&](Connection& connection) {
        // Tested before any output, so a record too long for its length word leaves the file
        // untouched. A record of 16 bytes takes 24 in the file: 4, 16 and 4.
        if (std::ssize(record) > std::numeric_limits<RecordLength>::max()) {
            return std::make_error_code(std::errc::value_too_large);
        }
        const auto length = static_cast<RecordLength>(record.size());
        put(connection, &length, sizeof length);
        put(connection, record.data(), record.size());
        return put(connection, &length, sizeof length);
    });
}

ReadResult read_line(Stream number, std::string& line) {
    line.clear();
    return with_stream(number, ReadResult::error, [&](Connection& connection) {
        stop_writing(connection);
        for (int c = 0; (c = std::getc(connection.file)) != EOF; line += static_cast<char>(c)) {
            if (c == '\n') return ReadResult::ok;
        }
        // If a file ends in "ab" without a newline, this call gives "ab" and ok; the next one
        // finds no characters and gives end_of_file.
        const bool unterminated_line = !line.empty() && std::ferror(connection.file) == 0;
        return unterminated_line ? ReadResult::ok : end_or_error(connection);
    });
}

ReadResult read_free(Stream number, std::span<double> values) {
    const std::scoped_lock section(stream_section());
    do {
        std::string line;
        if (const ReadResult result = read_line(number, line); result != ReadResult::ok) {
            return result;
        }
        const auto reals = parse_free_reals(line);
        if (!reals) return ReadResult::error;
        // For 5 values and lines of 3 and 4 numbers, the first line gives 3, the second gives 2,
        // and its last 2 are dropped.
        const std::size_t count = std::min(reals->size(), values.size());
        std::copy_n(reals->begin(), count, values.begin());
        values = values.subspan(count);
    } while (!values.empty());
    return ReadResult::ok;
}

ReadResult read_unformatted(Stream number, std::span<std::byte> record) {
    return with_stream(number, ReadResult::error, [&](Connection& connection) {
        stop_writing(connection);
        RecordLength length = 0;
        if (!get(connection, &length, sizeof length)) return end_or_error(connection);

        RecordLength closing_length = 0;
        // A negative length fails the first test too. With 24 bytes stored and 16 asked for, 16
        // are read, 8 are skipped, and the closing length must again be 24. The seek runs even for
        // a skip of 0, so the stream must be seekable.
        const bool whole = length >= std::ssize(record) &&
                           get(connection, record.data(), record.size()) &&
                           fseeko(connection.file, length - std::ssize(record), SEEK_CUR) == 0 &&
                           get(connection, &closing_length, sizeof closing_length);
        return whole && closing_length == length ? ReadResult::ok : ReadResult::error;
    });
}

}  // namespace morva
