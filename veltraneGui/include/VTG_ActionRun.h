// VTG_ActionRun: the Run command: refuses a model that the engine would not run, leaving the
// project as it was; otherwise backs the model up, clears the project folder's old results,
// runs the engine on the model behind the progress window and tells the user the outcome.
#pragma once

#include "GUI_Action.h"
#include "VT_RunReason.h"

#include <string>

class VTG_ActionRun : public GUI_Action {
    Q_OBJECT

public:
    static VTG_ActionRun* New() { return new VTG_ActionRun(); }
    static VTG_ActionRun* New(GUI_ParentWindow& win) { return new VTG_ActionRun(win); }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// The message box of a run's outcome: its caption and its text, both translated, and
    /// whether it tells of a failure (shown with the warning icon).
    struct Outcome {
        std::string messageType;
        std::string message;
        bool failure = false;
    };
    /// The outcome of a run that returned status; for a failure the command has no text of
    /// its own for, the engine's reason: its sentence with its parts, translated, or when it
    /// has none its line (shown translated when the dictionary has it).
    static Outcome outcome(int status, const std::string& reason,
                           const VT_RunReason& translatable = VT_RunReason());
    /// The reason's sentence in the user's language with its parts put in: labels translated
    /// (without the colon that ends some of them in the window), values as they stand.
    static std::string reasonText(const VT_RunReason& reason);
    /// The backup's name, written in the working directory: the model file name followed by
    /// "~"; empty when the model file name is not a plain file name.
    static std::string backupFileName(const std::string& modelFileName);

public slots:
    void toDo() override;

protected:
    VTG_ActionRun();
    explicit VTG_ActionRun(GUI_ParentWindow& win);
    ~VTG_ActionRun() override = default;

    void initComponents();
};
