// VT_Object: the common base of the engine's classes. It makes every engine object a
// persistable object with empty persistence and carries the engine's physical constants.
#pragma once

#include "MM_Object.h"
#include "VT_RunReason.h"

#include <cstdint>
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
    /// Keeps reason as the form of the last trace that the program shows translated, for a
    /// trace printed by a part of the engine that gives none (a solver's lines).
    static void explainLastTrace(const VT_RunReason& reason);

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

    // What a refused value was expected to be, as the refusals say it: keys of the program's
    // dictionary, in which %1, %2 stand for the bounds the refusal gives.
    static constexpr const char* NUMBER_EXPECTED = "a number";
    static constexpr const char* FINITE_EXPECTED = "a finite number";
    static constexpr const char* PERCENT_EXPECTED = "a percentage from 0 to 100";
    /// A count of a model document, with its lowest and highest value.
    static constexpr const char* RANGE_EXPECTED = "from %1 to %2";
    /// A count of a keyword file, with its lowest and highest value.
    static constexpr const char* WHOLE_EXPECTED = "a whole number from %1 to %2";
    static constexpr const char* TYPE_EXPECTED = "a type name listed";
    static constexpr const char* METHOD_EXPECTED = "a method name listed";
    static constexpr const char* DISTRIBUTION_EXPECTED = "a distribution name listed";
    /// The frequency classes a keyword file adds: at most %1, and at most %2 density elements
    /// with the first class.
    static constexpr const char* CLASSES_EXPECTED =
        "at most %1 and at most %2 density elements with the first class";
    static constexpr const char* EXPECTED_TEXTS[] = {
        NUMBER_EXPECTED, FINITE_EXPECTED, PERCENT_EXPECTED,      RANGE_EXPECTED,  WHOLE_EXPECTED,
        TYPE_EXPECTED,   METHOD_EXPECTED, DISTRIBUTION_EXPECTED, CLASSES_EXPECTED};

    /// A value that a model or keyword file gave and that was refused while the file was
    /// read: the setting's name, its text as the file wrote it, and what was expected.
    struct RefusedSetting {
        std::string name;
        std::string text;
        /// One of EXPECTED_TEXTS, its %1, %2 standing for bounds.
        std::string expected;
        std::vector<std::string> bounds = {};
        /// The index from 0 of the refused element of a vector (a probe position); none for a
        /// setting of one value.
        std::optional<std::uint32_t> element = std::nullopt;

        /// What was expected, its bounds put in.
        std::string expectedText() const { return VT_RunReason::compose(expected, bounds); }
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

    /// Not saved: the values refused while this object was read.
    std::vector<RefusedSetting> mRefusedSettings;
};
