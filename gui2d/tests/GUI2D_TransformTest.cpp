// Logarithm and FFT views: texts, starting power, frequency axis, per-curve values checked
// against a direct discrete Fourier transform, and the new window that the plotter opens.
#include "GUI2D_Transform.h"

#include "GUI2D_Curve.h"
#include "PlotWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {
const double PI = 3.14159265358979323846;

// Copies the vector's contents, so the result stays valid after the vector is deleted and can be
// compared as a whole.
std::vector<double> values(const LA_RealVector& v) {
    return std::vector<double>(v.getValues(), v.getValues() + v.getDimension());
}

// The caller owns the returned vector and must Delete it.
LA_RealVector* vec(const std::vector<double>& v) {
    LA_RealVector* r = LA_RealVector::New(static_cast<std::uint32_t>(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i)
        (*r)[static_cast<int>(i)] = v[i];
    return r;
}

/// Moduli of sum_j v[j] exp(+2 pi i j k / m) over the last m values, computed term by term.
std::vector<double> directDft(const std::vector<double>& v, std::size_t m) {
    // m must not exceed the number of values, or this unsigned subtraction wraps round. For 10
    // values and m = 8 the sum starts at index 2.
    const std::size_t first = v.size() - m;
    std::vector<double> out(m);
    // Takes m * m terms, slow but independent of any fast algorithm, which is what makes it usable
    // as a reference.
    for (std::size_t k = 0; k < m; ++k) {
        std::complex<double> sum = 0.0;
        for (std::size_t j = 0; j < m; ++j)
            sum += v[first + j] * std::polar(1.0, 2.0 * PI * double(j * k) / double(m));
        // For real input the opposite sign in the exponent would give the conjugate sum, so the
        // moduli do not depend on the sign convention.
        out[k] = std::abs(sum);
    }
    return out;
}

/// The halves exchanged, zero frequency in the middle.
std::vector<double> centred(const std::vector<double>& v) {
    // For 8 values the order read is 4, 5, 6, 7, 0, 1, 2, 3, so the zero frequency v[0] lands at
    // index 4. Empty input skips the loop and with it the modulo by 0.
    std::vector<double> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = v[(i + v.size() / 2) % v.size()];
    return out;
}

struct Transformed {
    std::vector<double> x, y;
};

// Wraps transformCurve for plain std::vector data. The output vectors start with dimension 0, so
// the transform itself must give them their size.
Transformed run(const std::vector<double>& x, const std::vector<double>& y, bool logX, bool logY,
                bool fftX, bool fftY, unsigned long p, double periodX, double periodY) {
    LA_RealVector* vx = vec(x);
    LA_RealVector* vy = vec(y);
    LA_RealVector* xs = LA_RealVector::New(0);
    LA_RealVector* ys = LA_RealVector::New(0);
    GUI2D_Transform::transformCurve(*vx, *vy, logX, logY, fftX, fftY, p, periodX, periodY, *xs,
                                    *ys);
    // The results are copied out before the loop below releases the four vectors.
    Transformed t{values(*xs), values(*ys)};
    for (LA_RealVector* v : {vx, vy, xs, ys})
        v->Delete();
    return t;
}
} // namespace

