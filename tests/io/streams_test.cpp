#include "util/io/streams.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdio>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace morva {
namespace {

constexpr Stream text = 20;

std::string next_line() {
    std::string line;
    const ReadResult result = read_line(text, line);
    return result == ReadResult::ok            ? line
           : result == ReadResult::end_of_file ? "<end>"
                                               : "<error>";
}

TEST(Streams, OpenModesAndTheirFailures) {
    EXPECT_EQ(open_stream(text, "f", OpenAs::old), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(stream_is_open(text));
    EXPECT_EQ(write_fmt(text, "('lost')"), std::errc::bad_file_descriptor);
    EXPECT_EQ(next_line(), "<error>");

    write_file("f", "earlier contents\n");
    EXPECT_EQ(open_stream(text, "f", OpenAs::new_file), std::errc::file_exists);
    EXPECT_EQ(open_stream(text, {"f\0x", 3}, OpenAs::replace), std::errc::invalid_argument);
    EXPECT_EQ(read_file("f"), "earlier contents\n");

    ASSERT_FALSE(open_stream(text, "f", OpenAs::replace));
    write_fmt(text, "('a',$)");
    write_fmt(text, "(I2)", 1);
    EXPECT_FALSE(close_stream(text));
    EXPECT_EQ(read_file("f"), "a 1\n");
}

TEST(Streams, ReadBackspaceAndRewind) {
    write_file("f", "one\n\nlast");
    ASSERT_FALSE(open_stream(text, "f", OpenAs::old));
    backspace_stream(text);
    for (const char* expected : {"one", "", "last"}) {
        EXPECT_EQ(next_line(), expected);
        EXPECT_FALSE(backspace_stream(text));
        EXPECT_EQ(next_line(), expected);
    }
    EXPECT_EQ(next_line(), "<end>");
    backspace_stream(text);
    EXPECT_EQ(next_line(), "<end>");

    rewind_stream(text);
    EXPECT_EQ(next_line(), "one");
    write_fmt(text, "('2')");
    EXPECT_FALSE(close_stream(text));
    EXPECT_EQ(read_file("f"), "one\n2\n");
}

TEST(Streams, APipeEndsAndAFolderCannotBeRead) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const std::jthread writer([] { write_file("pipe", "line\n"); });
    ASSERT_FALSE(open_stream(text, "pipe", OpenAs::old));
    EXPECT_EQ(next_line(), "line");
    EXPECT_EQ(next_line(), "<end>");

    ASSERT_FALSE(open_stream(text, ".", OpenAs::old));
    EXPECT_EQ(next_line(), "<error>");
}

TEST(Streams, AFailedWriteIsStillReportedByTheClose) {
    for (const std::size_t count : {1, 100'000}) {
        ASSERT_FALSE(open_stream(text, "/dev/full", OpenAs::replace));
        write_fmt(text, "(5D16.8)", std::vector<double>(count));
        EXPECT_EQ(close_stream(text), std::errc::no_space_on_device);
    }
}

TEST(Streams, UnformattedRecordsStandBetweenTheirLengths) {
    ASSERT_FALSE(open_stream(text, "f", OpenAs::replace));
    write_unformatted(text, std::as_bytes(std::span("abc", 3)));
    rewind_stream(text);
    EXPECT_EQ(read_file("f"), std::string("\3\0\0\0abc\3\0\0\0", 11));

    std::string record(2, ' ');
    EXPECT_EQ(read_unformatted(text, std::as_writable_bytes(std::span(record))), ReadResult::ok);
    EXPECT_EQ(record, "ab");
    EXPECT_EQ(read_unformatted(text, {}), ReadResult::end_of_file);
    rewind_stream(text);
    record.resize(4);
    EXPECT_EQ(read_unformatted(text, std::as_writable_bytes(std::span(record))), ReadResult::error);
}

TEST(Streams, OnlyTheStandardStreamsSurviveCloseAndExec) {
    const Outcome outcome = run_child([] {
        std::ignore = open_stream(text, "private", OpenAs::replace);
        write_fmt(stream::output, "('first')");
        std::printf("second\n");
        write_fmt(stream::output, "('third')");
        std::ignore = close_stream(stream::output);
        exec_program({"/bin/sh", "-c", "echo fourth; ls -l /proc/$$/fd | grep -c private"});
    });
    EXPECT_EQ(outcome.out, "first\nsecond\nthird\nfourth\n0\n");
}

TEST(Streams, WritesOfSeveralThreadsDoNotMix) {
    constexpr std::size_t lines_per_write = 20'000;  // several pieces of the layout's buffer
    ASSERT_FALSE(open_stream(text, "f", OpenAs::replace));
    {
        std::vector<std::jthread> threads;
        for (std::int64_t id = 0; id < 4; ++id) {
            threads.emplace_back(
                [id] { write_fmt(text, "(I9)", std::vector(lines_per_write, id)); });
        }
    }
    ASSERT_FALSE(close_stream(text));
    const std::vector<std::string> lines = lines_of(read_file("f"));
    ASSERT_EQ(lines.size(), 4 * lines_per_write);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], lines[i - i % lines_per_write]);
    }
}

}  // namespace
}  // namespace morva
