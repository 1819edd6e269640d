/*
 * Makes a list of disk files, or of chunks of memory, look like one row of words under a unit
 * number. NtrOpn enters the list as extents and opens them; NtrIO then turns an address into an
 * extent and an offset by walking the lengths, and calls NtrExt when a write runs past the end.
 * The state lies in tables shared by all units, which NtrOpn and ntstat initialise on first use.
 * Misuse and lack of room end the process through NtrErr.
 */
#include "util/rwf/units.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "util/base/arrays.h"
#include "util/base/text.h"
#include "util/bsd/abort.h"
#include "util/bsd/environment.h"
#include "util/bsd/memory.h"
#include "util/rwf/file_list.h"

namespace morva {
namespace {

constexpr Word max_extents = 20;
constexpr Word least_chunk = 8 * 1024 * 1024;
constexpr Word memory_block = 512;
constexpr Word least_transfer_size = 256 * 1024;
constexpr Word largest_growth_step = 128 * 1024 * 1024;

template <class T>
using PerUnit = Numbered<T, max_units>;
template <class T>
using PerExtent = PerUnit<Numbered<T, max_extents>>;

/// Extents fill in list order: none grows once a later one holds data, so addresses never shift.
struct UnitTables {
    Logical LTrace;
    Stream IOutNT = stream::output;  ///< stream for messages and the trace
    PerUnit<Logical> LOpen;
    PerUnit<Logical> LWrite;
    PerUnit<Word> IPosU;     ///< where the last transfer ended
    PerUnit<Word> NExtU;     ///< extents in use; all 20 for a unit in memory
    PerUnit<Word> NRsvU;     ///< reserved
    PerUnit<Word> NWrdU;     ///< words moved
    PerUnit<Word> NCalU;     ///< transfers
    PerExtent<Word> IFdX;    ///< descriptor
    PerExtent<Word> LenX;    ///< length
    PerExtent<Word> MaxX;    ///< limit of the length, or unlimited
    PerUnit<Logical> LMemU;  ///< held in memory
} ntr001{};
// Two single words, then for each of ten units eight words and three tables of 20 extents: 2 + 10
// x (8 + 60) = 682. A field added or resized stops the build here.
static_assert(words_in<UnitTables> == 682);

struct ChunkTable {
    Word IPool;             ///< the reference from which chunks are addressed
    PerExtent<Word> IOffX;  ///< index of a chunk's first word, from 1
} ntr002;

struct NameTable {
    PerExtent<std::string> FNameX;  ///< as in the file list, quotes included
} ntr003;

bool tables_initialised = false;

/// One extent's entries in the tables.
struct Extent {
    // The members refer to the tables, so a change made through an Extent, even a const one,
    // changes the unit itself.
    Word& fd;
    Word& length;
    Word& limit;
    Word& chunk_index;
    std::string& name;

