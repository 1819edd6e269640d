/*
 * Reads and writes files by word address on plain descriptors, and creates, extends, truncates and
 * measures them. readwa and writwa turn a word address into a byte position, seek there and pass
 * the transfer to g_read or g_write, which split it into pieces. Seek and transfer are separate
 * calls that share the descriptor's file offset, so threads using one descriptor must take turns.
 */
#include "util/bsd/word_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "util/base/text.h"
#include "util/bsd/abort.h"

namespace morva {
namespace {

/// Linux moves a little under 2 GiB in one call.
constexpr Word largest_piece = 2'097'152'000;

int descriptor(Word fd) { return static_cast<int>(fd); }

Word in_bytes(Word words) { return capped_product(words, bytes_per_word); }

void seek_word(Word fd, Word address, std::string_view failure) {
    // A failed lseek returns -1, which the comparison catches along with any wrong position.
    const Word position = lseek(descriptor(fd), in_bytes(address), SEEK_SET);
    if (position == in_bytes(address)) return;
    gprterr(c_formatted("Seek failed. value is %ld instead of %ld.", position, in_bytes(address)));
    gperror(failure);
}

Word block_bytes(Word fd, std::string_view failure) {
    struct statfs status {};
    if (g_fstatfs(fd, &status) != 0) gperror(failure);
    return status.f_bsize;
}

/// At least `bytes` zeros, kept from call to call.
const void* zero_block(Word bytes) {
    static void* block = nullptr;
    static Word size = 0;
    // The block only grows. A larger request frees the old one, so a pointer from an earlier call
    // must not be kept.
    if (size < bytes) {
        std::free(block);
        block = std::calloc(bytes, 1);
        if (block == nullptr) gperror("buffer allocation failed in ntrex1.");
        size = bytes;
    }
    return block;
}

Word create_file(const std::string& path, int more_flags) {
    // O_CLOEXEC closes the file when the process execs another program. The umask still reduces
    // the permissions given here.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | more_flags, 0666);
    if (fd < 0) {
        gprterr(c_formatted("fname=%s fd = %d\n", path.c_str(), fd));
        gperror("open-new-file");
    }
    return fd;
}

}  // namespace

Word openwa(const std::string& path, Word mode) {
    // The sign of the mode is ignored. A failure to create is reported in create_file, whereas the
    // other modes return the -1 of `open`, which the caller has to check.
    switch (magnitude(mode)) {
        case open_mode::create: return create_file(path, O_TRUNC);
        case open_mode::existing: return open(path.c_str(), O_RDWR | O_CLOEXEC);
        case open_mode::read_only:
        case open_mode::read_only_shared: return open(path.c_str(), O_RDONLY | O_CLOEXEC);
        default: mrvabt();
    }
}

Word open_or_create(const std::string& path) { return create_file(path, 0); }

int closwa(Word fd) { return close(descriptor(fd)); }

void readwa(Word fd, Word address, Word words, void* memory) {
    seek_word(fd, address, "readwa-lseekm");
    g_read(fd, memory, in_bytes(words));
}

void writwa(Word fd, Word address, Word words, const void* memory) {
    seek_word(fd, address, "writwa");
    g_write(fd, memory, in_bytes(words));
}

Word g_read(Word fd, void* memory, Word bytes) {
    // Five billion bytes move as two pieces of 2097152000 and one of 805696000. A count of 0 or
    // less moves nothing.
    for (Word done = 0; done < bytes; done += largest_piece) {
        const Word piece = std::min(bytes - done, largest_piece);
        const Word moved = read(descriptor(fd), static_cast<char*>(memory) + done, piece);
        // A short count is an error and is not continued, so reading past the end of the file ends
        // up here too.
        if (moved == piece) continue;
        gprterr(c_formatted("Erroneous read. Read %ld instead of %ld.\nfd = %d", moved, piece,
                            descriptor(fd)));
        gperror("g_read");
    }
    return bytes;
}

Word g_write(Word fd, const void* memory, Word bytes) {
    for (Word done = 0; done < bytes; done += largest_piece) {
        const Word piece = std::min(bytes - done, largest_piece);
        const Word moved = write(descriptor(fd), static_cast<const char*>(memory) + done, piece);
        if (moved == piece) continue;
        gprterr(c_formatted(
            "Erroneous write. Write %ld instead of %ld.\nfd = %d\norig len = %ld left = %ld", moved,
            piece, descriptor(fd), bytes, bytes - done));
        gperror("g_write");
    }
    return bytes;
}

void NtrEx1(Word fd, Word words) {
    const Word block = block_bytes(fd, "ntrex1");
    const void* const zeros = zero_block(block);
    // The file grows by whole blocks and by at least one, even for 0 words. With blocks of 4096
    // bytes, 1000 words are 8000 bytes and round up to 8192: the gap is 4096, and the block
    // written after it makes up the rest.
    const Word gap = std::max(round_up(in_bytes(words), block), block) - block;
    // Seeking beyond the end does not lengthen the file; the write of the last block does, and the
    // gap before it reads as zeros.
    const Word position = lseek(descriptor(fd), gap, SEEK_END);
    // The position is the old size plus the gap, so a smaller one can only be the -1 of a failed
    // seek.
    if (position < gap) {
        gprint(c_formatted("extended by %ld %ld", gap, position));
        gprint("File extend in NtrEx1 failed.");
        gprint("You are probably out of disk space.");
        gperror("File extend in NtrEx1 failed; probably out of disk space.");
    }
    g_write(fd, zeros, block);
}

void NtrTru(Word fd, Word words) {
    if (ftruncate(descriptor(fd), in_bytes(words)) != 0) gperror("NtrTru");
}

Word ntrbks(Word fd) { return block_bytes(fd, "ntrbks") / bytes_per_word; }

Word ntrsiz(Word fd) {
    // This leaves the file offset at the end, which does not disturb readwa and writwa because
    // they seek first. Bytes beyond the last whole word are not counted.
    const Word bytes = lseek(descriptor(fd), 0, SEEK_END);
    if (bytes < 0) gperror("ntrsiz");  // taken for empty, the file would get a new table
    return bytes / bytes_per_word;
}

int g_fstatfs(Word fd, struct statfs* status) { return fstatfs(descriptor(fd), status); }

}  // namespace morva
