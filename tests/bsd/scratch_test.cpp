#include "util/bsd/scratch.h"

#include <sys/mman.h>

#include <cmath>

#include "tests/support/expectations.h"
#include "tests/support/failing_calls.h"
#include "util/bsd/memory.h"
#include "util/link/arguments.h"
#include "util/link/debug_bits.h"
#include "util/link/job_control.h"
#include "util/link/step_options.h"

namespace morva {
namespace {

std::span<double> allocate(const char* memory, Word least = 0, Word most = 0) {
    static const char* words[2] = {"link"};
    words[1] = memory;
    set_command_line(2, words);
    gfree();
    Word offset = 0;
    Word size = 0;
    initscm(memory_argument, least, most, words, offset, size);
    return words_at(words, offset, size);
}

TEST(Scratch, SizeComesFromTheArgumentTheVariableOrTheDefault) {
    EXPECT_EQ(allocate("").size(), 33554432);
    EXPECT_EQ(allocate("-1000", 2000, 0).size(), 1000);
    EXPECT_EQ(maxmem.MemArg, -1000);
    setenv("MORVA_MEMDEF", "Z1000", 1);
    EXPECT_EQ(allocate("0").size(), 4096);
    EXPECT_EQ(allocate("0", 5000, 0).size(), 5000);
    EXPECT_EQ(allocate("0", 5000, 4500).size(), 4500);
}

TEST(Scratch, ImpossibleSizesAreFailedAllocations) {
    Word offset = 0;
    const std::string no_block = "galloc:  could not allocate memory.: Cannot allocate memory";
    expect_failures({
        {[] { allocate("2305843009213693952"); }, no_block},  // 2^64 bytes
        {[] { allocate("-9223372036854775808"); }, no_block},
        {[&] { galloc(-1, 8, 0, &offset, offset); }, no_block},
        {[&] { galoc1(-2, &offset, offset); }, "malloc failed."},
        {[] { mrv_malloc(max_word); }, "Malloc failed.\n"},
    });
}

TEST(Scratch, AnExhaustedHeapIsReportedOnce) {
    const Outcome outcome = run_child([] {
        allocate("1000");
        failing::allocations = true;
        operator delete(operator new(1));
    });
    EXPECT_EQ(outcome.signal, SIGSEGV);
    EXPECT_EQ(outcome.out, "Malloc failed.\n");
    EXPECT_EQ(outcome.err, "Malloc failed.\n");
}

TEST(Scratch, FillsWithTheVariableOrANaN) {
    std::array<double, 2> x{};
    setnan(x, 1);
    EXPECT_THAT(as_integers(x), ElementsAre(Word(0xFFFA5A5AFFFA5A5A), 0));
    setenv("MORVA_INITVAL", "7", 1);
    EXPECT_THAT(as_integers(allocate("3")), ElementsAre(7, 7, 7));
}

TEST(Scratch, GetSCMGrantsWhatIsLeftUnderTheCap) {
    const double* const block = allocate("1000").data();
    const auto granted = [](Word need, const double* core, bool may_fall_short = true) {
        Word words = -99;
        GetSCM(need, core, words, "Asker", may_fall_short);
        return words;
    };
    EXPECT_EQ(granted(scm::rest, block + 1000), 0);
    iop.IOp(option::memory_cap) = 800;
    EXPECT_EQ(granted(700, block + 100, false), 700);
    EXPECT_EQ(granted(701, block + 100), 700);
    EXPECT_EQ(granted(scm::per_worker, nullptr), 800);
    kjob.linmem = 50;
    EXPECT_EQ(granted(scm::per_worker, nullptr), 50);
    EXPECT_EQ(granted(scm::whole, nullptr), 800);

    expect_failures({
        {[&] { granted(701, block + 100, false); }, "MaxMem=800 Avail=700.\n Error termination"},
        {[&] { granted(1, block + 801); }, "Asker:  \nBogus memory allocation request, Core="},
        {[&] { granted(-4, block); }, "Bogus Need argument to GetSCM."},
    });
    iop1 = 1 << debug::memory_trace;
    EXPECT_THAT(
        output_of([&] { granted(5, block); }),
        ContainsRegex(
            "^ GetSCM:  Allocation for Asker:  \nCore=.* Need=5 MrvSpace=.* MaxMem=800.\n$"));
}

TEST(Scratch, TsTCorSaysHowMuchWouldDo) {
    maxmem.MaxMem = 1000;
    TsTCor(600, 600, "Step");
    expect_failures({
        {[] { TsTCor(1048177, 600, "Step"); },
         " Out-of-memory error in routine Step (IEnd=       1048177 MxCore=           600)\n"
         " Use %mem=2MW to provide the minimum amount of memory required to complete this step.\n"},
        {[] { TsTCor(1048176, 600, "Step"); }, "%mem=1MW"},
    });
}

TEST(Scratch, PagIniSharesTheBlockInWholePages) {
    const Word page = mdpgsz();
    std::vector<double> block(10 * page - 3, 1.0);
    const auto touch = [&] { PagIni(stream::output, true, block, std::ssize(block)); };
    kjob.numprc = 3;
    EXPECT_EQ(output_of(touch), "");

    setenv("MORVA_PAGINI", "-20", 1);
    EXPECT_THAT(output_of(touch), AllOf(HasSubstr(" NPer0=  0 "), EndsWith(" IPAll=  2\n")));
    setenv("MORVA_PAGINI", "15", 1);
    touch();
    for (Word i = 0; i < std::ssize(block); ++i) {
        ASSERT_EQ(block[i], i < 2 * page && i % page != 0 ? 1 : 0) << i;
    }
}

TEST(Memory, ClearingByReleaseIsExactAndLeavesNothingResident) {
    const std::size_t page = 8 * mdpgsz();
    auto* const memory = static_cast<std::byte*>(
        mmap(nullptr, 4 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    for (const std::size_t count : {std::size_t{5}, 3 * page}) {
        std::fill_n(memory, 4 * page, std::byte{1});
        clear_by_release({memory + 10, count});
        std::array<unsigned char, 4> resident{};
        mincore(memory, 4 * page, resident.data());
        EXPECT_EQ(resident[1] + resident[2], count > page ? 0 : 2);
        for (std::size_t i = 0; i < 4 * page; ++i) {
            ASSERT_EQ(memory[i], i >= 10 && i < 10 + count ? std::byte{0} : std::byte{1}) << i;
        }
    }
}

}  // namespace
}  // namespace morva
