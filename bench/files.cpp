/*
 * Compares the library's file layer with bare system calls and checks how the cost of creating
 * numbered files grows. Both benchmarks share one read-write unit, which bench_files opens before
 * them and removes after them. The transfers come first, while the file table is still short, and
 * the thousands of small files follow.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "util/rwf/file_table.h"
#include "util/rwf/front_ends.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

void bench_transfers() {
    constexpr Word file = 5;
    constexpr Word words = 32 * 1024 * 1024;
    constexpr Word bytes = words * bytes_per_word;
    std::vector<double> data(words, 1.0);
    // A short or failed transfer would make the ratio meaningless, so it aborts. A failed open is
    // caught here too, as pwrite then returns -1.
    const auto check = [](Word moved) {
        if (moved != bytes) std::abort();
    };

    // The bare calls work on the same words of the same disk file.
    FileIO(fio::create_in_blocks, file, words);
    // The last table entry is taken as the file just created. Its Base counts words, while pwrite
    // and pread want a byte offset.
    const Word start = FileTable(job_unit::rwf).entries().back().Base * bytes_per_word;
    const int bare = open("unit", O_RDWR);
    // Timed apart, since a write that follows a read is slower whoever makes it.
    const auto writes =
        best_seconds(15, {[&] { FileIO(fio::write, from_start(file), words, data.data()); },
                          [&] { check(pwrite(bare, data.data(), bytes, start)); }});
    const auto reads =
        best_seconds(15, {[&] { FileIO(fio::read, from_start(file), words, data.data()); },
                          [&] { check(pread(bare, data.data(), bytes, start)); }});
    report("FileIO write of 256 MB", writes[0] / writes[1], "times a bare write", "at most 1.1");
    report("FileIO read of 256 MB", reads[0] / reads[1], "times a bare read", "at most 1.1");
    close(bare);
    FileIO(fio::remove, file);
}

void bench_many_files() {
    const auto create = [](Word count) {
        for (Word i = 0; i < count; ++i) IGetRW(10, job_unit::rwf);
    };
    const double first_tenth = seconds_of([&] { create(900); });
    const double all = first_tenth + seconds_of([&] { create(8100); });
    report("creating 9000 files", all, "seconds", "seconds, not minutes");
    // The total covers ten times the files of the first batch, so an equal cost per file would
    // give 10.
    report("", all / first_tenth, "times the first 900", "1000 if every pair were compared");
}

}  // namespace

void bench_files() {
    Word size = 0;
    FOpen(job_unit::rwf, open_mode::create, "unit", 0, size);
    bench_transfers();
    bench_many_files();
    fclose(job_unit::rwf, dispose::remove);
}

}  // namespace morva
