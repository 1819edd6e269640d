/*
 * Sets the size of the scratch block, allocates it and tells callers how much of it they may use.
 * initscm has to come first: it sets `maxmem` and, through galloc, `mrvspace`, and GetSCM measures
 * a caller's position against these. PagIni optionally spreads the pages over the threads before
 * the block is put to use. TsTCor checks a finished layout and, if it does not fit, works out the
 * memory to ask for.
 */
#include "util/bsd/scratch.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "util/base/arrays.h"
#include "util/base/numbers.h"
#include "util/base/text.h"
#include "util/bsd/abort.h"
#include "util/bsd/environment.h"
#include "util/bsd/memory.h"
#include "util/link/arguments.h"
#include "util/link/debug_bits.h"
#include "util/link/error.h"
#include "util/link/job_control.h"
#include "util/link/job_streams.h"
#include "util/link/step_options.h"
#include "util/link/threads.h"

namespace morva {
namespace {

constexpr Word megaword = 1024 * 1024;

// `most` is applied last and wins over a larger `least`. With no variable set, a `least` of 40 MW
// and a `most` of 36 MW, the size goes from 32 to 40 and ends at 36 MW.
Word default_size(Word least, Word most) {
    Word size = 0;
    if (!geteni("MORVA_MEMDEF", size)) size = 32 * megaword;
    if (least != 0) size = std::max(size, least);
    if (most != 0) size = std::min(size, most);
    return size;
}

Word usable_words() {
    // A cap of 0 means none. A cap above the size of the block has no effect.
    const Word cap = iop.IOp(option::memory_cap);
    return cap != 0 ? std::min(cap, maxmem.MaxMem) : maxmem.MaxMem;
}

// The messages print addresses with %d, so these values help to compare positions but are not full
// addresses.
int low_bits(const void* address) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(address));
}

void announce_request(const std::string& name) {
    gprint(c_formatted(" GetSCM:  Allocation for %s:  ", name.c_str()));
}

/// The words from `core` to the end of the usable block; ends the job if `core` lies outside it.
Word words_from(const double* core, const std::string& name) {
    // The difference is taken between integers because `core` may lie outside the block, where
    // subtracting pointers is undefined. In a block of 1000 words, a `core` 800 bytes in leaves
    // 900.
    const Word bytes =
        reinterpret_cast<std::intptr_t>(core) - reinterpret_cast<std::intptr_t>(mrvspace);
    if (!within(bytes, 0, capped_product(usable_words(), bytes_per_word))) {
        announce_request(name);
        gprint(c_formatted("Bogus memory allocation request, Core=%d, MrvSpace=%d, MaxMem=%ld.",
                           low_bits(core), low_bits(mrvspace), usable_words()));
        Lnk1E();
    }
    return usable_words() - bytes / bytes_per_word;
}

}  // namespace

void initscm(Word argument_number, Word least, Word most, const void* reference, Word& offset,
             Word& MDV) {
    // From here on, strings and vectors run out of memory with the same message as mrv_malloc.
    std::set_new_handler(malloc_failed);

    // The sign stays in MemArg for later readers, while the magnitude gives the size. An argument
    // of 0 selects the default size, like a missing one.
    maxmem.MemArg = argument_number > 0 ? getcmn(argument_number) : 0;
    maxmem.MaxMem = maxmem.MemArg != 0 ? magnitude(maxmem.MemArg) : default_size(least, most);
    MDV = maxmem.MaxMem;
    galloc(MDV, bytes_per_word, 0, reference, offset);
    if (Word value = 0; geteni("MORVA_INITVAL", value))
        setnan(words_at(reference, offset, MDV), MDV);
}

std::span<double> allocate_link_scratch() {
    // It serves only as the origin of the offset, so initscm and words_at must be given the same
    // one.
    static const Word reference = 0;
    Word offset = 0;
    Word MDV = 0;
    initscm(memory_argument, 0, 0, &reference, offset, MDV);
    return words_at(&reference, offset, MDV);
}