    bool can_grow() const { return limit == unlimited || limit > length; }
    // IOffX counts from 1 but words_at from 0, hence the - 1.
    std::span<double> chunk() const { return words_at(&ntr002.IPool, chunk_index - 1, length); }
};

Extent extent(Word unit, Word i) {
    return {ntr001.IFdX(unit)(i), ntr001.LenX(unit)(i), ntr001.MaxX(unit)(i), ntr002.IOffX(unit)(i),
            ntr003.FNameX(unit)(i)};
}

std::vector<Extent> extents_of(Word unit) {
    std::vector<Extent> extents;
    for (Word i = 1; i <= ntr001.NExtU(unit); ++i) extents.push_back(extent(unit, i));
    return extents;
}

Word length_of(Word unit) { return iarsum(1, ntr001.NExtU(unit), ntr001.LenX(unit).all); }

void trace_call(std::string_view routine) {
    if (ntr001.LTrace) ntrace(routine);
}

template <class... Values>
void trace_line(std::string_view layout, const Values&... values) {
    if (ntr001.LTrace) write_fmt(ntr001.IOutNT, layout, values...);
}

template <class... Values>
[[noreturn]] void fail(const std::string& routine, std::string_view layout,
                       const Values&... values) {
    write_fmt(ntr001.IOutNT, layout, values...);
    NtrErr("NtrErr called from " + routine + ".");
}

void check_unit_number(Word unit, const std::string& routine) {
    if (within(unit, 1, max_units)) return;
    fail(routine, "(' Illegal unit',I9,' passed to ',A,'.')", unit, routine);
}

/// Enters the names and limits of the list. False if it has none, or more than a unit can hold.
bool enter_file_list(Word unit, std::string_view file_list) {
    Word& count = ntr001.NExtU(unit) = 0;
    for (Word position = 1;;) {
        std::string name;
        Word limit = 0;
        bool found = false;
        nextfn(file_list, position, name, limit, found);
        if (!found) return count > 0;
        // A 21st name is refused before it is entered, so the tables are not overrun.
        if (count == max_extents) return false;
        const Extent entered = extent(unit, ++count);
        entered.name = name;
        entered.limit = limit;
    }
}

bool names_memory(const Extent& extent) { return path_of(extent.name).starts_with('&'); }

void allocate_chunk(const Extent& extent) {
    // A chunk is taken at its full limit at once. An extent in memory is therefore either empty or
    // full, and the unit grows by starting the next one.
    galoc1(extent.limit, &ntr002.IPool, extent.chunk_index);
    extent.length = extent.limit;
}

Word open_in_memory(Word unit, Word mode, Word least_size) {
    const bool may_create = mode == open_mode::create || mode == open_mode::existing_or_create;
    // Memory holds nothing from before, so modes that demand an existing file fail. The list may
    // name just one extent, because the other 19 are set up here.
    if (!may_create || ntr001.NExtU(unit) > 1) return opened::failed;

    const Word given = extent(unit, 1).limit;
    // Without a usable limit in the list, the first chunk must cover `least_size` by itself, as
    // NtrOpn does not extend a unit in memory.
    const Word chunk_size = given >= 1 ? given : std::max(least_size, least_chunk);
    // With the default chunk of 8 Mi words, the 20 extents let the unit grow to 160 Mi words.
    ntr001.NExtU(unit) = max_extents;
    for (const Extent& each : extents_of(unit)) {
        each.name = "In-memory File";
        each.limit = chunk_size;
        each.length = 0;
    }
    allocate_chunk(extent(unit, 1));
    return opened::created;
}

Word open_file(const Extent& extent, Word mode) {
    const std::string path = path_of(extent.name);
    const bool either = mode == open_mode::existing_or_create;
    extent.fd = openwa(path, either ? open_mode::existing : mode);
    // A failed open does not prove the file missing, so the second try must not empty it.
    const bool seems_missing = either && extent.fd == no_descriptor;
    if (seems_missing) extent.fd = open_or_create(path);
    if (extent.fd == no_descriptor) return opened::failed;
    extent.length = ntrsiz(extent.fd);
    // A file entered with limit 0 is fixed at its present length, since can_grow is then false.
    if (extent.limit == 0) extent.limit = extent.length;
    return mode == open_mode::create || seems_missing ? opened::created : opened::existing;
}

Word open_on_disk(Word unit, Word mode) {
    Word answer = opened::failed;
    for (Word i = 1; i <= ntr001.NExtU(unit); ++i) {
        answer = open_file(extent(unit, i), mode);
        // When a file fails, those opened before it are closed again, so no descriptor is left
        // behind: a failure at i = 3 closes 2 and then 1.
        if (answer != opened::failed) continue;
        while (--i >= 1) closwa(extent(unit, i).fd);
        return opened::failed;
    }
    // A new file added to the list of a unit that holds data does not make the unit new.
    return length_of(unit) > 0 ? opened::existing : answer;
}

/// Network file systems and quotas may report a lost write only when the file is closed.
void close_file(const Extent& extent, bool writable, Word disposal) {
    const std::string path = path_of(extent.name);
    const bool failed = closwa(extent.fd) != 0;
    // A failed close is reported only for a file that could be written and is kept; for a deleted
    // one, lost words no longer matter.
    if (disposal == dispose::remove) {
        unlink(path.c_str());
    } else if (failed && writable) {
        gprterr(c_formatted("Erroneous close of file %s.\nfd = %ld", path.c_str(), extent.fd));
        gperror("closwa");
    }
}

void close_unit(Word unit, Word disposal) {
    for (const Extent& each : extents_of(unit)) {
        if (ntr001.LMemU(unit)) {
            // Extents not yet started have length 0 and no chunk to free. The disposal plays no
            // part in memory.
            if (each.length > 0) gfree1(each.chunk().data());
        } else {
            close_file(each, ntr001.LWrite(unit), disposal);
        }
    }
    ntr001.LOpen(unit) = false;
}

/// Grows the first extent that may grow, by `wanted` words or as far as its limit allows. False if
/// that adds nothing.
bool grow_one_extent(Word unit, Word wanted) {
    // The search goes back to the last extent that holds data and from there forward to one that
    // can grow. With lengths 100, 50, 0, 0 it starts at extent 2 and moves on to 3 if that is at
    // its limit. Growing extent 1 instead would shift the addresses in extent 2.
    Word i = ntr001.NExtU(unit);
    while (i > 1 && extent(unit, i).length == 0) --i;
    while (i <= ntr001.NExtU(unit) && !extent(unit, i).can_grow()) ++i;
    if (i > ntr001.NExtU(unit)) return false;

    const Extent grown = extent(unit, i);
    const Word old_length = grown.length;
    if (ntr001.LMemU(unit)) {
        // `wanted` is not used for memory: a whole chunk is added, and NtrExt calls again if that
        // is too little.
        allocate_chunk(grown);
    } else {
        if (grown.limit != unlimited) wanted = std::min(wanted, grown.limit - grown.length);
        // Growth goes in steps of at most 128 Mi words: 300 Mi are added as 128, 128 and 44.
        for (; wanted > 0; wanted -= largest_growth_step) {
            NtrEx1(grown.fd, std::min(wanted, largest_growth_step));
        }
        // The length is asked of the file, not added up, so the table follows what was really
        // gained and the result is false if that is nothing.
        grown.length = ntrsiz(grown.fd);
    }
    return grown.length > old_length;
}

void move_in_extent(bool write, bool in_memory, const Extent& extent, Word offset,
                    std::span<double> words) {
    const Word count = std::ssize(words);
    if (in_memory) {
        const std::span<double> stored = extent.chunk().subspan(offset);
        // amove takes the source before the target, so both arguments swap with the direction.
        amove(count, write ? words : stored, write ? stored : words);
    } else if (write) {
        writwa(extent.fd, offset, count, words.data());
    } else {
        readwa(extent.fd, offset, count, words.data());
    }
}

// `address` becomes relative to each extent as the lengths before it are subtracted. With extents
// of 100 and 50 words, 30 words at address 90 are split into 10 at offset 90 of the first and 20
// at offset 0 of the second.
void move_in_unit(bool write, Word unit, Word address, std::span<double> words) {
    for (Word i = 1; i <= ntr001.NExtU(unit); ++i) {
        const Extent each = extent(unit, i);
        if (address >= each.length) {
            address -= each.length;
            continue;
        }
        const Word count = std::min(each.length - address, std::ssize(words));
        move_in_extent(write, ntr001.LMemU(unit), each, address, words.first(count));
        words = words.subspan(count);
        if (words.empty()) return;
        address = 0;
    }
    NtrErr("Fell through loop in NtrIO.");
}

Word block_of(Word unit) {
    if (ntr001.LMemU(unit)) return memory_block;
    Word setting = 0;
    // A positive setting in the environment overrides the block size of disk units; otherwise the
    // first file's block size stands for the whole unit.
    return geteni("MORVA_BLOCKSIZE", setting) && setting > 0 ? setting : ntrbks(extent(unit, 1).fd);
}

Word max_size_of(Word unit) {
    Word size = 0;
    for (const Extent& each : extents_of(unit)) {
        // One extent without a limit makes the whole unit unlimited, whatever the others allow.
        if (each.limit == unlimited) return unlimited;
        size = capped_sum(size, each.limit);
    }
    return size;
}

Word state_of(Word unit) {
    if (!within(unit, 0, max_units)) {
        trace_line("(' ntstat: unit = ',I5,' does not exist.')", unit);
        return unit_state::no_such_unit;
    }
    // The tables are numbered from 1, so unit 0 must be answered before LOpen is looked up.
    if (unit == 0) return unit_state::closed;
    const bool is_open = ntr001.LOpen(unit);
    trace_line("(' ntstat: unit = ',I5,' is ',A,'.')", unit, is_open ? "open" : "not open");
    return is_open ? unit_state::open : unit_state::closed;
}

}  // namespace

Word NtrOpn(Word unit, Word mode, std::string_view file_list, Word least_size, Word& size) {
    if (!tables_initialised) ntrini();
    if (unit == 0) return opened::failed;
    trace_call("NtrOpn");
    check_unit_number(unit, "NtrOpn");
    if (ntr001.LOpen(unit)) fail("NtrOpn", "(' Unit',I9,' is already open.')", unit);

    mode = magnitude(mode);
    if (!enter_file_list(unit, file_list)) return opened::failed;
    // One name that starts with & puts the whole unit in memory; open_in_memory then refuses a
    // list with further names.
    const bool in_memory = std::ranges::any_of(extents_of(unit), names_memory);
    const Word answer =
        in_memory ? open_in_memory(unit, mode, least_size) : open_on_disk(unit, mode);
    // `size` is not set on this path, and the unit still counts as closed.
    if (answer == opened::failed) return answer;

    // These flags come before the extension below: NtrExt accepts only an open unit, and the
    // growth depends on LMemU.
    ntr001.LOpen(unit) = true;
    ntr001.LMemU(unit) = in_memory;
    ntr001.LWrite(unit) = mode < open_mode::read_only;
    ntr001.IPosU(unit) = ntr001.NRsvU(unit) = ntr001.NCalU(unit) = 0;
    // A unit opened for reading only may stay shorter than `least_size`.
    if (Word added = 0; !in_memory && ntr001.LWrite(unit) && length_of(unit) < least_size) {
        NtrExt(unit, least_size - length_of(unit), added);
    }
    size = length_of(unit);
    return answer;
}

void NtrClo(Word unit, Word disposal) {
    trace_call("NtrClo");
    trace_line("(' NtrClo:  JUnit=',I3,' IDisp=',I1)", unit, disposal);
    // Closing all units passes over those that are not open, whereas naming a closed unit ends the
    // process.
    if (unit == all_units) {
        for (Word each = 1; each <= max_units; ++each) {
            if (ntr001.LOpen(each)) close_unit(each, disposal);
        }
        return;
    }
    check_unit_number(unit, "NtrClo");
    if (!ntr001.LOpen(unit)) fail("NtrClo", "(' NtrClo called for unopened unit',I9)", unit);
    close_unit(unit, disposal);
}

// The signs carry options. A negative unit waits for the transfer; a negative length makes `skip`
// count from word 0 instead of from the end of the last transfer. With that end at 500, skip 20
// and length 100 cover words 520 to 619, while length -100 covers 20 to 119.
void NtrIO(bool write, Word unit, Word skip, Word length, void* buffer) {
    const bool wait = unit < 0;
    unit = NtCkOU(magnitude(unit), "NtrIO");
    if (write && !ntr001.LWrite(unit)) NtrErr("NtrIO called to write to a read-only unit.");

    const Word count = magnitude(length);
    // Capped sums keep a very large skip or length from wrapping round to an address that looks
    // valid.
    const Word start = capped_sum(length < 0 ? 0 : ntr001.IPosU(unit), skip);
    const Word end = capped_sum(start, count);
    const Word size = length_of(unit);
    if (start < 0 || (end > size && !write)) {
        fail("NtrIO",
             "(' Illegal range for read:  IUnit=',I3,' Address=',I10,' Length=',I16,"
             "' File length=',I16,'.')",
             unit, start, length, size);
    }
    // Only a write gets here with `end` beyond the unit. The extension must come first, as
    // move_in_unit finds just those addresses that the extents already cover.
    if (Word added = 0; end > size) NtrExt(unit, end - size, added);

    ntr001.IPosU(unit) = end;
    ntr001.NCalU(unit) += 1;
    ntr001.NWrdU(unit) += count;
    move_in_unit(write, unit, start, words_at(buffer, 0, count));
    if (wait) NtrWat(unit);
}

void ntrwrt(Word unit, Word skip, Word length, void* buffer) {
    NtrIO(true, unit, skip, length, buffer);
}

void NtrExt(Word unit, Word wanted, Word& added) {
    const Word old_length = length_of(NtCkOU(unit, "NtrExt"));
    // `added` is measured from the lengths and may exceed `wanted`: asking for 100 words in memory
    // adds a whole chunk. Each round gains something or ends the process, so the loop cannot
    // stall.
    for (added = 0; added < wanted; added = length_of(unit) - old_length) {
        if (grow_one_extent(unit, wanted - added)) continue;
        fail("NtrExt", "(' No file to extend for IUnit=',I3,' -- out of disk space.')", unit);
    }
}

Word ntstat(Word unit, bool& writable, Word& size, Word& transfers, Word& transfers_again,
            Word& words_moved, Word& words_moved_again, double& real_zero, Word& zero, Word& block,
            Word& transfer_size, Word& max_size) {
    if (!tables_initialised) ntrini();
    trace_call("ntstat");
    const Word state = state_of(unit);
    const bool is_open = state == unit_state::open;

    // Each output is set for closed and unknown units too, to false or 0, so callers need not look
    // at the state first.
    writable = is_open && ntr001.LWrite(unit);
    size = is_open ? length_of(unit) : 0;
    transfers = transfers_again = is_open ? ntr001.NCalU(unit) : 0;
    words_moved = words_moved_again = is_open ? ntr001.NWrdU(unit) : 0;
    real_zero = 0.0;
    zero = 0;
    block = is_open ? block_of(unit) : 0;
    // Rounded up to whole blocks, so `block` must be set before: blocks of 3000 words turn 262144
    // into 264000.
    transfer_size = is_open ? round_up(least_transfer_size, block) : 0;
    max_size = is_open ? max_size_of(unit) : 0;
    return state;
}

UnitStatus unit_status(Word unit) {
    UnitStatus status{};
    Word unused = 0;
    double unused_real = 0;
    // ntstat gives some values twice; the repeats and the fixed zeros go to the unused variables.
    status.is_open = ntstat(unit, status.writable, status.size, status.transfers, unused,
                            status.words_moved, unused, unused_real, unused, status.block,
                            status.transfer_size, status.max_size) == unit_state::open;
    return status;
}

Word NtCkOU(Word unit, std::string_view routine) {
    trace_call(routine);
    if (!within(unit, 1, max_units)) {
        fail("NtCkOU #1", "(' Illegal unit',I16,' passed to ',A,'.')", unit, routine);
    }
    if (!ntr001.LOpen(unit)) {
        fail("NtCkOU #2", "(' Closed unit',I16,' passed to ',A,'.')", unit, routine);
    }
    // The unit is returned so that the check can stand inside an expression, as in
    // length_of(NtCkOU(...)).
    return unit;
}

void NtrAsy(Word unit, bool asynchronous) {
    for (const Extent& each : extents_of(NtCkOU(unit, "NtrAsy"))) asynwa(each.fd, asynchronous);
}

void NtrWat(Word unit) {
    // A move in memory is complete when amove returns, and its extents have no descriptors to wait
    // for.
    if (ntr001.LMemU(NtCkOU(unit, "NtrWat"))) return;
    for (const Extent& each : extents_of(unit)) waitwa(each.fd);
}

void NtrErr(std::string_view message) {
    write_fmt(ntr001.IOutNT, "(' Error termination in NtrErr:',/,1X,A)", message);
    // Flushed before the process ends, so that the message does not stay in a buffer.
    std::ignore = flush_stream(ntr001.IOutNT);
    mrvabt();
}

void ntrprt(Stream out, bool trace) {
    // The stream and the flag are set first, so the line below goes to the new stream, and only if
    // tracing is now on.
    ntr001.IOutNT = out;
    ntr001.LTrace = trace;
    trace_line("(' ntrprt -- debug print on for unit=',I6)", out);
}

void ntrace(std::string_view routine) { write_fmt(ntr001.IOutNT, "(' ntrace: ',A)", routine); }

void ntrini() {
    ntr001 = {};
    ntr002.IOffX = {};
    for (Word unit = 1; unit <= max_units; ++unit) {
        // The reset above leaves 0, which is a valid descriptor on POSIX systems, so unused
        // extents are marked explicitly.
        ntr001.IFdX(unit).all.fill(no_descriptor);
        ntr003.FNameX(unit).all.fill("No File Name");
    }
    tables_initialised = true;
}

}  // namespace morva
