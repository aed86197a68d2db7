// Fixture of the plotter's widget tests: plotters made and released within each test, curves
// from value lists, and the offscreen picture of a panel read pixel by pixel.
#pragma once

#include "COM_Color.h"
#include "GUI2D_Plotter.h"
#include "GuiTest.h"
#include "LA_RealVector.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>

#include <vector>

class PlotTest : public GuiTest {
protected:
    void TearDown() override {
        for (GUI2D_Plotter* p : mPlotters)
            p->Delete();
        mPlotters.clear();
        GuiTest::TearDown();
    }

    /// A plotter without parent, of width x height pixels, released after the test.
    GUI2D_Plotter& makePlotter(int width = 400, int height = 300) {
        GUI2D_Plotter* p = GUI2D_Plotter::New();
        p->resize(width, height);
        mPlotters.push_back(p);
        return *p;
    }

    static void addCurve(GUI2D_Plotter& p, const std::vector<double>& x,
                         const std::vector<double>& y, const std::string& name,
                         const QColor& colour = Qt::green, bool shown = true) {
        LA_RealVector* vx = LA_RealVector::New(static_cast<std::uint32_t>(x.size()));
        LA_RealVector* vy = LA_RealVector::New(static_cast<std::uint32_t>(y.size()));
        for (std::size_t i = 0; i < x.size(); ++i)
            (*vx)[static_cast<int>(i)] = x[i];
        for (std::size_t i = 0; i < y.size(); ++i)
            (*vy)[static_cast<int>(i)] = y[i];
        COM_Color* c = COM_Color::New(colour.red(), colour.green(), colour.blue());
        p.addPlot(*vx, *vy, name, shown, *c);
        c->Delete();
        vx->Delete();
        vy->Delete();
    }

    /// The panel painted as on the screen (a paint event into the offscreen picture).
    static QImage render(GUI2D_Plotter& p) { return p.grab().toImage(); }

    static int lineHeight(const GUI2D_Plotter& p) { return QFontMetrics(p.font()).height(); }

    static bool isColour(const QImage& image, int x, int y, const QColor& colour) {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return false;
        return QColor(image.pixel(x, y)).rgb() == colour.rgb();
    }
    /// Pixels of that colour in the rectangle [x0, x1] x [y0, y1].
    static int count(const QImage& image, const QColor& colour, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += isColour(image, x, y, colour) ? 1 : 0;
        return n;
    }

private:
    std::vector<GUI2D_Plotter*> mPlotters;
};
