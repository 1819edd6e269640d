#include "util/base/packed_text.h"

#include <algorithm>
#include <utility>

#include "util/base/arrays.h"
#include "util/base/text.h"
#include "util/base/word_sizes.h"
#include "util/link/error.h"
#include "util/link/job_streams.h"

namespace morva {
namespace {

constexpr Word byte_mask = 0xFF;
constexpr Word blanks_above_low_byte = 0x2020202020202000;

bool ends_with(char c, std::span<const Word> packed, Word position) {
    Word last = position - 1;
    return position > 0 && static_cast<char>(getchr(packed, last)) == c;
}

void end_list(Word code, std::span<Word> packed, Word& position) {
    while (ends_with(',', packed, position)) --position;
    const bool after_backslash = ends_with('\\', packed, position);
    if (code == delimiter::list_end && after_backslash) putcst(" ", packed, position);
    if (code == delimiter::section_end && !after_backslash) putcst("\\", packed, position);
    putcst("\\", packed, position);
}

std::string_view strout_layout(Word mode) {
    switch (mode) {
        case strout::continued: return "(' ',A,$)";
        case strout::indented: return "(' ',A)";
        case strout::plain: return "(A)";
        default: return "(' Default format in StrOut -- ',A)";
    }
}

Word strout_line_length(Stream out) {
    static bool first_call = true;
    if (std::exchange(first_call, false)) stroc.LenPrL = 80;
    stroc.LenPrL = std::min<Word>(stroc.LenPrL, 1024);
    if (stroc.LenPrL < 1) {
        write_fmt(out, "(' StrOut: LenPrL=',I10)", stroc.LenPrL);
        Lnk1E();
    }
    return stroc.LenPrL;
}

}  // namespace

void chrplk(Word byte, Word word, Word& code) { code = rshift(word, 8 * (byte - 1)) & byte_mask; }

void chrstf(Word byte, Word& word, Word code) {
    const Word shift = 8 * (byte - 1);
    word = (word & ~lshift(byte_mask, shift)) | lshift(code & byte_mask, shift);
}

Word getchr(std::span<const Word> packed, Word& position) {
    Word code = 0;
    chrplk(position % nnnchr + 1, packed[position / nnnchr], code);
    ++position;
    return blanks_above_low_byte | code;
}

void putchr(Word character, std::span<Word> packed, Word& position) {
    chrstf(position % nnnchr + 1, packed[position / nnnchr], character);
    ++position;
}

void holtoc(std::span<const Word> packed, Word& position, Word n, std::span<char> text) {
    for (Word i = 0; i < std::ssize(text); ++i) {
        text[i] = i < n ? static_cast<char>(getchr(packed, position)) : ' ';
    }
}

void putcst(std::string_view text, std::span<Word> packed, Word& position) {
    for (const char c : text) putchr(c, packed, position);
}

void putdel(Word code, std::span<Word> packed, Word& position) {
    switch (code) {
        case delimiter::list_end:
        case delimiter::section_end: return end_list(code, packed, position);
        case delimiter::newline: return putcst("\n", packed, position);
        case delimiter::bell: return putcst("\a", packed, position);
        default: return putcst(",", packed, position);
    }
}

void StrOut(Stream out, std::span<const Word> packed, Word length, Word mode) {
    const Word line_length = strout_line_length(out);
    if (length == 0) write_fmt(out, mode == strout::continued ? "(' ',$)" : "(' ')");
    for (Word position = 0; position < length;) {
        std::string piece = blanks(std::min(line_length, length - position));
        holtoc(packed, position, std::ssize(piece), piece);
        write_fmt(out, strout_layout(mode), piece);
    }
}

void ffset(Word print_level) {
    cblank(std::ssize(fffcom.buffer), fffcom.buffer);
    fffcom.print_level = print_level;
    if (print_level != 0) write_fmt(io.IOut, "(' Free-field routines initialized.')");
}

}  // namespace morva
