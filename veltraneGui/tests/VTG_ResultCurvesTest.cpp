// Tests of the curves built from result files: names, colours, values against the times, the y
// label, missing and damaged files, and when the field curves can be normalised.
#include "VTG_ResultCurves.h"
#include "COM_InputFile.h"
#include "HostileFile.h"

#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = VTG_ResultCurves;

// Shows Ex alone by default. The show flags choose which components become curves, while
// eDimension says how many components each record of the field file holds, so Ez can only be
// filled when eDimension is 3.
C::Choice fieldChoice(unsigned long location, bool ex = true, bool ey = false, bool ez = false,
                      unsigned long eDimension = 1) {
    C::Choice c;
    c.location = location;
    c.eDimension = eDimension;
    c.show[0] = ex;
    c.show[1] = ey;
    c.show[2] = ez;
    return c;
}

// Selects density elements for one probe, with no field curve unless ex is set. The selection is
// one flat array of B matrices of N x N, equation after equation and row after row: with B = 2 and
// N = 2, index 4 is element [0][0] of equation 1. Each index must be below B * N * N, since the
// loop writes it without a check.
C::Choice densityChoice(unsigned long location, unsigned long B, unsigned long N,
                        const std::vector<unsigned long>& selected, bool ex = false) {
    C::Choice c = fieldChoice(location, ex);
    c.blochEquations = B;
    c.rhoSize = N;
    c.rho.assign(B * N * N, 0);
    for (unsigned long e : selected)
        c.rho[e] = 1;
    return c;
}

class VTG_ResultCurvesTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string folder() const { return dir.path() + "/"; }
    void write(const std::string& name, const std::string& text) const {
        TempDir::write(dir.file(name), text);
    }
    // Starts each time from a new Plot. The names and labels expected in the tests are those of
    // default-constructed Words.
    C::Plot build(const std::vector<C::Choice>& captors) const {
        C::Plot plot;
        C::build(folder(), captors, C::Words(), plot);
        return plot;
    }
};

// The rows use kc in steps of three, one step per probe, and n as the count of probes with fields.
// The values fit 255 * (n - kc / 3) / n for red and 255 * (kc / 3) / n for blue, both cut to whole
// numbers. With kc = 3 and n = 2 each is 127, so the two need not add up to 255.
TEST(VTG_ResultCurvesColorTest, fieldColoursRunFromRedToBluePerProbeWithFields) {
    struct Case {
        unsigned long kc, n;
        int red, blue;
    } cases[] = {{0, 3, 255, 0}, {3, 3, 170, 85},  {6, 3, 85, 170},
                 {0, 2, 255, 0}, {3, 2, 127, 127}, {0, 1, 255, 0}};
    for (const Case& c : cases) {
        int red = -1, green = -1, blue = -1;
        C::fieldColor(c.kc, c.n, red, green, blue);
        EXPECT_EQ(red, c.red) << c.kc << "/" << c.n;
        EXPECT_EQ(green, 0);
        EXPECT_EQ(blue, c.blue) << c.kc << "/" << c.n;
    }
}

// The expected reds fit 1 + 254 * k * l / (N * N), cut to a whole number: element (2, 2) of N = 3
// gives 1 + 1016 / 9 = 113. Element (0, 1) has a zero product and stays at 1. Green and blue agree
// in each row because b / B equals i / n there, so a swap of those two channels would pass.
TEST(VTG_ResultCurvesColorTest, densityColoursTellElementEquationAndProbeApart) {
    struct Case {
        unsigned long k, l, N, b, B, i, n;
        int red, green, blue;
    } cases[] = {{0, 1, 2, 0, 1, 0, 1, 1, 1, 1},
                 {1, 1, 2, 0, 1, 0, 1, 64, 1, 1},
                 {2, 2, 3, 1, 2, 1, 2, 113, 128, 128},
                 {1, 2, 3, 2, 3, 2, 3, 57, 170, 170}};
    for (const Case& c : cases) {
        int red = -1, green = -1, blue = -1;
        C::densityColor(c.k, c.l, c.N, c.b, c.B, c.i, c.n, red, green, blue);
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(green, c.green);
        EXPECT_EQ(blue, c.blue);
    }
}