TEST(TransformTexts, TitleAndLabelsNameEachTransform) {
    struct Case {
        bool logX, logY, fftX, fftY;
        const char* title;
        const char* xLabel;
        const char* yLabel;
    };
    // Each text starts with a space so that it can be appended to a title, and an axis without a
    // transform gives a single space. With both transforms on one axis LOG encloses FFT, and the X
    // and Y parts are joined by " - ".
    const Case cases[] = {
        {false, false, false, false, " ", " ", " "},
        {false, true, false, false, " LOG(Y)", " ", " LOG(v)"},
        {false, false, false, true, " FFT(Y)", " ", " FFT(v)"},
        {true, false, true, false, " LOG(FFT(X))", " LOG(FFT(t))", " "},
        {false, false, true, true, " FFT(X) - FFT(Y)", " FFT(t)", " FFT(v)"},
        {true, true, true, true, " LOG(FFT(X)) - LOG(FFT(Y))", " LOG(FFT(t))", " LOG(FFT(v))"},
        {true, false, false, true, " LOG(X) - FFT(Y)", " LOG(t)", " FFT(v)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUI2D_Transform::titleText(c.logX, c.logY, c.fftX, c.fftY), c.title);
        EXPECT_EQ(GUI2D_Transform::axisLabel(c.logX, c.fftX, "t"), c.xLabel) << c.title;
        EXPECT_EQ(GUI2D_Transform::axisLabel(c.logY, c.fftY, "v"), c.yLabel) << c.title;
    }
}

TEST(TransformTexts, StartingPowerIsTheLargestFittingPowerUpToTen) {
    // 1023 gives 9 because 1024 does not fit, and 2^20 values are held at 10. For 0 values, where
    // no power fits, the result is 0.
    const std::pair<unsigned long, unsigned long> cases[] = {
        {0, 0},  {1, 0},    {2, 1},     {3, 1},     {8, 3},
        {10, 3}, {1023, 9}, {1024, 10}, {2000, 10}, {1u << 20, 10}};
    for (auto [n, p] : cases)
        EXPECT_EQ(GUI2D_Transform::startingPower(n), p) << n;
    EXPECT_EQ(GUI2D_Transform::fftLabel(10, 2000, "last values"), "(1024/2000) last values");
    // The label shows 2^p without regard to the number of values, hence 2^0 = 1 out of 0.
    EXPECT_EQ(GUI2D_Transform::fftLabel(0, 0, "x"), "(1/0) x");
}

TEST(TransformValues, FrequencyAxisIsCentredOnZeroAndScaledByThePeriod) {
    LA_RealVector* axis = LA_RealVector::New(0);
    GUI2D_Transform::frequencyAxis(8, 0.5, *axis);
    // The step is 2 pi / (count * period), here 2 pi / (8 * 0.5).
    const double d = 2.0 * PI / 4.0;
    std::vector<double> expected;
    // An even count cannot be symmetric about zero: there are four negative frequencies, zero at
    // index 4 and three positive ones.
    for (int i = -4; i < 4; ++i)
        expected.push_back(i * d);
    ASSERT_EQ(axis->getDimension(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR((*axis)[i], expected[i], 1e-12);
    // A period of 0 would give an infinite step: the axis uses 1 instead.
    GUI2D_Transform::frequencyAxis(4, 0.0, *axis);
    // The same vector is reused and must shrink from 8 to 4 values. The step is 2 pi / (4 * 1),
    // and the last index holds one step.
    EXPECT_NEAR((*axis)[3], 2.0 * PI / 4.0, 1e-12);
    EXPECT_NEAR((*axis)[0], -PI, 1e-12);
    GUI2D_Transform::frequencyAxis(0, 1.0, *axis);
    EXPECT_EQ(axis->getDimension(), 0u);
    axis->Delete();
}

TEST(TransformValues, LogYAloneKeepsXAndFloorsTinyValues) {
    const Transformed t =
        run({1, 2, 3, 4}, {100, -0.001, 0, 1e-60}, false, true, false, false, 10, 1, 1);
    EXPECT_EQ(t.x, (std::vector<double>{1, 2, 3, 4}));
    ASSERT_EQ(t.y.size(), 4u);
    // The logarithm is log10 of the absolute value: 100 gives 2 and -0.001 gives -3. For 1e-60 it
    // would be -60, which is raised to the floor of -50, as is the infinite result for 0. The
    // power 10 plays no part without an FFT.
    EXPECT_NEAR(t.y[0], 2.0, 1e-12);
    EXPECT_NEAR(t.y[1], -3.0, 1e-12);
    EXPECT_EQ(t.y[2], -50.0);
    EXPECT_EQ(t.y[3], -50.0);
}

TEST(TransformValues, YFftAloneTakesTheLastValuesCentredOverTheFrequencyAxis) {
    // The two leading 9s are the values to be skipped: with p = 3 the last 8 of the 10 are
    // transformed, and taking the first 8 would change the spectrum.
    const std::vector<double> y = {9, 9, 1, 3, -2, 5, 0.5, 4, -1, 2};
    const Transformed t =
        run({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, y, false, false, false, true, 3, 0.5, 7.0);
    const std::vector<double> spectrum = centred(directDft(y, 8));
    ASSERT_EQ(t.y.size(), 8u);
    ASSERT_EQ(t.x.size(), 8u);
    // Uses the x period 0.5, as the axis replaces the x values; the y period 7.0 must have no
    // influence.
    const double d = 2.0 * PI / 4.0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(t.y[i], spectrum[i], 1e-9) << i;
        EXPECT_NEAR(t.x[i], (i - 4) * d, 1e-12) << i;
    }
}

// The mirrored case: the x values become the spectrum and the y values are replaced by the
// frequency axis, scaled with the y period as 2 pi / (8 * 0.25). The logarithm belongs to x and
// must leave that axis alone.
TEST(TransformValues, LogXWithXFftLogsTheSpectrumOnceOverTheYAxis) {
    const std::vector<double> x = {1, 4, 2, 8, 5, 7, 3, 6};
    const Transformed t = run(x, {0, 0, 0, 0, 0, 0, 0, 0}, true, false, true, false, 3, 1.0, 0.25);
    const std::vector<double> spectrum = centred(directDft(x, 8));
    ASSERT_EQ(t.x.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(t.x[i], std::log10(spectrum[i]), 1e-9) << i;
        EXPECT_NEAR(t.y[i], (i - 4) * 2.0 * PI / 2.0, 1e-12) << i;
    }
}

// With both axes transformed no frequency axis is needed, and the moduli stay in their natural
// order with the zero frequency at index 0. The halves are exchanged when a single axis is
// transformed.
TEST(TransformValues, BothFftsGiveTheUnshiftedModuli) {
    const std::vector<double> x = {1, 2, 3, 4, 0, -1, 5, 2};
    const std::vector<double> y = {3, 1, 4, 1, 5, 9, 2, 6};
    const Transformed t = run(x, y, false, false, true, true, 3, 1, 1);
    const std::vector<double> sx = directDft(x, 8), sy = directDft(y, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(t.x[i], sx[i], 1e-9);
        EXPECT_NEAR(t.y[i], sy[i], 1e-9);
    }
}

TEST(TransformValues, LogXWithYFftAloneLogsTheFrequencyAxis) {
    // The logarithm of x acts on the frequency axis that has replaced the x values, not on 0, 1,
    // 2, 3. The step is 2 pi / (4 * 1) = pi / 2.
    const Transformed t = run({0, 1, 2, 3}, {1, 0, -1, 0}, true, false, false, true, 2, 1.0, 1.0);
    ASSERT_EQ(t.x.size(), 4u);
    // Axis -pi, -pi/2, 0, pi/2, then log10 |.|, 0 floored at -50.
    EXPECT_NEAR(t.x[0], std::log10(PI), 1e-12);
    EXPECT_NEAR(t.x[1], std::log10(PI / 2), 1e-12);
    EXPECT_EQ(t.x[2], -50.0);
    EXPECT_NEAR(t.x[3], std::log10(PI / 2), 1e-12);
}

TEST(TransformValues, ShortCurvesUseTheValuesTheyHoldForTheAxis) {
    // Five values with p = 10: the last four are transformed and the axis spans four values.
    const Transformed t =
        run({0, 1, 2, 3, 4}, {7, 1, 0, -1, 0}, false, false, false, true, 10, 2.0, 1.0);
    ASSERT_EQ(t.y.size(), 4u);
    ASSERT_EQ(t.x.size(), 4u);
    // The step must follow the 4 values really used, not 2^10 = 1024; otherwise the axis would be
    // far too narrow for the spectrum.
    const double d = 2.0 * PI / (2.0 * 4.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(t.x[i], (i - 2) * d, 1e-12);
    // Empty curves stay empty.
    const Transformed e = run({}, {}, true, true, true, false, 3, 1, 1);
    EXPECT_TRUE(e.x.empty());
    EXPECT_TRUE(e.y.empty());
}

TEST(TransformValues, SineSpectrumPeaksAtItsAngularFrequency) {
    // 300 samples every 0.05 s of a sine of 3.3 Hz, i.e. omega = 20.73 rad/s (between bins).
    const double step = 0.05, omega = 2.0 * PI * 3.3;
    std::vector<double> t, y;
    for (int j = 0; j < 300; ++j) {
        t.push_back(j * step);
        y.push_back(std::sin(omega * j * step));
    }
    const Transformed r = run(t, y, false, false, false, true, 8, step, 1.0);
    ASSERT_EQ(r.x.size(), 256u);
    // Of the 300 samples the last 256 count. The sine then starts at another phase, which does not
    // move the peak of the moduli.
    const std::vector<double> reference = centred(directDft(y, 256));
    // Index 128 is the zero frequency. The search goes through positive frequencies alone, because
    // a real signal has an equal peak on the negative side.
    std::size_t peak = 128;
    for (std::size_t i = 0; i < 256; ++i) {
        EXPECT_NEAR(r.y[i], reference[i], 1e-8);
        if (r.x[i] > 0 && r.y[i] > r.y[peak])
            peak = i;
    }
    // The bins are 2 pi / 12.8 = 0.49 rad/s apart. The sine lies at 3.3 * 12.8 = 42.24 bins, so
    // the nearest one, 42 * 0.49 = 20.62, is less than a bin away from 20.73.
    const double bin = 2.0 * PI / (256 * step);
    EXPECT_NEAR(r.x[peak], omega, bin);
    EXPECT_GT(r.x[peak], 0.0);
}

using TransformWindows = PlotWindowTest;

TEST_F(TransformWindows, LogYOpensAChildWindowOverThePlotWithTheNamedTexts) {
    GUI2D_PlotterWindow& w = makeWindow();
    // A position other than the origin, so that the comparison of the two positions below means
    // something.
    w.move(40, 30);
    GUI2D_Plotter& plotter = *w.getPlotter();
    plotter.setTitle("T");
    plotter.setXLabel("t");
    plotter.setYLabel("L");
    addCurve(w, {1, 2, 3}, {10, 100, 0}, "a", 200, 10, 20);
    addCurve(w, {1, 2}, {1, 1000}, "b");
    (*plotter.getCurves())[1].setShown(false);
    // Only the logarithm of y is asked for, so the power and the periods have no effect, and the
    // curves keep their 3 and 2 points.
    GUI2D_PlotterWindow* t = plotter.transform(false, true, false, false, 10, 1.0, 1.0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(w.getChild(w.getId(t)), t);
    EXPECT_EQ(t->getName(), GUI_Object::translate("Veltrane Tools") + " -  LOG(Y)");
    GUI2D_Plotter& q = *t->getPlotter();
    EXPECT_EQ(q.getTitle(), "T LOG(Y)");
    // An axis without a transform loses its label "t" and gets a single space, while the title is
    // kept and extended.
    EXPECT_EQ(q.getXLabel(), " ");
    EXPECT_EQ(q.getYLabel(), " LOG(L)");
    ASSERT_EQ(q.getPlotsNumber(), 2);
    const GUI2D_Curve& a = (*q.getCurves())[0];
    const GUI2D_Curve& b = (*q.getCurves())[1];
    EXPECT_EQ(a.getName(), "a");
    EXPECT_EQ(values(*a.getX()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(values(*a.getY()), (std::vector<double>{1, 2, -50}));
    EXPECT_EQ(a.getColor()->getRed(), 200);
    // The colour has the same components but is a separate object, so a later colour change in one
    // window leaves the other as it is.
    EXPECT_NE(a.getColor(), (*plotter.getCurves())[0].getColor());
    // The curve was hidden in the source plot; the new window shows it nevertheless.
    EXPECT_TRUE(b.isShown());
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->pos(), w.pos());
    EXPECT_EQ(t->size(), w.size());
    // The current plot is left as it was.
    EXPECT_EQ(values(*(*plotter.getCurves())[0].getY()), (std::vector<double>{10, 100, 0}));
    EXPECT_FALSE((*plotter.getCurves())[1].isShown());
}

TEST_F(TransformWindows, NoTransformCopiesAndAnEmptyPlotGivesAnEmptyWindow) {
    GUI2D_PlotterWindow& w = makeWindow();
    w.getPlotter()->setTitle("Old");
    GUI2D_PlotterWindow* t = w.getPlotter()->transform(false, false, false, false, 3, 1, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPlotsNumber(), 0);
    // The text for no transform is a single space, and it is appended to the title like any other.
    EXPECT_EQ(t->getPlotter()->getTitle(), "Old ");
    EXPECT_EQ(t->getPlotter()->getXLabel(), " ");
    EXPECT_EQ(t->getPlotter()->getYLabel(), " ");
    // A plotter that lies in no window has nowhere to open one.
    GUI2D_Plotter* lone = GUI2D_Plotter::New();
    // The result is null even with every transform requested, so callers have to check it before
    // using the window.
    EXPECT_EQ(lone->transform(true, true, true, true, 3, 1, 1), nullptr);
    lone->Delete();
}