void GetSCM(Word need, const double* core, Word& granted, std::string_view requester,
            bool may_fall_short) {
    const std::string name(requester.substr(0, 31));
    const std::string request =
        c_formatted("Core=%d Need=%ld MrvSpace=%d MaxMem=%ld", low_bits(core), need,
                    low_bits(mrvspace), usable_words());
    if (debug_bit_at_start(debug::memory_trace)) {
        announce_request(name);
        gprint(request + ".");
    }

    // per_worker, -3, is the lowest of the special codes, so anything below it is no request.
    if (need < scm::per_worker) {
        announce_request(name);
        gperror("Bogus Need argument to GetSCM.");
    }
    // These two ask for a size and not for space from `core` on, so `core` is not checked for
    // them.
    if (need == scm::per_worker || need == scm::whole) {
        granted = need == scm::per_worker && kjob.linmem > 0 ? kjob.linmem : usable_words();
        return;
    }

    const Word available = words_from(core, name);
    // The code for the rest, -1, never exceeds `available` and passes this test. With 300 words
    // available, a need of 500 is granted 300 if it may fall short and ends the job otherwise.
    if (need > available && !may_fall_short) {
        gprint(c_formatted("GetSCM:  Allocation for %s failed:", name.c_str()));
        gprint(request + c_formatted(" Avail=%ld.", available));
        Lnk1E();
    }
    granted = need == scm::rest ? available : std::min(need, available);
}

void PagIni(Stream out, bool use_environment, std::span<double> a, Word MDV) {
    const Word threads = NProc(nproc::all);
    if (threads <= 1 || MDV == 0) return;
    Word setting = -1;
    if (use_environment && !geteni("MORVA_PAGINI", setting)) return;

    constexpr Word none = -1;
    // A negative setting names a thread counted from 1: -3 gives thread 2 counted from 0, and -20
    // with 8 threads gives the last, 7. The initial -1 gives the master.
    const Word sole_thread = setting < 0 ? std::min(magnitude(setting), threads) - 1 : none;
    const Word percentage = std::clamp<Word>(setting, 0, 100);
    const Word page = mdpgsz();
    // Shares are whole pages, so that no page is divided between two threads by the rounding. With
    // MDV = 1000000, 10 percent, 4 threads and pages of 512 words, the master gets 100352 words
    // and each share is 225280, of which the last thread finds 223808 left.
    const Word master_words = round_up(percentage * MDV / 100, page);
    const Word share = round_up(ceil_div(MDV - master_words, threads), page);
    write_fmt(out,
              "(' PagIni:  MDV=',I12,' NPer0=',I3,' IPagSz=',I12,' Len0=',I12,' LenVP=',I12,"
              "' IPAll=',I3)",
              MDV, percentage, page, master_words, share, sole_thread);

    // One write to a page is enough to have it placed; the other words of the master's part are
    // not cleared.
    for (Word first = 0; first < master_words; first += page) a[first] = 0;
#pragma omp parallel for schedule(static, 1)
    // The static schedule with chunks of 1 gives iteration `thread` to the thread of that number
    // if the team has that many. This matters because a page is placed for the thread that touches
    // it first.
    for (Word thread = 0; thread < threads; ++thread) {
        const Word start = master_words + thread * share;
        if (thread == sole_thread) {
            aclear(MDV, a);
        } else if (sole_thread == none && start < MDV) {
            aclear(std::min(MDV - start, share), a.subspan(start));
        }
    }
}

void TsTCor(Word last, Word available, std::string_view routine) {
    if (last <= available) return;

    // The shortage is added to the whole block, since what lies before the work space is still
    // needed. With `last` 40000000, `available` 30000000 and a block of 33554432 words, 43554432
    // are enough, which rounds up to 42 MW.
    const Word enough = capped_sum(last, capped_product(available, -1), maxmem.MaxMem);
    std::string megawords = blanks(16);
    IntStr(capped_sum(enough, megaword - 1) / megaword, megawords);
    write_fmt(io.IOut,
              "(' Out-of-memory error in routine ',A,' (IEnd=',I14,' MxCore=',I14,')',/,"
              "' Use %mem=',A,'MW to provide',"
              "' the minimum amount of memory required to complete this step.')",
              routine, last, available, trimmed(megawords));
    Lnk1E();
}

}  // namespace morva
