// VTG_FieldHints: one table of the number fields of the parameters and frequencies windows
// (panel, field id, hint), applied to the widgets once the panels are built.
#include "VTG_FieldHints.h"

#include "GUI_ActionComponent.h"
#include "GUI_LineEdit.h"
#include "GUI_ParentPanel.h"
#include "GUI_SpinBox.h"
#include "VTG_FrequenciesRootPanel.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_NumericalDataMilieuPanel.h"
#include "VTG_PhysicalDataBlochPanel.h"
#include "VTG_PhysicalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"

#include <QWidget>

namespace {
// Gives number fields their tooltips from one table. Each line edit or spin box below a window is
// matched by its flag id together with the type of the nearest panel above it, and the text of the
// matching row is translated and set. The panels must exist before apply runs, because it visits
// the widgets present at that moment and does not follow later additions.
struct Hint {
    const char* panelType;
    unsigned char id;
    const char* key;
};

using Milieu = VTG_PhysicalDataMilieuPanel;
using Maxwell = VTG_PhysicalDataMaxwellPanel;
using Bloch = VTG_PhysicalDataBlochPanel;

// The key is both the English text and the argument of translate, so rewording a row also changes
// what is looked up. The type name has to be one that the panel's instanceOf accepts; a misspelt
// name does not fail to compile, the field just stays without a hint. A field moved to another
// panel needs its row changed as well.
const Hint HINTS[] = {
    {"VTG_PhysicalDataMilieuPanel", Milieu::COMPO_LE_LONG,
     "Length of the whole computing domain (m)"},
    {"VTG_PhysicalDataMilieuPanel", Milieu::COMPO_LE_IND,
     "Refractive index of the background, over the whole domain (no unit)"},
    {"VTG_PhysicalDataMilieuPanel", Milieu::COMPO_LE_DEB,
     "Where the resonant medium begins (% of the domain length, 0 to 100)"},
    {"VTG_PhysicalDataMilieuPanel", Milieu::COMPO_LE_FIN,
     "Where the resonant medium ends (% of the domain length, 0 to 100)"},
    {"VTG_PhysicalDataMaxwellPanel", Maxwell::COMPO_LASER_COEF,
     "Reflector factor R of the laser modes (no unit)"},
    {"VTG_PhysicalDataMaxwellPanel", Maxwell::COMPO_DIMENSION,
     "Number of transverse field components (1 or 2)"},
    {"VTG_PhysicalDataMaxwellPanel", Maxwell::COMPO_LE_E_MAX,
     "Peak amplitude of the incident field (V/m)"},
    {"VTG_PhysicalDataMaxwellPanel", Maxwell::COMPO_LE_LAMBDA,
     "Carrier wavelength of the incident field (m)"},
    {"VTG_PhysicalDataMaxwellPanel", Maxwell::COMPO_LE_DURATION,
     "Duration of the incident pulse (s)"},
    {"VTG_PhysicalDataBlochPanel", Bloch::COMPO_LE_N_ATOMS,
     "Density of atoms in the medium, all classes together (m^-3)"},
    {"VTG_PhysicalDataBlochPanel", Bloch::COMPO_LE_TEMP,
     "Temperature of the atoms, used by the PAULI relaxation (K)"},
    {"VTG_PhysicalDataBlochPanel", Bloch::COMPO_LE_COL, "Dephasing rate of the coherences (1/s)"},
    {"VTG_NumericalDataMilieuPanel", VTG_NumericalDataMilieuPanel::COMPO_SB_DISCR,
     "Grid points per carrier wavelength (1 to 1000)"},
    {"VTG_NumericalDataMaxwellPanel", VTG_NumericalDataMaxwellPanel::COMPO_LE_TIME,
     "Number of time steps of a run (a positive whole number)"},
    {"VTG_NumericalDataMaxwellPanel", VTG_NumericalDataMaxwellPanel::COMPO_LE_CFL,
     "Courant number: dt = C.F.L. x dz / c (0 to 1)"},
    {"VTG_NumericalDataBlochPanel", VTG_NumericalDataBlochPanel::COMPO_LE_CONV,
     "Relative tolerance of the iterative solvers (1e-24 to 0.1)"},
    {"VTG_FrequenciesRootPanel", VTG_FrequenciesRootPanel::COMPO_SB_ELN,
     "Number of energy levels of every atom (1 to 100)"},
    {"VTG_FrequenciesRootPanel", VTG_FrequenciesRootPanel::COMPO_LE_MEAN,
     "Mean of the level frequencies drawn for the classes (rad/s)"},
    {"VTG_FrequenciesRootPanel", VTG_FrequenciesRootPanel::COMPO_LE_TYPE,
     "Standard deviation of the level frequencies drawn for the classes (rad/s)"},
};

// The panel a component is placed on: the nearest framework panel among its parents.
const GUI_ParentPanel* panelOf(const QWidget& widget) {
    // The walk starts at the parent, so the widget itself is never taken as its own panel, and it
    // stops at the first panel found. With nested panels, the innermost one decides which rows
    // apply.
    for (const QWidget* up = widget.parentWidget(); up != nullptr; up = up->parentWidget())
        if (const auto* panel = dynamic_cast<const GUI_ParentPanel*>(up))
            return panel;
    return nullptr;
}
} // namespace

void VTG_FieldHints::apply(QWidget& window) {
    // Qt's findChildren searches the whole tree below the window, not just direct children, so
    // fields on nested pages are reached too.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (dynamic_cast<GUI_LineEdit*>(widget) == nullptr &&
            dynamic_cast<GUI_SpinBox*>(widget) == nullptr)
            continue;
        const GUI_ParentPanel* panel = panelOf(*widget);
        if (panel == nullptr)
            continue;
        // A reference cast throws std::bad_cast on failure instead of giving null. It relies on
        // the filter above, which lets through just line edits and spin boxes.
        const auto& component = dynamic_cast<const GUI_ActionComponent&>(*widget);
        // Both id and panel type must match, since the ids are constants of separate panel
        // classes. For example, COMPO_LE_LONG on a VTG_PhysicalDataMilieuPanel gets the domain
        // length text. The search does not stop at a match, so a later matching row would replace
        // the tooltip of an earlier one.
        for (const Hint& hint : HINTS)
            if (hint.id == component.getFlagId() && panel->instanceOf(hint.panelType))
                widget->setToolTip(GUI_Object::toQString(GUI_Object::translate(hint.key)));
    }
}
