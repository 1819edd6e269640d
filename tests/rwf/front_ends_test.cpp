/*
 * Checks the routines that stand in front of FileIO: opening units, handing out scratch files,
 * moving arrays and matrices, and passing labelled records to a stream. Most tests write through
 * one routine and look at the result through another, such as ITqry or a read with other
 * dimensions. Where a read is partial, the buffer is filled beforehand to show which elements were
 * touched.
 */
#include "util/rwf/front_ends.h"

#include "tests/support/expectations.h"
#include "tests/support/files.h"
#include "util/base/packed_storage.h"
#include "util/link/job_units.h"
#include "util/link/step_options.h"
#include "util/rwf/labelled_records.h"
#include "util/rwf/units.h"

namespace morva {
namespace {

TEST(FrontEnds, AddingAFileToAUnitsListKeepsItsFiles) {
    open_new_unit(1);
    conddf(5, 7);
    fclose(1, dispose::keep);
    Word size = 0;
    // The first file already holds a table, so the unit must open as an existing one although the
    // second file is new.
    FOpen(1, open_mode::existing_or_create, "unit1,,more", 0, size);
    EXPECT_EQ(ITqry(5), 7);
}

TEST(FrontEnds, ScratchFilesAreNumberedDownward) {
    open_new_unit(1);
    open_new_unit(3);
    munit.IUnit(unit_of::scratch_files) = 3;
    // A length of 0 takes no number. Otherwise numbers count down from 39999 on the scratch unit,
    // here 3, and from 12999 on unit 1.
    EXPECT_EQ(IGetRW(0, default_unit), 0);
    EXPECT_EQ(IGetRW(5, default_unit), 39999);
    EXPECT_EQ(IGetRW(-5, 1), 12999);
    Word file = IGetRW(-6, 1);
    // A negative length creates the file at once, and 2998 means the same file as 12998.
    EXPECT_EQ(ITqry(2998), 6);
    freerw(file);
    // Freeing the same variable twice must do no harm.
    freerw(file);
    EXPECT_EQ(ITqry(2998), 0);

    iop.IOp(option::trace_level) = 2;
    EXPECT_EQ(output_of([] { IGetRW(8, default_unit); }),
              " IGetRW:  Len=           8 IUnit1=  0.\n"
              " IGetRW:  Len=           8 IUnit1=  0 returned file 39998.\n");
    iop.IOp(option::trace_level) = 0;
    expect_failures({{[] {
                          // File 12999 is still held, and the free numbers run out before the loop
                          // ends.
                          for (int i = 0; i < 1000; ++i) IGetRW(-1, 1);
                      },
                      " Unable to allocate file in IGetRW, Len=          -1 IUnit1= 1.\n"}});
}

TEST(FrontEnds, ReadsClearTheRestOnlyWhenAsked) {
    open_new_unit(1);
    std::vector<double> a{1, 2, 3, 4};
    RdWClr(-rw::write, 5, 4, 4, a);
    conddf(5, 4);
    a = {9, 9, 9, 9};
    RdWClr(rw::read, 5, 1, 4, a);
    // One word was asked for, and the other three elements keep their 9.
    EXPECT_THAT(a, ElementsAre(1, 9, 9, 9));
    RdWDat(stream::output, false, 0, 3, 5, "", "", 2, 3, a);
    // The read goes on at the second word. It fetches two words and clears the third element, up
    // to the length of 3, but leaves the fourth.
    EXPECT_THAT(a, ElementsAre(2, 3, 0, 9));
    conddf(5, 0);
    EXPECT_FALSE(is_present(5));
}

TEST(FrontEnds, MatricesTravelCompactAndTheCallersStaysWhole) {
    open_new_unit(1);
    // Columns are three apart but only two rows count, so -1 and -2 lie outside the matrix and
    // must not reach the file.
    const std::vector<double> original{1, 2, -1, 3, 4, -2};
    std::vector<double> a = original;
    xwrite(5, a, 3, 2, 2, 2, storage::rectangular);
    xwrite(6, a, 3, 2, 2, 2, storage::triangle);
    EXPECT_EQ(a, original);

    std::vector<double> whole(4);
    xread(5, whole, 0, 0, 0, 0, storage::rectangular);
    EXPECT_THAT(whole, ElementsAre(1, 2, 3, 4));
    xread(6, a, 4, 2, 2, 2, storage::triangle);
    // The triangle holds 1, 3, 4, so both off-diagonal elements come back as 3. With columns four
    // apart they land at indices 1 and 4.
    EXPECT_EQ((std::vector{a[0], a[1], a[4], a[5]}), (std::vector<double>{1, 3, 3, 4}));
}

TEST(LabelledRecords, GoBothWaysAsTextAndUnformatted) {
    for (const Word unit : {20, -20}) {
        ASSERT_FALSE(open_stream(20, "records", OpenAs::replace));
        std::vector<double> written{0.1, -1e-300, 3};
        GLinRe(1, stream::output, false, 0, unit, "Label", written, -3);
        rewind_stream(20);
        // The label is padded to 40 characters. In an unformatted file the record's length comes
        // before it and takes four bytes.
        EXPECT_EQ(read_file("records").find("Label" + std::string(35, ' ')), unit > 0 ? 0 : 4);

        std::vector<double> read(3);
        const auto read_records = [&] { GLinRe(4, stream::output, false, 0, unit, "", read, 3); };
        read_records();
        EXPECT_EQ(read, written);
        // The first read used up the records, so a second one meets the end.
        expect_failures({{read_records, "GLinRe met the end of the file on stream 20."}});
    }
}

TEST(FrontEnds, Failures) {
    std::vector<double> a(1);
    Word size = 0;
    expect_failures({
        {[&] { FOpen(1, open_mode::existing, "none", 0, size); },
         "ntran open failure returned to fopen."},
        {[] { ITqry(60000); }, " ITqry:  IFile=               60000 out of range.\n"},
        {[&] { RdWClr(4, 5, 1, 1, a); }, "Illegal IOp in RdWClr."},
        {[&] { RdWDat(stream::output, false, 0, 0, 5, "", "", 1, 1, a); },
         "Illegal IOp in RdWDat."},
        {[&] { RdWDat(stream::output, true, 7, 3, 0, "A", "B", 1, 1, a); },
         " GLinRe:  IPart=   7 A -- B                                   Act=3 LenI=          -1 DoBuf=T.\n"
         " Linda call in non-Linda GLinRe.\n"},
        {[&] { GLinRe(5, stream::output, false, 0, 20, "", a, 1); }, "Logic error in GLinIn."},
    });
}

}  // namespace
}  // namespace morva
