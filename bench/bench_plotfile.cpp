// Saving and loading the plot file of a window of many long curves, as a project of many
// probes keeps it: the cost per value must stay flat as the file grows. Each load checks that
// the values come back to seven significant digits. Then files that no window writes but the
// format allows, many curves naming one stored vector and one curve listed many times: their
// loading, painting and saving must cost in proportion to the file, not to the curves times
// their values.
#include "COM_Color.h"
#include "GUI2D_Curve.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_RootWindow.h"
#include "LA_RealVector.h"
#include "PlotDocuments.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_plotfile";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

/// A plot window of the main window with curves of points values each.
GUI2D_PlotterWindow& plotWindow(GUI_RootWindow& main, long curves, long points) {
    GUI2D_PlotterWindow* w = GUI2D_PlotterWindow::New(main, "bench", false);
    w->Delete();
    const auto n = static_cast<std::uint32_t>(points);
    LA_RealVector* x = LA_RealVector::New(n);
    LA_RealVector* y = LA_RealVector::New(n);
    COM_Color* c = COM_Color::New(200, 30, 30);
    for (long k = 0; k < curves; ++k) {
        for (std::uint32_t i = 0; i < n; ++i) {
            (*x)[static_cast<int>(i)] = 1e-15 * i;
            (*y)[static_cast<int>(i)] = std::sin(0.001 * i * (k + 1)) * std::exp(-1e-4 * i) * 3e7;
        }
        w->addPlot(*x, *y, "curve " + std::to_string(k), *c);
    }
    c->Delete();
    y->Delete();
    x->Delete();
    return *w;
}

std::string folder() {
    char pattern[] = "/tmp/bench_plotfile.XXXXXX";
    const char* made = mkdtemp(pattern);
    return made != nullptr ? std::string(made) + "/" : std::string("./");
}

/// The largest error of the loaded values relative to each curve's largest magnitude.
double largestError(const GUI2D_Plotter& a, const GUI2D_Plotter& b) {
    if (a.getPlotsNumber() != b.getPlotsNumber())
        return INFINITY;
    double worst = 0.0;
    for (unsigned long k = 0; k < a.getCurves()->size(); ++k) {
        const GUI2D_Curve& ca = (*a.getCurves())[k];
        const GUI2D_Curve& cb = (*b.getCurves())[k];
        const LA_RealVector& ya = *ca.getY();
        const LA_RealVector& yb = *cb.getY();
        if (ya.getDimension() != yb.getDimension())
            return INFINITY;
        for (std::uint32_t i = 0; i < ya.getDimension(); ++i) {
            const int j = static_cast<int>(i);
            worst = std::max(worst, std::fabs(ya[j] - yb[j]) / ca.getAbsYMax());
        }
    }
    return worst;
}

void saveAndLoad(benchmark::State& state) {
    application();
    const long curves = state.range(0);
    const long points = state.range(1);
    GUI_RootWindow* main = GUI_RootWindow::New("bench", false);
    GUI2D_PlotterWindow& saved = plotWindow(*main, curves, points);
    const std::string path = folder();
    saved.setSavingPath(path);
    saved.setSavingFile("plotter_window_saving_1.xml");
    double worst = 0.0;
    for (auto _ : state) {
        saved.save();
        GUI2D_PlotterWindow* loaded = GUI2D_PlotterWindow::New(*main, "loaded", false);
        loaded->setSavingPath(path);
        loaded->setSavingFile("plotter_window_saving_1.xml");
        loaded->load();
        state.PauseTiming();
        worst = std::max(worst, largestError(*saved.getPlotter(), *loaded->getPlotter()));
        loaded->close(false);
        loaded->Delete();
        state.ResumeTiming();
    }
    // Seven significant digits: the real form keeps six after the point.
    if (worst > 5e-7)
        state.SkipWithError("values did not come back to seven digits");
    state.counters["values"] = static_cast<double>(2 * curves * points);
    state.SetItemsProcessed(state.iterations() * 2 * curves * points);
    std::remove((path + "plotter_window_saving_1.xml").c_str());
    rmdir(path.c_str());
    main->Delete();
}

BENCHMARK(saveAndLoad)
    ->Args({10, 1000})
    ->Args({100, 1000})
    ->Args({100, 10000})
    ->Args({1000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Loads, paints and saves again the plot file that make writes from the file of a window of
/// one curve of `points` values; the time per byte of the file must not grow with the curves.
void loadPaintAndSave(benchmark::State& state,
                      const std::function<std::string(const std::string&)>& make) {
    application();
    const long points = state.range(1);
    GUI_RootWindow* main = GUI_RootWindow::New("bench", false);
    const std::string path = folder();
    GUI2D_PlotterWindow& one = plotWindow(*main, 1, points);
    one.setSavingPath(path);
    one.setSavingFile("one.xml");
    one.save();
    const std::string text = make(readFile(path + "one.xml"));
    if (text.empty()) {
        state.SkipWithError("no document made");
        main->Delete();
        return;
    }
    {
        std::ofstream out(path + "plotter_window_saving_1.xml", std::ios::binary);
        out << text;
    }
    double saved = 0.0;
    int curves = 0;
    for (auto _ : state) {
        GUI2D_PlotterWindow* loaded = GUI2D_PlotterWindow::New(*main, "loaded", false);
        loaded->resize(1000, 700);
        loaded->setSavingPath(path);
        loaded->setSavingFile("plotter_window_saving_1.xml");
        loaded->load();
        loaded->grab();
        loaded->setSavingFile("again.xml");
        loaded->save();
        state.PauseTiming();
        curves = loaded->getPlotsNumber();
        saved = static_cast<double>(readFile(path + "again.xml").size());
        loaded->close(false);
        loaded->Delete();
        state.ResumeTiming();
    }
    state.counters["curves"] = curves;
    state.counters["file bytes"] = static_cast<double>(text.size());
    state.counters["saved bytes"] = saved;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    for (const char* name : {"one.xml", "plotter_window_saving_1.xml", "again.xml"})
        std::remove((path + name).c_str());
    rmdir(path.c_str());
    main->Delete();
}

void sharedVector(benchmark::State& state) {
    const int curves = static_cast<int>(state.range(0));
    loadPaintAndSave(state, [curves](const std::string& one) {
        return PlotDocuments::sharedVectorDocument(one, curves);
    });
}

void repeatedCurve(benchmark::State& state) {
    const int times = static_cast<int>(state.range(0));
    loadPaintAndSave(state, [times](const std::string& one) {
        return PlotDocuments::repeatedCurveDocument(one, times);
    });
}

BENCHMARK(sharedVector)
    ->ArgNames({"curves", "points"})
    ->Args({1000, 10000})
    ->Args({10000, 10000})
    ->Args({100000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(repeatedCurve)
    ->ArgNames({"times", "points"})
    ->Args({1000, 10000})
    ->Args({10000, 10000})
    ->Args({100000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
