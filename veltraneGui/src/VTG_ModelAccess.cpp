// VTG_ModelAccess: each link tested by its run-time class; a missing link ends the road.
#include "VTG_ModelAccess.h"

#include "GUI_Application.h"
#include "GUI_ChildWindow.h"
#include "GUI_ParentPanel.h"
#include "GUI_RootPanel.h"
#include "VTG_MainWindow.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_IncidentFields.h"

// Walks from a panel or window to the model objects behind it. The panel's root panel gives the
// child window, that window's root gives the main window, and the application found there gives
// the problem. Medium, Maxwell system and incident fields are then taken from the problem. The
// getters that take a problem accept null and hand it on, so a caller can chain them and test the
// last result.
GUI_ChildWindow* VTG_ModelAccess::getDataWindow(GUI_ParentPanel& panel) {
    GUI_RootPanel* root = panel.getRoot();
    return root != nullptr ? dynamic_cast<GUI_ChildWindow*>(root->getWindow()) : nullptr;
}

VT_1DProblem* VTG_ModelAccess::getProblem(GUI_ParentWindow& window) {
    auto* main = dynamic_cast<VTG_MainWindow*>(window.getRoot());
    if (main == nullptr)
        return nullptr;
    GUI_Application* application = main->getApplication();
    return application != nullptr ? dynamic_cast<VT_1DProblem*>(application->getModel()) : nullptr;
}

VT_1DProblem* VTG_ModelAccess::getProblem(GUI_ParentPanel& panel) {
    GUI_ChildWindow* window = getDataWindow(panel);
    return window != nullptr ? getProblem(*window) : nullptr;
}

VT_1DMilieu* VTG_ModelAccess::getMilieu(VT_1DProblem* problem) {
    return problem != nullptr ? dynamic_cast<VT_1DMilieu*>(problem->getMilieu()) : nullptr;
}

VT_1DMaxwell* VTG_ModelAccess::getMaxwell(VT_1DProblem* problem) {
    return problem != nullptr ? dynamic_cast<VT_1DMaxwell*>(problem->getMaxwellSystem()) : nullptr;
}

// Passes a null problem on through getMaxwell, so a non-null result also proves that the problem
// and its Maxwell system exist.
VT_IncidentFields* VTG_ModelAccess::getIncidentFields(VT_1DProblem* problem) {
    VT_1DMaxwell* maxwell = getMaxwell(problem);
    return maxwell != nullptr ? maxwell->getIncidentFields() : nullptr;
}
