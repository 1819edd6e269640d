/*
 * Checks the text searches, the removal of quotes, characters packed eight to a word, and
 * conversions between numbers and text. Many routines fill a buffer of fixed size, so buffers
 * start out full of question marks: one that survives shows a place the routine left alone, and
 * blanks show where it padded.
 */
#include "util/base/text.h"

#include "tests/support/expectations.h"
#include "util/base/numbers.h"
#include "util/base/packed_text.h"

namespace morva {
namespace {

using namespace std::string_literals;

TEST(Text, FillerCaseAndSearches) {
    // Blanks, tabs, carriage returns and nulls at the end are filler, while the blank between the
    // letters counts. The s suffix keeps the null inside the string.
    EXPECT_EQ(linend("a b \t\r\0"s), 3);
    EXPECT_TRUE(steqcc("abc", "ABC  "));
    EXPECT_FALSE(steqcc("ab", "abc"));
    // Positions count from 1, and 0 means not found. In `xabab` the first match is at 2 and the
    // last at 4. An empty pattern matches at the first or the last character, but not in an empty
    // text.
    EXPECT_THAT((std::array{locc("ab", "xabab"), loccb("ab", "xabab"), locc("ab", "xa"),
                            locc("", "xy"), loccb("", "xy"), locc("", "")}),
                ElementsAre(2, 4, 0, 1, 2, 0));
    // The comma at 3 is inside quotes and is passed over. In the next case the quotes close at
    // once, so the comma at 4 counts.
    EXPECT_EQ(loccq(",", R"("a,b",c)"), 6);
    EXPECT_EQ(loccq(",", R"(a"",b)"), 4);
}

TEST(Text, QuotesAreRemovedAndTheResultTerminated) {
    // A doubled quote inside quotes stands for one, a backslash protects the character after it,
    // and a backslash at the very end stays.
    const std::pair<std::string, std::string> cases[] = {
        {R"("a b")", "a b"}, {R"("a""b")", "a\"b"}, {R"(a\"b\\)", "a\"b\\"}, {R"(a\)", "a\\"}};
    for (const auto& [quoted, plain] : cases) {
        std::string out(8, '?');
        Word length = 0;
        rmquot(quoted, out, length);
        // The result, a null and the padding together fill all 8 places.
        EXPECT_EQ(out, plain + '\0' + blanks(7 - length));
    }
}

TEST(PackedText, BytesRunFromTheLowEndOfEachWord) {
    std::array<Word, 2> packed{0, -1};
    Word position = 0;
    putcst("ABCDEFGHI", packed, position);
    // A, 0x41, is in the lowest byte of the first word. The ninth character changes only the low
    // byte of the second word, whose other bytes keep the ones they started with.
    EXPECT_THAT(packed, ElementsAre(0x4847464544434241, Word(0xFFFFFFFFFFFFFF49)));
    position = 8;
    // Past the end of the packed words the result is filled with blanks, 0x20, after the single I.
    EXPECT_EQ(getchr(packed, position), 0x2020202020202049);

    std::string text(4, '?');
    position = 6;
    // Reads characters 6 to 8, counted from 0, across the word boundary. The position moves on by
    // 3, and the fourth place of the text becomes a blank.
    holtoc(packed, position, 3, text);
    EXPECT_EQ(text, "GHI ");
    EXPECT_EQ(position, 9);
}

TEST(PackedText, Delimiters) {
    const struct {
        std::string before;
        Word code;
        std::string after;
    } cases[] = {
        {"x,,", delimiter::list_end, R"(x\)"},
        {R"(x\)", delimiter::list_end, R"(x\ \)"},
        {"x,", delimiter::section_end, R"(x\\)"},
        {R"(x\)", delimiter::section_end, R"(x\\)"},
        {"", delimiter::section_end, R"(\\)"},
        {"x", delimiter::newline, "x\n"},
        {"x", delimiter::bell, "x\a"},
        {"x", 99, "x,"},
    };
    for (const auto& [before, code, after] : cases) {
        std::array<Word, 1> packed{};
        Word position = 0;
        putcst(before, packed, position);
        putdel(code, packed, position);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(packed.data()), position), after);
    }
}

