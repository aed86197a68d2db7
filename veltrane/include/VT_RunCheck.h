// VT_RunCheck: what a run verifies of its problem outside the solvers: before anything is
// allocated, that every value it uses is a finite number in its domain and that the model fits
// in the memory the machine can give; during the time loop, that the values about to be
// recorded are still finite numbers. Each refusal prints one line naming the value.
#pragma once

#include "VT_Object.h"

#include <string>
#include <vector>

class VT_Problem;

class VT_RunCheck : public VT_Object {
public:
    /// The checks made before a run builds its grid: the values, then the memory. 0, or the
    /// negative status of the first refusal (its line printed).
    static int checkBeforeRun(const VT_Problem& problem);

    /// Every physical and numerical value that a run of problem reads: 0, or
    /// VT_Problem::CONFIGURATION_ERROR with a line naming the first value refused.
    static int checkValues(const VT_Problem& problem);

    /// Bytes that a run of problem holds at its peak: the grid, the fields, the densities of
    /// every frequency class and the parameter snapshot written before the loop. Infinite
    /// when the grid's size cannot be known.
    static double estimateMemory(const VT_Problem& problem);
    /// 0, or VT_Problem::MEMORY_ERROR with a line giving the sizes when estimateMemory exceeds
    /// getMemoryBudget.
    static int checkMemory(const VT_Problem& problem);
    /// Bytes that a run may take: the machine's budget (COM_Memory::budgetBytes), or the
    /// budget set by setMemoryBudget.
    static double getMemoryBudget();
    /// A fixed budget in bytes in place of the machine's; 0 returns to the machine's.
    static void setMemoryBudget(double bytes) { mMemoryBudget = bytes; }

    /// The values that step `step` is about to record: E at every vertex and the densities of
    /// every frequency class at the probe vertices `probes`. 0, or
    /// VT_Problem::NON_FINITE_ERROR with a line naming the step and the value.
    static int checkFinite(const VT_Problem& problem, unsigned long step,
                           const std::vector<unsigned long>& probes);

protected:
    VT_RunCheck() { setType("VT_RunCheck"); }
    ~VT_RunCheck() override = default;

private:
    /// The fixed budget of setMemoryBudget, or 0.
    static double mMemoryBudget;
};
