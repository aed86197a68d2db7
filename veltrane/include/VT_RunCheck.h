// VT_RunCheck: what a run verifies of its problem outside the solvers: before anything is
// allocated, that every value it uses is a finite number in its domain and that the model fits
// in the memory the machine can give; during the time loop, that the values about to be
// recorded are still finite numbers. Each refusal prints one line naming the value and keeps it
// as a reason the program shows translated (VT_RunReason).
#pragma once

#include "VT_Object.h"

#include <string>
#include <vector>

class VT_Problem;

class VT_RunCheck : public VT_Object {
public:
    /// A value the checks name: its name in the trace lines, and its label in the reasons (the
    /// name under which the parameters window shows it; a dictionary key).
    struct Label {
        const char* name;
        const char* label;
    };
    /// The labels of the values the checks name.
    static constexpr Label LABELS[] = {
        {"number of time steps", "Time Steps Number"},
        {"numerical method", "Numerical Method"},
        {"refractive index", "Milieu Index Property"},
        {"medium length", "Domain Length"},
        // The grid's characteristic length is the wavelength, set with it.
        {"characteristic length", "Wave Length"},
        {"discretization number", "Number of Points by Wave Length"},
        {"starting position of the medium", "Milieu Begining Position"},
        {"ending position of the medium", "Milieu Ending Position"},
        {"number of probe positions", "Captors Number"},
        {"probe position", "Relative Position"},
        {"field dimension", "Dimension"},
        {"laser type", "Laser"},
        {"laser reflector factor", "Reflexive Coef:"},
        {"polarization weight", "Polarization Weight"},
        {"pulse maximum", "Max. Intensity"},
        {"wavelength", "Wave Length"},
        {"pulse duration", "Wave Package Duration"},
        {"Courant number", "C.F.L."},
        {"carrier frequency", "Carrier Frequency"},
        {"incident field type", "Incident Electromagnetic Field"},
        {"number of levels", "Energy Levels Number"},
        // The classes are the entries of the frequencies window's list; no field counts them.
        {"number of frequency classes", "Frequency Classes Number"},
        {"frequency distribution", "Frequencies Generation"},
        {"width of the frequency distribution", "Delta Type"},
        {"shift of the frequency distribution", "Mean"},
        {"atom density", "Atoms Number"},
        {"transverse relaxation rate", "Transversal Relaxation"},
        {"convergence rate", "Convergence Criterium"},
        {"relaxation type", "Relaxation Type"},
        {"split type", "Splitting Type"},
        // No field edits the iteration limit; documents alone give it.
        {"maximum number of iterations", "Maximum Iterations Number"},
        {"temperature", "Temperature"},
        // The thermal factor follows the temperature, set with it.
        {"thermal factor mBeta", "Temperature"},
        {"longitudinal relaxation rate", "Longitudinal Relaxation Matrix"},
        {"initial density", "Density Matrix"},
        {"equilibrium density", "Equilibrium Density"},
    };
    /// The label of the value of that name; the name itself when it has none.
    static std::string labelOf(const std::string& name);
    /// The label of the list of frequency classes, followed in the reasons by a class's number
    /// from 1.
    static constexpr const char* CLASS_LABEL = "Bloch Equation Number";
    /// The domains a value must lie in, as the reasons name them (dictionary keys too).
    static constexpr const char* POSITIVE_TEXT = "a finite number above 0";
    static constexpr const char* DOMAIN_TEXTS[] = {"a finite number", "a finite number not below 0",
                                                   POSITIVE_TEXT, "a percentage from 0 to 100"};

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
    /// firstNotFiniteE >= 0: the index of E's first value that is not finite (E's value count
    /// when all are), found by the loop that last read E; E is not looked at again.
    static int checkFinite(const VT_Problem& problem, unsigned long step,
                           const std::vector<unsigned long>& probes, long firstNotFiniteE = -1);
    /// The index of the first value of values[from ... to - 1] that is not finite, or to.
    static unsigned long firstNotFinite(const double* values, unsigned long from, unsigned long to);

protected:
    VT_RunCheck() { setType("VT_RunCheck"); }
    ~VT_RunCheck() override = default;

private:
    /// The fixed budget of setMemoryBudget, or 0.
    static double mMemoryBudget;
};