TEST(PackedText, StrOutBreaksLines) {
    // Eleven words hold 88 characters, enough for the longest request of 81.
    const std::vector<Word> text(11, 0x7878787878787878);
    EXPECT_EQ(output_of([&] {
                  StrOut(stream::output, text, 81, strout::indented);
                  // With lines of 2, the three characters come out as ` xx` and ` x` without a
                  // line end. The plain call with no characters then ends that line.
                  stroc.LenPrL = 2;
                  StrOut(stream::output, text, 3, strout::continued);
                  StrOut(stream::output, text, 0, strout::plain);
                  // An unknown format key does not fail; it prints a notice in front of the text.
                  StrOut(stream::output, text, 1, 7);
              }),
              ' ' + std::string(80, 'x') + "\n x\n xx x \n Default format in StrOut -- x\n");
    // A negative count is accepted, whereas a line length of 0 ends in failure below.
    StrOut(stream::output, text, -1, strout::plain);
    stroc.LenPrL = 0;
    expect_failures(
        {{[&] { StrOut(stream::output, text, 1, 1); }, " StrOut: LenPrL=         0\n"}});
}

TEST(PackedText, FfsetSpeaksOnlyWithAPrintLevel) {
    EXPECT_EQ(output_of([] { ffset(0); }), "");
    EXPECT_EQ(output_of([] { ffset(-1); }), " Free-field routines initialized.\n");
}

TEST(Numbers, SizesWithUnits) {
    // W counts words and B bytes, 8 to a word, and K is 1024: 3kb is 3072 / 8 = 384. Blanks
    // between digits are skipped, and a unit without digits gives 0. The largest count that fits,
    // 2^53 - 1 times 1024, is 2^63 - 1024; one more reaches 2^63 and is capped.
    const std::pair<const char*, Word> cases[] = {{"-1", -1},
                                                  {"-1KW", -1024},
                                                  {"3kb", 384},
                                                  {"64MW", 67108864},
                                                  {"1 0MB", 1310720},
                                                  {"1GW", 1 << 30},
                                                  {"2gb", 268435456},
                                                  {"KW", 0},
                                                  {"9007199254740991KW", 9223372036854774784},
                                                  {"9007199254740992KW", max_word},
                                                  {"-9007199254740993KW", min_word}};
    for (const auto& [text, words] : cases) EXPECT_EQ(IntKMC(text, true), words) << text;

    // With false as the second argument a bad number is reported and 0 returned. The message
    // precedes the 0 because the argument is evaluated before printf prints.
    EXPECT_EQ(output_of([] { std::printf("%ld", IntKMC("1.5GB", false)); }),
              " Error converting string\"                 1.5\" to an integer.\n0");
    // A blank after the unit is refused, and so is too long a run of digits, even when its value
    // is only 1.
    for (const char* text : {"100MW ", "99999999999999999999", "000000000000000000001"}) {
        expect_failures({{[&] { IntKMC(text, true); }, "Input conversion error in IntKMC."}});
    }
}

TEST(Numbers, AsText) {
    std::string text(13, '?');
    IntStr(-42, text);
    EXPECT_EQ(text, "-42          ");
    // This number has 13 digits and the field only 12 places, so stars fill it and the last place
    // is blank.
    IntStr(1'000'000'000'000, text);
    EXPECT_EQ(text, "************ ");
    Word length = 0;
    // The text holds the first 13 characters, while the length reports all 20 that the number
    // needs.
    putist(min_word, text, length);
    EXPECT_EQ(text, "-922337203685");
    EXPECT_EQ(length, 20);
    // F is a digit in base 16, but G is not, nor is 8 in base 8, nor a blank in any base.
    EXPECT_THAT((std::array{intchr('f', 16), intchr('G', 16), intchr('8', 8), intchr(' ', 36)}),
                ElementsAre(15, -1, -1, -1));

    std::string buffer(15, '?');
    Word offset = 0;
    // Each call starts at the offset and moves it on: 5 characters, then 9. The question mark at
    // the end shows that no terminator is added.
    appfp(2.5, 3, buffer, offset);
    appfpd(12.5, 3, buffer, offset);
    EXPECT_EQ(buffer, "2.5001.250e+01?");
    expect_failures(
        {{[&] { appfp(1e300, max_word, buffer, offset); }, "No room for the number in appfp."}});
}

}  // namespace
}  // namespace morva
