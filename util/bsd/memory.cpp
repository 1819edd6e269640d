/*
 * Allocates word blocks with malloc and advises the kernel on how to back memory with pages.
 * Blocks are expressed as offsets from a caller's reference, and the address malloc gave is stored
 * in the word before each block, where gfree1 finds it again. galloc also records its block in
 * `mrvspace`, from which gfree releases it. The page routines shrink a range to the whole pages
 * inside it before calling madvise, so that neighbouring data is not affected.
 */
#include "util/bsd/memory.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "util/base/arrays.h"
#include "util/base/text.h"
#include "util/bsd/abort.h"
#include "util/bsd/environment.h"

namespace morva {
namespace {

// The pattern has all exponent bits set and a fraction that is not zero, both as a 32-bit real
// and, twice in a row, as a 64-bit one. One constant therefore serves setnan and csetnan.
constexpr std::uint32_t nan_half = 0xFFFA5A5A;
Word fill_value = std::bit_cast<Word>(std::array{nan_half, nan_half});

/// Room to start a whole number of words from any reference, and for the allocator's own address,
/// which is kept just before the first word.
constexpr Word slack_bytes = 16;

Word address_of(const void* pointer) { return reinterpret_cast<std::intptr_t>(pointer); }

/// Returns the offset of the new words from `reference`.
Word allocate_words(Word words, const void* reference, std::string_view failure) {
    const Word bytes = capped_sum(capped_product(words, bytes_per_word), slack_bytes);
    // A size that reached the cap counts as overflow and is refused like a negative one. Malloc is
    // not called then, which is why errno is set by hand below.
    void* const allocation = words < 0 || bytes == max_word ? nullptr : std::malloc(bytes);
    if (allocation == nullptr) {
        errno = ENOMEM;
        gperror(failure);
    }

    // Rounding up costs at most 7 bytes and the word for the address 8, together within the 16 of
    // slack. With the allocation at 1008 and the reference at 4, 1004 / 8 rounds up to 126 and the
    // offset is 127: the block starts at 1020 and the address is kept at 1012.
    const Word offset =
        ceil_div(address_of(allocation) - address_of(reference), bytes_per_word) + 1;
    // A copy by memcpy works even where the reference leaves this word unaligned for a pointer.
    std::memcpy(words_at(reference, offset - 1, 1).data(), &allocation, sizeof allocation);
    return offset;
}

// With pages of 4096 bytes, 10000 bytes at address 1000 have a head of 3096 and hold one whole
// page. Memory that ends before the next page boundary gives an empty span at its end, which
// clear_by_release relies on.
std::span<std::byte> whole_pages_in(std::span<std::byte> memory) {
    const Word page = mdpgsz() * bytes_per_word;
    const Word start = address_of(memory.data());
    const Word head = std::min(round_up(start, page) - start, std::ssize(memory));
    return memory.subspan(head, (std::ssize(memory) - head) / page * page);
}

void advise(std::span<std::byte> memory, int advice) {
    const std::span<std::byte> pages = whole_pages_in(memory);
    // The result is dropped: the advice concerns speed, and the memory can be used without it.
    madvise(pages.data(), pages.size(), advice);
}

/// A link that works through a large block would otherwise spend much of its time on page faults.
/// The start keeps small pages, so that a small job does not pay for clearing a huge one.
void use_huge_pages_after_start(std::span<double> block) {
    constexpr Word small_start = 1024 * 1024 / bytes_per_word;
    if (std::ssize(block) <= small_start) return;
    advise(std::as_writable_bytes(block.subspan(small_start)), MADV_HUGEPAGE);
}

}  // namespace

std::span<double> words_at(const void* reference, Word offset, Word count) {
    // The two lie in different objects, so this cannot be pointer arithmetic.
    const Word address = address_of(reference) + offset * bytes_per_word;
    return {std::bit_cast<double*>(address), static_cast<std::size_t>(count)};
}

void galloc(Word words, Word word_size, Word /*unused*/, const void* reference, Word& offset) {
    if (word_size != bytes_per_word) mrvabt();
    offset = allocate_words(words, reference, "galloc:  could not allocate memory.");
    const std::span<double> block = words_at(reference, offset, words);
    use_huge_pages_after_start(block);
    mrvspace = block.data();
}

void gfree() {
    // The pointer is cleared before the block is freed, so a second call does nothing.
    if (double* const block = std::exchange(mrvspace, nullptr)) gfree1(block);
}

void galoc1(Word words, const void* reference, Word& index) {
    index = allocate_words(words, reference, "malloc failed.") + 1;
}

void gfree1(void* first_word) {
    // `first_word` must be the start of a block from galloc or galoc1; for another pointer the
    // word before it holds no allocation address.
    void* allocation = nullptr;
    std::memcpy(&allocation, words_at(first_word, -1, 1).data(), sizeof allocation);
    std::free(allocation);
}

void* gmalloc(std::size_t bytes) { return std::malloc(bytes); }

void* mrv_malloc(std::size_t bytes) {
    void* const memory = gmalloc(bytes);
    if (memory == nullptr) malloc_failed();
    return memory;
}

void malloc_failed() {
    gprterr("Malloc failed.");
    mrvabt();
}

void setnan(std::span<double> x, Word n) {
    if (Word value = 0; geteni("MORVA_INITVAL", value)) fill_value = value;
    iset(fill_value, n, as_integers(x));
}

void csetnan(Word n, std::span<std::uint32_t> buffer) {
    if (n > 0) std::ranges::fill(buffer.first(n), nan_half);
}

Word mdpgsz(Word /*unused*/) { return getpagesize() / bytes_per_word; }

void clear_by_release(std::span<std::byte> memory) {
    const std::span<std::byte> pages = whole_pages_in(memory);
    // The partial pages at both ends may hold other data and are zeroed by hand. The whole pages
    // between them read as zeros after MADV_DONTNEED, as long as they are private anonymous
    // memory; if the call fails they are zeroed by hand too.
    std::fill(memory.data(), pages.data(), std::byte{});
    std::fill(pages.data() + pages.size(), memory.data() + memory.size(), std::byte{});
    if (madvise(pages.data(), pages.size(), MADV_DONTNEED) != 0) {
        std::ranges::fill(pages, std::byte{});
    }
}

void use_small_pages(std::span<std::byte> memory) { advise(memory, MADV_NOHUGEPAGE); }

void prepare_to_fill(std::span<std::byte> memory) {
    advise(memory, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // This comes after the huge-page advice so that the pages supplied here can already be huge
    // ones.
    advise(memory, MADV_POPULATE_WRITE);
#endif
}

void setcore(Word limit) {
    const auto wanted = static_cast<int>(limit);
    // The hard limit is requested as unlimited in both cases. A process without privileges cannot
    // raise a lower one; setrlimit then fails, which shows only as -1 in the printed status.
    const rlimit sizes{.rlim_cur = wanted == 0 ? 0 : RLIM_INFINITY, .rlim_max = RLIM_INFINITY};
    const int status = setrlimit(RLIMIT_CORE, &sizes);
    gprint(c_formatted("secore:  limit was %d %ld stat was %d", wanted,
                       static_cast<long>(sizes.rlim_cur), status));
}

}  // namespace morva
