#include "util/link/job_options.h"

#include <algorithm>
#include <numeric>

#include "util/base/text.h"
#include "util/link/debug_bits.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"
#include "util/link/job_units.h"
#include "util/link/step_options.h"
#include "util/rwf/front_ends.h"

namespace morva {
namespace {

constexpr Word item_count = 100;
constexpr Word MaxNum = 100;
constexpr Word debug_bits_per_item = 30;

/// Stored word for word on file 998.
struct OptionSet {
    Numbered<Word, item_count> ILSW;
    std::array<double, MaxNum> RLSW;
};
static_assert(sizeof(OptionSet) == 200 * sizeof(Word));
OptionSet current;

/// The lengths of the real items, which follow one another in RLSW.
constexpr std::array<Word, 5> LenRI{4, 1, 30, 3, 2};

constexpr Word reals_before(Word item) {
    return std::accumulate(LenRI.begin(), LenRI.begin() + (item - 1), Word{0});
}

constexpr Word reals_in_use = reals_before(LenRI.size() + 1);
static_assert(reals_in_use <= MaxNum, "MaxNum too short in XLSW.");

constexpr std::array<Word, 9> IKeep{4, 17, 24, 25, 26, 27, 64, 65, 66};

[[noreturn]] void illegal_value(std::string_view name, Word value) {
    write_fmt(io.IOut, "(' XLSW:  Illegal value ',I9,' for ',A,'.')", value, name);
    Lnk1E();
}

template <class... Values>
void trace(std::string_view layout, const Values&... values) {
    if (iop.IOp(option::trace_level) != 0) write_fmt(io.IOut, layout, values...);
}

void check_item(Word where, Word type) {
    if (!within(where, 1, item_count)) illegal_value("Where", where);
    if (type != lsw::integer && type != lsw::real) mrverr("Illegal IType in XLSW.");
}

std::span<double> real_item(OptionSet& set, Word where) {
    if (where > std::ssize(LenRI)) mrverr("Illegal Where in XLSW.");
    return std::span(set.RLSW).subspan(reals_before(where), LenRI[where - 1]);
}

void copy_reals(std::span<const double> from, std::span<double> to) {
    std::ranges::copy(from, to.first(from.size()).begin());
}

void set_item(Word where, Word type, Word value, std::span<const double> reals) {
    check_item(where, type);
    if (type == lsw::integer) {
        const Word old = current.ILSW(where);
        if (where != item::real_words) current.ILSW(where) = value;
        trace("(' XLSW:  Where=',I6,' What=',I13,' Old=',I13,' ILSW:',/,(1X,5I10))", where, value,
              old, current.ILSW.all);
    } else {
        const std::span<double> words = real_item(current, where);
        const double old = words[0];
        copy_reals(reals.first(words.size()), words);
        trace("(' XLSW:  Where=',I6,' What=',D16.8,' Old=',D16.8,' RLSW:',/,(1X,5D16.8))", where,
              reals[0], old, current.RLSW);
    }
}

void get_item(Word where, Word type, Word& value, std::span<double> reals) {
    check_item(where, type);
    if (type == lsw::integer) {
        value = current.ILSW(where);
        trace("(' XLSW:  Where=',I6,' What=',I13,' ILSW:',/,(1X,5I10))", where, value,
              current.ILSW.all);
    } else {
        copy_reals(real_item(current, where), reals);
        trace("(' XLSW:  Where=',I6,' What=',D16.8,' RLSW:',/,(1X,5D16.8))", where, reals[0],
              current.RLSW);
    }
}

void query_stored_item(Word selector, Word where, Word type, Word& value, std::span<double> reals) {
    const Word file = ilswrw(selector);
    const bool present = is_present(file);
    if (where == lsw::exists) {
        value = present ? 1 : 0;
        return;
    }

    check_item(where, type);
    OptionSet stored{};
    if (present) read_block(file, stored);
    if (type == lsw::integer) {
        value = stored.ILSW(where);
        trace("(' XLSW:  IOper=',I6,' Where=',I6,' What=',I13,' ILSWT:',/,(1X,5I10))", selector,
              where, value, stored.ILSW.all);
    } else {
        copy_reals(real_item(stored, where), reals);
        trace("(' XLSW:  IOper=',I6,' Where=',I6,' What=',D16.8,' RLSWT:',/,(1X,5D16.8))", selector,
              where, reals[0], stored.RLSW);
    }
}

void move_whole_set(Word operation, bool rewind, Word selector) {
    const Word file = ilswrw(selector);
    const bool present = is_present(file);
    const auto transfer = [&](Word direction) {
        FileIO(direction, rewind ? from_start(file) : file, words_in<OptionSet>, &current);
    };

    const OptionSet before = current;
    if (operation == lsw::reset || (operation == lsw::load_or_reset && !present)) {
        current = {};
        current.ILSW(item::reset_marker) = -1;
    } else if (operation != lsw::store) {
        transfer(fio::read);
    }

    if (operation == lsw::store || (operation == lsw::reset && file != lsw::nowhere)) {
        if (!present) FileIO(fio::create_in_blocks, file, words_in<OptionSet>);
        transfer(fio::write);
    } else if (operation == lsw::load_but_keep) {
        for (const Word kept : IKeep) current.ILSW(kept) = before.ILSW(kept);
    }
    current.ILSW(item::real_words) = reals_in_use;
}

}  // namespace

void XLSW(Word operation, Word where, Word type, Word& value, std::span<double> reals) {
    if (operation < 0) return query_stored_item(operation, where, type, value, reals);

    switch (const Word basic = basic_operation(operation)) {
        case lsw::set: return set_item(where, type, value, reals);
        case lsw::get: return get_item(where, type, value, reals);
        case lsw::reset:
        case lsw::load:
        case lsw::store:
        case lsw::load_but_keep:
        case lsw::load_or_reset: return move_whole_set(basic, rewinds(operation), where);
        case lsw::get_reals:
            if (type != lsw::real) mrverr("ILSW oper 8 for real only.");
            return copy_reals(std::span(current.RLSW).first(reals_in_use), reals);
        case lsw::set_reals:
            if (type != lsw::real) mrverr("ILSW oper 9 for real only.");
            current.RLSW = {};
            return copy_reals(reals.first(reals_in_use), current.RLSW);
        default: illegal_value("IOper", basic);
    }
}

void ILSW(Word operation, Word where, Word& value) {
    XLSW(operation, where, lsw::integer, value, {});
}

void ILSW(Word operation, Word where, const Word& value) {
    if (operation < 0 || basic_operation(operation) == lsw::get) {
        mrverr(c_formatted("ILSW operation %ld needs a Word variable for its result.", operation));
    }
    Word copy = value;
    ILSW(operation, where, copy);
}

Word job_item(Word number) {
    Word value = 0;
    ILSW(lsw::get, number, value);
    return value;
}

Word untraced_job_item(Word number) { return current.ILSW(number); }

Word ilswrw(Word selector) {
    if (selector == lsw::on_rwf) return file::job_options;
    if (selector == lsw::on_checkpoint) {
        return filnum(file::job_options, munit.IUnit(unit_of::checkpoint));
    }
    const bool names_unit = selector < 0 && selector > -numbers_per_unit;
    return names_unit ? filnum(file::job_options, -selector) : magnitude(selector);
}

bool assmok(Word /*unused*/) { return !LBit1(debug::no_blas); }

bool LBit(Word word, Word bit) {
    constexpr Word sign_bit = 63;
    if (!within(bit, 0, sign_bit)) mrverr("Bit number out of range in LBit.");
    return word < 0 ? bit == sign_bit : ((word >> bit) & 1) != 0;
}

bool LBit1(Word bit) {
    if (!within(bit, 0, 3 * debug_bits_per_item - 1)) mrverr("IBit out of range in LBit1.");
    return LBit(job_item(item::debug_bits + bit / debug_bits_per_item),
                bit % debug_bits_per_item) ||
           (bit < debug_bits_per_item && LBit(iop.IOp(option::debug_bits), bit));
}

}  // namespace morva
