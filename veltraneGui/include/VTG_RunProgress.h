// VTG_RunProgress: the progress window of a simulation run, the output sink to which the engine
// reports the step it has reached; it lives for one run.
#pragma once

#include "GUI_Progress.h"

class VTG_RunProgress : public GUI_Progress {
public:
    /// A window for nTotalSteps steps, captioned "Veltrane Solving...", its top-left corner at
    /// the centre of win; the caller releases it with Delete when the run has returned.
    static VTG_RunProgress* New(GUI_ParentWindow& win, int nTotalSteps) {
        return new VTG_RunProgress(win, nTotalSteps);
    }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

protected:
    VTG_RunProgress(GUI_ParentWindow& win, int nTotalSteps);
    ~VTG_RunProgress() override = default;
};
