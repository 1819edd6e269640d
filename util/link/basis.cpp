/*
 * Keeps two basis sets in memory and moves them to and from their files. RdWrB turns an operation
 * number into a file, an action and a block, the sign choosing the block. RdWrB1 then transfers
 * one record: a header with the counts, followed by the arrays in the order of record_arrays,
 * which CopyB uses as well. A BasisSet does not hold its numbers of primitives, so they are worked
 * out from the shells before a write or a copy.
 */
#include "util/link/basis.h"

#include <algorithm>
#include <string>
#include <vector>

#include "util/base/arrays.h"
#include "util/base/packed_text.h"
#include "util/bsd/memory.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"
#include "util/link/shells.h"
#include "util/rwf/front_ends.h"

namespace morva {

BasisSet b;
BasisSet b2;

namespace {

/// The record is this header and the used part of each array, in the order of `record_arrays`.
struct Header {
    Word NShell;
    Word MaxTyp;
    Word NPrimT;  ///< entries of EXX, C1 and C2
    Word NPrimD;  ///< entries of C3 and C4
    Word BFlag1;
    Word BFlag2;
    std::array<Word, 26> zeros{};
};
// The struct goes to the file as raw words: 6 fields and 26 zeros make 32. Another size would
// shift the arrays that follow it in the record.
static_assert(sizeof(Header) == 32 * sizeof(Word));

// These belong to `b` and `b2`. RdWrB alone reads and sets them; a direct call of RdWrB1, initb or
// CopyB leaves them as they are.
bool first_loaded = false;
bool second_loaded = false;
Word d_primitives_read = 0;

struct RecordArray {
    std::string_view name;
    std::span<double> words;
    Word used;
};

// A change of order here would make existing records read wrongly. With NShell 2, NPrimT 5 and
// NPrimD 1 the arrays take 3*5 + 2*1 + 13*2 = 43 words, 75 with the header. The counts must
// already be checked against the array sizes.
std::vector<RecordArray> record_arrays(BasisSet& set, const Header& header) {
    const Word shells = header.NShell;
    return {
        {"EXX", set.EXX, header.NPrimT},
        {"C1", set.C1, header.NPrimT},
        {"C2", set.C2, header.NPrimT},
        {"C3", set.C3, header.NPrimD},
        {"C4", set.C4, header.NPrimD},
        {"ShlADF", as_reals(set.ShlADF), shells},
        {"X", set.X, shells},
        {"Y", set.Y, shells},
        {"Z", set.Z, shells},
        {"JAn", as_reals(set.JAn), shells},
        {"ShellA", as_reals(set.ShellA), shells},
        {"ShellN", as_reals(set.ShellN), shells},
        {"ShellT", as_reals(set.ShellT), shells},
        {"ShellC", as_reals(set.ShellC), shells},
        {"AOS", as_reals(set.AOS), shells},
        {"JAnSav", as_reals(set.JAnSav), shells},
        {"RLam", set.RLam, shells},
        {"RLamSv", set.RLamSv, shells},
    };
}

/// The header of `set`, but without its numbers of primitives.
Header header_without_primitives(const BasisSet& set, std::string_view routine) {
    check_range(routine, "NShell", set.NShell, 0, MaxShl);
    return {set.NShell, set.MaxTyp, 0, 0, set.BFlag1, set.BFlag2};
}

void check_primitives_fit(const Header& header, std::string_view routine) {
    check_range(routine, "NPrimT", header.NPrimT, 0, MaxPrm);
    check_range(routine, "NPrimD", header.NPrimD, 0, MaxShl);
}

/// Counts the primitives of all shells, which must lie in their arrays without gaps.
Header header_for_record(const BasisSet& set) {
    Header header = header_without_primitives(set, "RdWrB1");
    header.NPrimT = iarsum(1, set.NShell, set.ShellN);
    for (Word i = 0; i < set.NShell; ++i) {
        // Shells from d on use C3 and C4 as well, so they count in both totals: 3 primitives in an
        // s shell and 2 in a d shell give NPrimT 5 and NPrimD 2.
        if (set.ShellT[i] >= shell_type::d)
            header.NPrimD = capped_sum(header.NPrimD, set.ShellN[i]);
    }
    check_primitives_fit(header, "RdWrB1");
    return header;
}

/// Counts up to the last primitive that any shell uses.
Header header_for_copy(const BasisSet& set) {
    Header header = header_without_primitives(set, "CopyB");
    for (Word i = 0; i < set.NShell; ++i) {
        // ShellA 4 and ShellN 3 reach entry 4 + 3 - 1 = 6. Unlike a sum, this also holds with gaps
        // or shared primitives: two shells that both use entries 1 to 3 give 3, not 6.
        header.NPrimT = std::max(header.NPrimT, capped_sum(set.ShellA[i], set.ShellN[i], -1));
        if (set.ShellT[i] < shell_type::d) continue;
        header.NPrimD = std::max(header.NPrimD, capped_sum(set.ShlADF[i], set.ShellN[i], -1));
    }
    check_primitives_fit(header, "CopyB");
    return header;
}

void take_header(const Header& header, BasisSet& set) {
    set.NShell = header.NShell;
    set.MaxTyp = header.MaxTyp;
    set.BFlag1 = header.BFlag1;
    set.BFlag2 = header.BFlag2;
}

bool is_valid(const Header& header) {
    // The counts become transfer lengths, so they may not exceed the arrays. Entries of C3 and C4
    // must exist exactly when the highest type is d or above.
    return within(header.NShell, 0, MaxShl) && header.MaxTyp >= 0 &&
           within(header.NPrimT, 0, MaxPrm) &&
           within(header.NPrimD, 0, std::min(header.NPrimT, MaxShl)) &&
           (header.NPrimD > 0) == (header.MaxTyp >= shell_type::d) && within(header.BFlag1, 0, 1) &&
           within(header.BFlag2, 0, 1);
}

/// Where a record goes to or comes from.
struct Channel {
    Stream out;
    bool trace;
    Word part;
    std::string_view label;
    Word file;

