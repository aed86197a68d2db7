// Full redraws of a 1000 x 700 plot panel, offscreen: one curve of 1 000 000 points and ten
// curves of 100 000 points, over the whole range and zoomed onto a tenth of it (where the
// clipping must reject what lies outside the view without drawing it).
#include "COM_Color.h"
#include "GUI2D_Plotter.h"
#include "LA_RealVector.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_plot";
    static char* argv[] = {name, nullptr};
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

/// curves curves of points points each: damped oscillations of different frequencies, as
/// probe recordings look.
GUI2D_Plotter* makePlot(int curves, int points) {
    application();
    GUI2D_Plotter* plotter = GUI2D_Plotter::New();
    plotter->resize(1000, 700);
    LA_RealVector* x = LA_RealVector::New(static_cast<std::uint32_t>(points));
    LA_RealVector* y = LA_RealVector::New(static_cast<std::uint32_t>(points));
    for (int c = 0; c < curves; ++c) {
        const double frequency = 40.0 + 7.0 * c;
        for (int i = 0; i < points; ++i) {
            const double t = static_cast<double>(i) / points;
            (*x)[i] = t * 1e-12;
            (*y)[i] = std::exp(-2.0 * t) * std::sin(2 * M_PI * frequency * t) * 1e8;
        }
        COM_Color* colour = COM_Color::New(40 * c % 256, 80, 255 - 20 * c);
        plotter->addPlot(*x, *y, "E" + std::to_string(c), true, *colour);
        colour->Delete();
    }
    x->Delete();
    y->Delete();
    plotter->redraw(); // borders grow once
    return plotter;
}

void redraw(benchmark::State& state) {
    const int curves = static_cast<int>(state.range(0));
    const int points = static_cast<int>(state.range(1));
    const bool zoomed = state.range(2) != 0;
    GUI2D_Plotter* plotter = makePlot(curves, points);
    if (zoomed) {
        plotter->zoom(0.1);
        plotter->redraw();
    }
    for (auto _ : state) {
        plotter->redraw();
        benchmark::DoNotOptimize(plotter->getPicture().cacheKey());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(curves) * points);
    plotter->Delete();
}

BENCHMARK(redraw)
    ->ArgNames({"curves", "points", "zoomed"})
    ->Args({1, 1000000, 0})
    ->Args({1, 1000000, 1})
    ->Args({10, 100000, 0})
    ->Args({10, 100000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
