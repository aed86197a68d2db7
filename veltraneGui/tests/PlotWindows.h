// What the visualisation tests read of the windows a user sees: the child windows of one kind,
// and the names of a plot window's curves.
#pragma once

#include "COM_Array.h"
#include "GUI2D_Curve.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_ParentWindow.h"

#include <string>
#include <vector>

/// The child windows of w that are a W, in the order of their identity numbers.
template <class W> std::vector<W*> childrenOf(GUI_ParentWindow& w) {
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    w.getChildren(*children);
    std::vector<W*> found;
    for (unsigned long i = 0; i < children->size(); ++i)
        if (auto* child = dynamic_cast<W*>(children->get(i)))
            found.push_back(child);
    children->Delete();
    return found;
}

inline std::vector<std::string> curveNames(const GUI2D_PlotterWindow& plot) {
    std::vector<std::string> out;
    const COM_Array<GUI2D_Curve>& curves = *plot.getPlotter()->getCurves();
    for (unsigned long i = 0; i < curves.size(); ++i)
        out.push_back(curves[i].getName());
    return out;
}
