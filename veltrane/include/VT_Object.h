// VT_Object: the common base of the engine's classes. It makes every engine object a
// persistable object with empty persistence and carries the engine's physical constants.
#pragma once

#include "MM_Object.h"
#include "VT_RunReason.h"

#include <optional>
#include <string>
#include <vector>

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

    // Values of model and keyword files are read from their whole text, never from a leading
    // part of it, so that what runs is what the file says (reals by COM_Real::parseWholeReal).
    /// text as a whole decimal integer from low to high, blanks around it allowed; nothing
    /// when it is not one, so that the caller refuses it with the text as it was written.
    static std::optional<unsigned long> countIn(const std::string& text, unsigned long low,
                                                unsigned long high);

    /// A value that a model or keyword file gave and that was refused while the file was
    /// read: the setting's name, its text as the file wrote it, and what was expected.
    struct RefusedSetting {
        std::string name;
        std::string text;
        std::string expected;
    };
    /// Records a refused value of this object, replacing one of the same name. A run of a
    /// problem is refused while one of its own or of its components is left (VT_RunCheck);
    /// setting the value anew removes it.
    void refuseSetting(const RefusedSetting& setting) { refuseIn(mRefusedSettings, setting); }
    void acceptSetting(const std::string& name) { acceptIn(mRefusedSettings, name); }
    /// The refused values of this object that still stand.
    virtual std::vector<RefusedSetting> getRefusedSettings() const { return mRefusedSettings; }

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

    /// refused without any setting named setting.name, then with setting.
    static void refuseIn(std::vector<RefusedSetting>& refused, const RefusedSetting& setting);
    static void acceptIn(std::vector<RefusedSetting>& refused, const std::string& name);

    /// The first value of the field `field` of mclass, read whole as a count from low to high;
    /// a refusal of setting in refused is then removed. A missing field prints the "no
    /// attribute" line and a field without value gives nothing. A text that is not such a
    /// count gives nothing: a line, and the text as written recorded in refused under setting,
    /// so that the member keeps its value and a run is refused until it is set anew.
    static std::optional<unsigned long> readCount(const MM_Class& mclass, const std::string& field,
                                                  const std::string& setting, unsigned long low,
                                                  unsigned long high,
                                                  std::vector<RefusedSetting>& refused);
    /// As readCount, for a real number: any one with percent false (the run checks its
    /// domain), one from 0 to 100 with percent true.
    static std::optional<double> readReal(const MM_Class& mclass, const std::string& field,
                                          const std::string& setting, bool percent,
                                          std::vector<RefusedSetting>& refused);
    /// What readReal expects of a percentage.
    static constexpr const char* PERCENT_EXPECTED = "a percentage from 0 to 100";

    /// Not saved: the values refused while this object was read.
    std::vector<RefusedSetting> mRefusedSettings;
};
