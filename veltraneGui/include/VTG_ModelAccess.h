// VTG_ModelAccess: the one road from a panel or window of the parameters window to the model:
// the root panel's window (a child window), its main window, the application, the problem and
// the problem's components. Every refresh and commit of the data panels walks it again, so a
// panel always edits the model the application holds now.
#pragma once

class GUI_ChildWindow;
class GUI_ParentPanel;
class GUI_ParentWindow;
class VT_1DMaxwell;
class VT_1DMilieu;
class VT_1DProblem;
class VT_IncidentFields;

class VTG_ModelAccess {
public:
    /// The window of the panel's root panel when it is a child window; null otherwise.
    static GUI_ChildWindow* getDataWindow(GUI_ParentPanel& panel);
    /// The model of the application of the window's main window when it is a one-dimensional
    /// problem; null when a link is missing or of another class.
    static VT_1DProblem* getProblem(GUI_ParentWindow& window);
    /// The same, from the panel's data window.
    static VT_1DProblem* getProblem(GUI_ParentPanel& panel);
    /// The problem's medium when it is one-dimensional; null otherwise.
    static VT_1DMilieu* getMilieu(VT_1DProblem* problem);
    /// The problem's field system when it is one-dimensional; null otherwise.
    static VT_1DMaxwell* getMaxwell(VT_1DProblem* problem);
    /// The incident fields of the problem's one-dimensional field system; null otherwise.
    static VT_IncidentFields* getIncidentFields(VT_1DProblem* problem);

    VTG_ModelAccess() = delete;
};