    void transfer(Word operation, const RecordArray& array) const {
        RdWDat(out, trace, part, operation, file, label, array.name, array.used,
               std::ssize(array.words), array.words);
    }
    void transfer(Word operation, Header& header) const {
        transfer(operation, {"Ints", block_words(header), words_in<Header>});
    }
};

void write_record(const Channel& channel, bool rewind, BasisSet& set) {
    // Counting comes first, so a set that does not fit is stopped before the file is touched.
    Header header = header_for_record(set);
    const std::vector<RecordArray> arrays = record_arrays(set, header);
    if (rewind) {
        Word length = words_in<Header>;
        for (const RecordArray& array : arrays) length += array.used;
        // conddf is given the length of the whole record, header included, before any of it is
        // written. The transfers below then follow on from the start of the file.
        conddf(channel.file, length);
        FileIO(fio::write, from_start(channel.file), 0);
    }
    channel.transfer(rw::write, header);
    for (const RecordArray& array : arrays) channel.transfer(rw::write, array);
}

void read_record(const Channel& channel, bool rewind, BasisSet& set) {
    if (rewind) FileIO(fio::read, from_start(channel.file), 0);
    Header header{};
    channel.transfer(rw::read, header);
    take_header(header, set);
    // This has to come before record_arrays, since the counts from the file serve as lengths there
    // and in subspan.
    if (!is_valid(header)) mrverr("RdWrB1 read garbage pointers.");

    for (const RecordArray& array : record_arrays(set, header)) {
        channel.transfer(rw::read, array);
        // A larger set read earlier would leave entries behind: after 400 shells, a read of 100
        // clears the per-shell arrays from entry 101 to their end.
        clear_by_release(std::as_writable_bytes(array.words.subspan(array.used)));
    }
    d_primitives_read = header.NPrimD;
}

Word file_of(Word operation) {
    // The sign chooses the block, not the file, so it is removed first. Operations that use no
    // file end in the default, and RdWrB transfers nothing for them.
    switch (basic_operation(magnitude(operation))) {
        case basis::write_second:
        case basis::read_second:
        case basis::read_second_or_initialise:
        case basis::read_second_once: return file::second_basis;
        case basis::write_third:
        case basis::read_third_or_initialise: return file::third_basis;
        default: return file::basis;
    }
}

/// The operation on file 670 that does the same to `file`, without a sign.
Word action_for(Word operation, Word file) {
    // Compared with its sign, since this operation exists only negated. A positive 14 passes
    // through the switch unchanged and ends as an illegal argument in RdWrB.
    if (operation == -basis::read_second_once) return basis::read_once;
    switch (const Word action = basic_operation(magnitude(operation))) {
        case basis::read_or_initialise:
        case basis::read_second_or_initialise:
        case basis::read_third_or_initialise:
            return is_present(file) ? basis::read : basis::initialise;
        case basis::write_second:
        case basis::write_third: return basis::write;
        case basis::read_second: return basis::read;
        default: return action;
    }
}

bool marks_as_loaded(Word operation) {
    // The signed number is compared, so filling `b` from the second or third file does not count
    // as loading it, nor do the forms that may initialise.
    return operation == basis::read_once || operation == basis::read ||
           operation == -basis::read_second_once || operation == -basis::read_second;
}

/// The coefficients of angular momentum `l` in one shell.
template <class Real>
std::span<Real> coefficients_of(const std::string& routine, Word shell, Word l, Word NShell,
                                std::span<const Word> ShellT, std::span<const Word> ShellC,
                                std::span<const Word> ShellN, std::span<const Word> ShellA,
                                std::span<const Word> ShlADF, std::array<std::span<Real>, 4> by_l) {
    if (!within(shell, 1, NShell)) mrverr("Bad arguments to " + routine + ".");
    const Word i = shell - 1;
    if (l < 0 || !within(l, ifxshc(ShellT[i], ShellC[i]), ShellT[i])) {
        mrverr("L out of range in " + routine + ".");
    }
    // A negative count would become a huge unsigned length in subspan.
    check_range(routine, "ShellN", ShellN[i], 0, MaxPrm);
    const Word first = l < shell_type::d ? ShellA[i] : ShlADF[i];
    // Momenta from f on share C4, hence the min. Indices count from 1: with `first` 4 and ShellN 3
    // the span covers elements 3 to 5.
    return by_l[std::min(l, shell_type::f)].subspan(first - 1, ShellN[i]);
}

}  // namespace

void RdWrB(Word operation, Word selector) {
    const Word file = select_file(file_of(operation), selector);
    const Word action = action_for(operation, file);
    const bool first = operation > 0;
    const Word which = first ? basis::first : basis::second;
    bool& loaded = first ? first_loaded : second_loaded;
    const auto transfer = [&](Word direction) {
        RdWrB1(io.IOut, false, 0, " ", direction, rewinds(operation), file, first ? b : b2);
    };

    if (action == basis::write) {
        transfer(basis::write);
    } else if (action == basis::read || action == basis::read_once) {
        if (action == basis::read || !loaded) transfer(basis::read);
        // This can also clear the mark: RdWrB with operation 10 replaces `b` by the set on file
        // 724, so a later read_once must read file 670 again.
        loaded = marks_as_loaded(operation);
    } else if (first && (action == basis::mark_loaded || action == basis::mark_unloaded)) {
        first_loaded = second_loaded = action == basis::mark_loaded;
    } else if (action == basis::copy_to_other) {
        CopyB(which);
    } else if (Word unused = 0; action == basis::initialise) {
        // Print level 0 is not negative, so emptying a block this way resets the free-field input
        // too.
        initb(0, which, unused, unused);
    } else {
        mrverr("Illegal argument to RdWrB.");
    }
}

void RdWrB1(Stream out, bool trace, Word part, std::string_view label, Word operation, bool rewind,
            Word file, BasisSet& set) {
    // read_once is accepted and acts like read, since the marks are looked at in RdWrB and not
    // here.
    if (!within(operation, basis::write, basis::read)) mrverr("Illegal IOp in RdWrB1.");
    use_small_pages(std::as_writable_bytes(block_words(set)));
    const Channel channel{out, trace, part, label, file};
    if (operation == basis::write) return write_record(channel, rewind, set);
    read_record(channel, rewind, set);
}

// This is 0 until the first read; writes, copies and initb do not change it.
Word stored_d_primitives() { return d_primitives_read; }

void initb(Word print_level, Word which, Word& out1, Word& out2) {
    if (print_level >= 0) ffset(print_level);
    out1 = out2 = 1;
    BasisSet& set = which == basis::second ? b2 : b;
    clear_by_release(std::as_writable_bytes(block_words(set)));
    // This follows the clear, which would wipe it, and covers all MaxShl entries, so shells added
    // later have the constraint already.
    iset(constraint::single_or_sp, MaxShl, set.ShellC);
}

void CopyB(Word from) {
    if (from != basis::first && from != basis::second) mrverr("Illegal IOp in CopyB.");
    BasisSet& source = from == basis::first ? b : b2;
    BasisSet& target = from == basis::first ? b2 : b;

    // One header, counted from the source, serves both lists, so they pair up with equal lengths.
    // Beyond those lengths the target keeps its old values, unlike after a read.
    const Header header = header_for_copy(source);
    take_header(header, target);
    const std::vector<RecordArray> sources = record_arrays(source, header);
    const std::vector<RecordArray> targets = record_arrays(target, header);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        amove(sources[i].used, sources[i].words, targets[i].words);
    }
}

