// Saving and loading the plot file of a window of many long curves, as a project of many
// probes keeps it: the cost per value must stay flat as the file grows. Each load checks that
// the values come back to seven significant digits.
#include "COM_Color.h"
#include "GUI2D_Curve.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_RootWindow.h"
#include "LA_RealVector.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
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

} // namespace
