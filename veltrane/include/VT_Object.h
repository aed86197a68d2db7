// VT_Object: the common base of the engine's classes. It makes every engine object a
// persistable object with empty persistence and carries the engine's physical constants.
#pragma once

#include "MM_Object.h"
#include "VT_RunReason.h"

#include <string>

class MM_Class;

class VT_Object : public virtual MM_Object {
public:
    // The engine's own values (shortened, SI units); results depend on exactly these.
    /// Reduced Planck constant, J·s.
    static constexpr double HBAR = 1.0546e-34;
    /// Vacuum permittivity, F/m.
    static constexpr double EPS0 = 8.85e-12;
    /// Speed of light, m/s.
    static constexpr double C = 2.997e8;
    /// Boltzmann constant, J/K.
    static constexpr double KAPPA = 1.381e-23;

    /// Writes text on standard output as it stands: every trace of the engine goes through it.
    static void print(const std::string& text);
    /// The text of the last print that held more than blanks: after a failure, the trace that
    /// named its reason.
    static std::string getLastTrace();
    /// Prints line as print does, and keeps reason as the form of that trace that the program
    /// shows translated.
    static void printReason(const std::string& line, const VT_RunReason& reason);
    /// The reason given with the last trace; empty when that trace was printed without one.
    static VT_RunReason getLastReason();

    /// value limited to lower .. upper; a value that is not a number gives lower, so that no
    /// comparison with it can let it through.
    static double limited(double value, double lower, double upper);
    /// A physical quantity that cannot be negative: below 0 (or not a number) gives 0.
    static double nonNegative(double value);

    void loadFromMetaClass(const MM_Class&) override {}
    void saveToMetaClass(MM_Class&) const override {}

protected:
    VT_Object() { setType("VT_Object"); }
    ~VT_Object() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// x as the standard output stream writes a double by default (the "%g" conversion with
    /// six significant digits), whatever the locale: the form of the engine's traces.
    static std::string toTraceString(double x);
};