void GetCCB(Word shell, Word l, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<const Word> ShellN,
            std::span<const Word> ShellA, std::span<const Word> ShlADF, std::span<const double> C1,
            std::span<const double> C2, std::span<const double> C3, std::span<const double> C4,
            std::span<double> coefficients) {
    const auto stored = coefficients_of<const double>("GetCCB", shell, l, NShell, ShellT, ShellC,
                                                      ShellN, ShellA, ShlADF, {C1, C2, C3, C4});
    amove(std::ssize(stored), stored, coefficients);
}

void PutCCB(Word shell, Word l, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<const Word> ShellN,
            std::span<const Word> ShellA, std::span<const Word> ShlADF, std::span<double> C1,
            std::span<double> C2, std::span<double> C3, std::span<double> C4,
            std::span<const double> coefficients) {
    // The span is mutable and lies in the caller's C1 to C4, so amove stores straight into them.
    // `coefficients` must hold ShellN values.
    const auto stored = coefficients_of<double>("PutCCB", shell, l, NShell, ShellT, ShellC, ShellN,
                                                ShellA, ShlADF, {C1, C2, C3, C4});
    amove(std::ssize(stored), coefficients, stored);
}

void getnb6(Word& NBas6D) {
    // With read_once, repeated calls do not read the file again while `b` is marked as loaded.
    // Outside a link `b` must already be filled.
    if (inmrvs()) RdWrB(basis::read_once, own_file);
    getmbn(cartesian, cartesian, b.NShell, b.ShellT, b.ShellC, NBas6D);
}

}  // namespace morva