// The files are found by the probe's location, but the curve names count the probes from 1 in the
// order given. The first value of each field record is not plotted; the time axis comes from the
// third column of tps.res. The largest value is a magnitude, so -2.0 counts as 2.0.
TEST_F(VTG_ResultCurvesTest, oneExCurvePerProbeAgainstTheTimesInSeconds) {
    write("tps.res", "0.000000e+00 2.0e+14 0.000000e+00 \n1.0e+00 2.0e+14 5.000000e-15 \n");
    write("E_at_30.res", "0.0 1.0 \t \n1.0 -2.0 \t \n");
    write("E_at_50.res", "0.0 0.5 \t \n1.0 0.25 \t \n");
    const C::Plot plot = build({fieldChoice(30), fieldChoice(50)});
    EXPECT_EQ(plot.times, (std::vector<double>{0.0, 5e-15}));
    ASSERT_EQ(plot.curves.size(), 2U);
    EXPECT_EQ(plot.curves[0].name, "Ex at Captor 1");
    EXPECT_EQ(plot.curves[1].name, "Ex at Captor 2");
    EXPECT_EQ(plot.curves[0].y, (std::vector<double>{1.0, -2.0}));
    EXPECT_EQ(plot.curves[1].y, (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(plot.curves[1].red, 127);
    EXPECT_EQ(plot.curves[1].blue, 127);
    EXPECT_EQ(plot.yLabel, "E Fields");
    EXPECT_EQ(plot.fieldCurves, 2UL);
    EXPECT_DOUBLE_EQ(plot.largest, 2.0);
    EXPECT_TRUE(plot.canNormalize());
    EXPECT_TRUE(plot.damages.empty());
}

// Ey is read but not shown, so the second curve must take the third component, 3 and 6, and not
// the next one in the file.
TEST_F(VTG_ResultCurvesTest, exAndEzOfThreeComponentsShareTheProbeColour) {
    write("E_at_4.res", "0 1 2 3 \n1 4 5 6 \n");
    const C::Plot plot = build({fieldChoice(4, true, false, true, 3)});
    ASSERT_EQ(plot.curves.size(), 2U);
    EXPECT_EQ(plot.curves[1].name, "Ez at Captor 1");
    EXPECT_EQ(plot.curves[1].y, (std::vector<double>{3.0, 6.0}));
    EXPECT_EQ(plot.curves[0].red, plot.curves[1].red);
    EXPECT_EQ(plot.curves[0].blue, plot.curves[1].blue);
    // Every component enters the largest value, shown or not.
    EXPECT_DOUBLE_EQ(plot.largest, 6.0);
}

// Each density record has two leading values before the matrix, so in the first record element 1
// is 0.1 and element 3 is 0.0. The red of 64 for [1][1] is 1 + 254 / 4, cut to a whole number.
TEST_F(VTG_ResultCurvesTest, densityCurvesHaveOneValuePerTimeNamedByElement) {
    write("tps.res", "0 1 10 \n1 1 20 \n2 1 30 \n");
    // Two records for three times: the third value is 0.0.
    write("Rho_Bloch0_at_7.res", "0 1 0.9 0.1 0.1 0.0 \n1 1 0.8 0.2 0.2 0.3 \n");
    const C::Plot plot = build({densityChoice(7, 1, 2, {1, 3})});
    ASSERT_EQ(plot.curves.size(), 2U);
    EXPECT_EQ(plot.curves[0].name, "Bloch Eq:0 Rho[0][1] at Captor 1");
    EXPECT_EQ(plot.curves[0].y, (std::vector<double>{0.1, 0.2, 0.0}));
    EXPECT_EQ(plot.curves[1].name, "Bloch Eq:0 Rho[1][1] at Captor 1");
    EXPECT_EQ(plot.curves[1].red, 64);
    EXPECT_EQ(plot.curves[1].y, (std::vector<double>{0.0, 0.3, 0.0}));
    EXPECT_EQ(plot.yLabel, " Rho Fields");
    EXPECT_EQ(plot.fieldCurves, 0UL);
    EXPECT_FALSE(plot.canNormalize());
}

// The order of the probes matters. Densities add their part to a label that fields have begun, but
// fields that come after densities add nothing. The leading blank of " Rho Fields" is the
// separator from "E Fields" and stays when the density part is alone. In the case with both on one
// probe, index 4 is element [0][0] of the second equation.
TEST_F(VTG_ResultCurvesTest, yLabelFollowsTheFirstProbeThatAddsCurves) {
    struct Case {
        const char* what;
        std::vector<C::Choice> captors;
        const char* yLabel;
    };
    const std::vector<Case> cases = {
        {"fields then densities",
         {fieldChoice(1), densityChoice(2, 1, 2, {0})},
         "E Fields Rho Fields"},
        {"densities then fields", {densityChoice(1, 1, 2, {0}), fieldChoice(2)}, " Rho Fields"},
        {"both on one probe", {densityChoice(1, 2, 2, {0, 4}, true)}, "E Fields Rho Fields"},
        {"nothing selected", {fieldChoice(1, false), densityChoice(2, 1, 2, {})}, ""},
        {"no probe", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(build(c.captors).yLabel, c.yLabel);
    }
}

// A file that does not exist is no damage, and its curve is still listed by name. The density
// curve has no zeros either, because there are no times to fill. The largest value stays at -1.0,
// which no magnitude can be, and so differs from fields that are all zero.
TEST_F(VTG_ResultCurvesTest, missingFilesGiveCurvesWithoutValues) {
    const C::Plot plot = build({fieldChoice(9), densityChoice(9, 1, 2, {2})});
    ASSERT_EQ(plot.curves.size(), 2U);
    EXPECT_TRUE(plot.times.empty());
    EXPECT_TRUE(plot.curves[0].y.empty());
    EXPECT_TRUE(plot.curves[1].y.empty());
    EXPECT_DOUBLE_EQ(plot.largest, -1.0);
    // Field curves but no value read: nothing to divide by.
    EXPECT_FALSE(plot.canNormalize());
    EXPECT_TRUE(plot.damages.empty());
}

// Here values were read, so the largest is 0.0 and not -1.0, yet dividing by it would give no
// usable numbers.
TEST_F(VTG_ResultCurvesTest, zeroFieldsAreNotNormalized) {
    write("E_at_1.res", "0 0.0 \n1 0.0 \n");
    const C::Plot plot = build({fieldChoice(1)});
    EXPECT_DOUBLE_EQ(plot.largest, 0.0);
    EXPECT_FALSE(plot.canNormalize());
}

TEST_F(VTG_ResultCurvesTest, damagedFilesAreListedWithTheCurvesReadSoFar) {
    write("tps.res", "0 1 10 \n1 1 20 \n");
    write("E_at_3.res", "0 1.5 \n1 2x \n2 3.0 \n");
    write("Rho_Bloch1_at_3.res", "0 1 0.5 \n1 1 0.25 \nfoo\n");
    const C::Plot plot = build({densityChoice(3, 2, 1, {1}, true)});
    ASSERT_EQ(plot.curves.size(), 2U);
    EXPECT_EQ(plot.curves[0].y, (std::vector<double>{1.5}));
    EXPECT_EQ(plot.curves[1].y, (std::vector<double>{0.5, 0.25}));
    ASSERT_EQ(plot.damages.size(), 2U);
    EXPECT_EQ(plot.damages[0].file, "E_at_3.res");
    EXPECT_EQ(plot.damages[0].damage.line, 2UL);
    EXPECT_EQ(plot.damages[1].file, "Rho_Bloch1_at_3.res");
    EXPECT_EQ(plot.damages[1].damage.line, 3UL);
}

TEST_F(VTG_ResultCurvesTest, aFieldDimensionBeyondTheThreeComponentsIsCapped) {
    write("E_at_2.res", "0 1 2 3 4 5 \n");
    // Without a cap, one record would want a thousand million components. With three, the first
    // record gives Ez = 3.0, and the values left over end before another Ez.
    C::Choice captor = fieldChoice(2, true, true, true, 1000000000);
    const C::Plot plot = build({captor});
    ASSERT_EQ(plot.curves.size(), 3U);
    // Read as records of three: the sixth value is the time of a second, cut record.
    EXPECT_EQ(plot.curves[2].y, (std::vector<double>{3.0}));
}

TEST_F(VTG_ResultCurvesTest, aHostileRecordFileIsNamedAsDamagedAndNotRead) {
    write("tps.res", "0.000000e+00 2.0e+14 0.000000e+00 \n");
    for (const HostileFile::Kind kind : HostileFile::kinds()) {
        SCOPED_TRACE(HostileFile::name(kind));
        const std::string name = dir.file("E_at_30.res");
        // One byte above the limit is enough for the oversized kind to be refused for its size;
        // the other kinds are refused for not being regular files.
        ASSERT_TRUE(HostileFile::make(kind, name, VTG_ResultReader::MAX_RESULT_FILE_SIZE + 1));
        const C::Plot plot = build({fieldChoice(30)});
        ASSERT_EQ(plot.damages.size(), 1U);
        EXPECT_EQ(plot.damages[0].file, "E_at_30.res");
        EXPECT_EQ(plot.damages[0].damage.reason,
                  COM_InputFile::reason(kind == HostileFile::HUGE_SPARSE
                                            ? COM_InputFile::TOO_LARGE
                                            : COM_InputFile::NOT_REGULAR));
        // Each kind is made under the same name, so the one before must be gone first. remove_all
        // also takes out a directory, should the kind be one.
        std::filesystem::remove_all(name);
    }
}

} // namespace
