// The model parameter file: saving and loading a problem through the engine's class factory;
// and the reader of the older keyword input files, which builds a problem from them.
#include "VT_LoaderWriter.h"

#include "COM_Complex.h"
#include "COM_InputFile.h"
#include "COM_Integer.h"
#include "COM_Real.h"
#include "COM_String.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_ClassFactory.h"
#include "VT_IncidentFields.h"
#include "VT_Maxwell.h"
#include "VT_Problem.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <istream>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

VT_LoaderWriter::~VT_LoaderWriter() {
    resetProblem();
}

void VT_LoaderWriter::setProblem(VT_Problem& problem) {
    if (mProblem == &problem)
        return;
    resetProblem();
    mProblem = &problem;
    mProblem->addReference(this);
}

void VT_LoaderWriter::setProblem(VT_Problem* problem) {
    if (problem == nullptr)
        resetProblem();
    else
        setProblem(*problem);
}

void VT_LoaderWriter::resetProblem() {
    if (mProblem == nullptr)
        return;
    VT_Problem* old = mProblem;
    mProblem = nullptr;
    old->subReference(this);
}

bool VT_LoaderWriter::save(const std::string& absoluteFileName) {
    if (mProblem == nullptr)
        return false;
    VT_ClassFactory* factory = VT_ClassFactory::New();
    int status = -1;
    // A document too large for the memory fails the save, not the process.
    try {
        status = factory->save(absoluteFileName, *mProblem);
    } catch (const std::bad_alloc&) {
        print("ERROR:" + absoluteFileName +
              " can not be created: the memory it needs could not be allocated.\n");
    }
    factory->Delete();
#if defined(__GLIBC__)
    // A document describes every density matrix of the grid as objects of its own: hundreds
    // of thousands of small blocks, all free again now. Their pages go back to the system
    // instead of staying with the allocator for the length of the run that follows.
    malloc_trim(0);
#endif
    return status == 0;
}

void VT_LoaderWriter::load(const std::string& absoluteFileName) {
    // Class-wide values refused by an earlier file no longer stand once another is read.
    VT_Bloch::refuseLevelsNumber("");
    VT_Bloch::clearRefusedClassSettings();
    VT_ClassFactory* factory = VT_ClassFactory::New();
    // A document whose sizes exceed the memory loads what it could, and the process goes on.
    try {
        if (mProblem != nullptr) {
            factory->load(absoluteFileName, *mProblem);
        } else if (MM_Object* root = factory->load(absoluteFileName)) {
            if (auto* problem = dynamic_cast<VT_Problem*>(root))
                setProblem(*problem);
            root->Delete();
        }
    } catch (const std::bad_alloc&) {
        print("the document " + absoluteFileName +
              " could not be loaded whole: the memory it needs could not be allocated.\n");
    }
    factory->Delete();
}

std::unique_ptr<char[]> VT_LoaderWriter::stringToCharArray(const std::string& name) {
    return std::unique_ptr<char[]>(COM_String::stringToCharArray(name));
}

// The older keyword input format: a keyword file of records "&key attribute=value ... /" with the
// physical and numerical settings, and a matrix file with the atomic data.

namespace {
// Says why a keyword or matrix file was not opened: missing, or refused unread.
void printUnread(const COM_InputFile& input, const std::string& filename) {
    VT_Object::print(input.getStatus() == COM_InputFile::MISSING
                         ? "file " + filename + " can not be read !! \n"
                         : COM_InputFile::refusal(filename, input.getStatus(),
                                                  VT_LoaderWriter::MAX_KEYWORD_FILE_SIZE) +
                               "\n");
}

struct AttributeRule;

/// The settings of a keyword file. A setting that the file leaves out stays unset, and the
/// problem keeps its own value: a new problem's default, or the class-wide atomic data as they
/// are.
struct KeywordSettings {
    /// The values refused while reading, by "key attribute": the attribute's rule and the
    /// value as written. A later record that gives the attribute a value it takes removes it.
    std::map<std::string, std::pair<const AttributeRule*, std::string>> refused;
    std::optional<unsigned long> levels;
    /// The level count as written.
    std::string levelsText;
    std::optional<std::string> test;
    std::optional<std::string> distribution;
    std::optional<double> delta;
    std::optional<unsigned long> addedEquations;
    std::optional<double> fieldMax;
    std::optional<double> waveLength;
    std::optional<double> duration;
    std::optional<std::string> incidentType;
    std::optional<double> atoms;
    std::optional<double> index;
    std::optional<double> temperature;
    std::optional<std::string> relaxation;
    std::optional<std::string> method;
    std::optional<double> cfl;
    std::optional<unsigned long> discretization;
    std::optional<double> convergence;
    std::optional<std::string> splitType;
    std::optional<double> start;
    std::optional<double> end;
    std::optional<double> length;
    std::optional<unsigned long> steps;
    /// Probe positions z1, z2, z3, fractions of the grid.
    std::optional<double> captors[3];
};

/// Counts are the decimal text of an unsigned 32-bit value, written whole: "2e5", "20abc" and
/// "-5" are no counts, rather than 2, 20 or a value wrapped around.
constexpr unsigned long MAX_KEYWORD_COUNT = std::numeric_limits<std::uint32_t>::max();
const std::vector<std::string> COUNT_BOUNDS = {"0", std::to_string(MAX_KEYWORD_COUNT)};
/// The refusal of the text of a count of setting.
VT_Object::RefusedSetting refusedCount(const char* setting, const std::string& text) {
    return {setting, text, VT_Object::WHOLE_EXPECTED, COUNT_BOUNDS};
}

/// A value that takeRecord has already found to be a count or a finite real.
unsigned long count(const std::string& value) {
    return VT_Object::countIn(value, 0, MAX_KEYWORD_COUNT).value_or(0);
}
double real(const std::string& value) {
    return COM_Real::parseWholeReal(value).value_or(0.0);
}

/// Text values stand between quote characters: the first and the last character are dropped, so
/// a value of fewer than two characters is empty.
std::string unquoted(const std::string& value) {
    return value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
}

using Store = void (*)(KeywordSettings&, const std::string&);
/// Records on the problem read that the value text, as written, was refused.
using Refuse = void (*)(VT_1DProblem&, const std::string& text);

enum class Kind { TEXT, COUNT, REAL };

struct AttributeRule {
    const char* name;
    Store store;
    /// A count or a real that is not one, or not finite, is refused, not stored.
    Kind kind = Kind::TEXT;
    Refuse refuse = nullptr;
};

struct KeyRule {
    const char* key;
    /// Printed between an attribute that the key does not list and the record number.
    const char* unknownAttribute;
    std::vector<AttributeRule> attributes;
};

using S = KeywordSettings;
using V = const std::string&;
using P = VT_1DProblem&;

VT_1DMilieu& medium(P p) {
    return dynamic_cast<VT_1DMilieu&>(*p.getMilieu());
}
VT_IncidentFields& pulse(P p) {
    return *p.getMaxwellSystem()->getIncidentFields();
}
// The refusals record each value under the name the run check gives the setting.
const char* const CLASSES_SETTING = "number of frequency classes";
void refuseReal(VT_Object& object, const char* setting, V text) {
    object.refuseSetting({setting, text, VT_Object::FINITE_EXPECTED});
}
void refuseClassReal(const char* setting, V text) {
    VT_Bloch::refuseClassSetting({setting, text, VT_Object::FINITE_EXPECTED});
}

const std::vector<KeyRule>& keyRules() {
    using VT_1D = VT_1DMilieu;
    using VT_IF = VT_IncidentFields;
    static const std::vector<KeyRule> rules = {
        {"dim",
         " unknown attributes of dim  in line ",
         {{"n",
           [](S& s, V v) {
               s.levels = count(v);
               s.levelsText = v;
           },
           Kind::COUNT, [](P, V text) { VT_Bloch::refuseLevelsNumber(text); }}}},
        {"type_test",
         " unknown attributes of type_test  in line ",
         {{"test", [](S& s, V v) { s.test = unquoted(v); }}}},
        {"freq_dist",
         " unknown attributes  of freq_dist in line ",
         {{"method", [](S& s, V v) { s.distribution = v; }},
          {"delta", [](S& s, V v) { s.delta = real(v); }, Kind::REAL,
           [](P p, V text) { refuseReal(p, VT_Problem::DELTA_SETTING, text); }},
          {"n", [](S& s, V v) { s.addedEquations = count(v); }, Kind::COUNT,
           [](P p, V text) { p.refuseSetting(refusedCount(CLASSES_SETTING, text)); }}}},
        {"champ",
         " unknown attributes  of champ in line ",
         {{"Emax", [](S& s, V v) { s.fieldMax = real(v); }, Kind::REAL,
           [](P p, V text) { refuseReal(pulse(p), VT_IF::FIELD_MAX_SETTING, text); }},
          {"lambda", [](S& s, V v) { s.waveLength = real(v); }, Kind::REAL,
           [](P p, V text) { refuseReal(pulse(p), VT_IF::WAVELENGTH_SETTING, text); }},
          {"t_on", [](S& s, V v) { s.duration = real(v); }, Kind::REAL,
           [](P p, V text) { refuseReal(pulse(p), VT_IF::DURATION_SETTING, text); }},
          {"Einc", [](S& s, V v) { s.incidentType = unquoted(v); }}}},
        {"autres",
         " unknown attributes of autres  in line ",
         {{"na", [](S& s, V v) { s.atoms = real(v); }, Kind::REAL,
           [](P, V text) { refuseClassReal(VT_Bloch::ATOMS_SETTING, text); }},
          {"ind", [](S& s, V v) { s.index = real(v); }, Kind::REAL,
           [](P p, V text) { refuseReal(medium(p), VT_Milieu::INDEX_SETTING, text); }},
          {"temper", [](S& s, V v) { s.temperature = real(v); }, Kind::REAL,
           [](P, V text) { refuseClassReal(VT_Bloch::TEMPERATURE_SETTING, text); }},
          {"relaxation",
           [](S& s, V v) {
               s.relaxation = unquoted(v);
               s.method = VT_Problem::mMethodsName[VT_Problem::SPLIT_METHOD];
           }}}},
        {"numerique",
         " unknown attributes of numerique ! in line ",
         {{"methode", [](S& s, V v) { s.method = unquoted(v); }},
          {"CFL", [](S& s, V v) { s.cfl = real(v); }, Kind::REAL,
           [](P p, V text) { refuseReal(pulse(p), VT_IF::CFL_SETTING, text); }},
          {"parlambda", [](S& s, V v) { s.discretization = count(v); }, Kind::COUNT,
           [](P p, V text) {
               medium(p).refuseSetting(refusedCount(VT_1D::DISCRETIZATION_SETTING, text));
           }},
          {"conv", [](S& s, V v) { s.convergence = real(v); }, Kind::REAL,
           [](P, V text) { refuseClassReal(VT_Bloch::CONVERGENCE_SETTING, text); }},
          {"type_split",
           [](S& s, V v) {
               s.splitType = unquoted(v);
               s.method = VT_Problem::mMethodsName[VT_Problem::SPLIT_METHOD];
           }}}},
        {"geom",
         "geom: unknown attributes ! in line ",
         {{"debut", [](S& s, V v) { s.start = real(v); }, Kind::REAL,
           [](P p, V text) { refuseReal(medium(p), VT_1D::START_SETTING, text); }},
          {"fin", [](S& s, V v) { s.end = real(v); }, Kind::REAL,
           [](P p, V text) { refuseReal(medium(p), VT_1D::END_SETTING, text); }},
          {"long", [](S& s, V v) { s.length = real(v); }, Kind::REAL,
           [](P p, V text) { refuseReal(medium(p), VT_1D::LENGTH_SETTING, text); }},
          {"maxt", [](S& s, V v) { s.steps = count(v); }, Kind::COUNT,
           [](P p, V text) { p.refuseSetting(refusedCount(VT_Problem::STEPS_SETTING, text)); }}}},
        {"ES",
         "ES: unknown attributes ! in line ",
         {{"z1", [](S& s, V v) { s.captors[0] = real(v); }, Kind::REAL,
           [](P p, V text) { medium(p).refuseProbePosition(0, text); }},
          {"z2", [](S& s, V v) { s.captors[1] = real(v); }, Kind::REAL,
           [](P p, V text) { medium(p).refuseProbePosition(1, text); }},
          {"z3", [](S& s, V v) { s.captors[2] = real(v); }, Kind::REAL,
           [](P p, V text) { medium(p).refuseProbePosition(2, text); }}}},
    };
    return rules;
}

/// Stores one record into the settings; returns the lines about what it does not know or take.
std::string takeRecord(KeywordSettings& settings, const std::string& key,
                       const std::vector<std::string>& attributes,
                       const std::vector<std::string>& values, unsigned long line) {
    const std::string number = COM_Integer::toString(static_cast<std::int32_t>(line));
    const auto& rules = keyRules();
    const auto rule =
        std::find_if(rules.begin(), rules.end(), [&key](const KeyRule& r) { return key == r.key; });
    if (rule == rules.end())
        return key + " key word unknown in line " + number + "\n";
    std::string unknown;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const auto attribute =
            std::find_if(rule->attributes.begin(), rule->attributes.end(),
                         [&](const AttributeRule& a) { return attributes[i] == a.name; });
        if (attribute == rule->attributes.end()) {
            unknown += attributes[i] + rule->unknownAttribute + number + "\n";
            continue;
        }
        const std::string& value = values[i];
        const std::optional<double> x = COM_Real::parseWholeReal(value);
        const bool taken =
            attribute->kind == Kind::TEXT ||
            (attribute->kind == Kind::COUNT && VT_Object::countIn(value, 0, MAX_KEYWORD_COUNT)) ||
            (attribute->kind == Kind::REAL && x && std::isfinite(*x));
        const std::string name = key + " " + attributes[i];
        if (taken) {
            attribute->store(settings, value);
            settings.refused.erase(name);
        } else {
            unknown += attributes[i] + "=" + value + " refused in line " + number + ": " +
                       (attribute->kind == Kind::COUNT
                            ? VT_RunReason::compose(VT_Object::WHOLE_EXPECTED, COUNT_BOUNDS)
                            : VT_Object::FINITE_EXPECTED) +
                       " is expected\n";
            settings.refused[name] = {&*attribute, value};
        }
    }
    return unknown;
}

bool isSeparator(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLineEnd(int c) {
    return c == '\n' || c == '\r' || c == std::istream::traits_type::eof();
}

/// The next word of in, and the character that ended it (a separator, or end of file); false
/// when no word is left.
bool nextWord(std::istream& in, std::string& word, int& end) {
    using Traits = std::istream::traits_type;
    word.clear();
    int c = in.get();
    while (c != Traits::eof() && isSeparator(c))
        c = in.get();
    if (c == Traits::eof())
        return false;
    while (c != Traits::eof() && !isSeparator(c)) {
        word += static_cast<char>(c);
        c = in.get();
    }
    end = c;
    return true;
}

/// The values of a matrix file, read one after the other; each row stands on one line, and
/// what follows the last value of a row on its line is dropped. Values past the end of the file
/// are 0 and counted.
class MatrixText {
public:
    explicit MatrixText(std::istream& in) : mIn(in) {}

    double real() {
        const std::string text = value(false);
        return text.empty() ? 0.0 : COM_Real::parseReal(text);
    }
    std::complex<double> complex() {
        const std::string text = value(true);
        return text.empty() ? std::complex<double>() : COM_Complex::parseComplex(text);
    }
    /// Drops the rest of the line of the row just read.
    void endRow() {
        if (!mAtLineStart)
            mIn.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        mAtLineStart = true;
    }
    unsigned long missing() const { return mMissing; }

    LA_RealVector* row(unsigned long n) {
        LA_RealVector* v = LA_RealVector::New(static_cast<std::uint32_t>(n));
        for (unsigned long j = 0; j < n; ++j)
            v->setValue(static_cast<std::uint32_t>(j), real());
        endRow();
        return v;
    }
    LA_RealMatrix* realRows(unsigned long n) {
        const auto size = static_cast<std::uint32_t>(n);
        LA_RealMatrix* M = LA_RealMatrix::New(size, size);
        for (std::uint32_t i = 0; i < size; ++i) {
            for (std::uint32_t j = 0; j < size; ++j)
                M->setValue(i, j, real());
            endRow();
        }
        return M;
    }

private:
    using Traits = std::istream::traits_type;

    /// The next value's text; a complex number written with blanks inside its parentheses is
    /// taken whole, as far as its line goes.
    std::string value(bool complex) {
        std::string text;
        if (!token(text, true)) {
            ++mMissing;
            return text;
        }
        if (complex && text.front() == '(') {
            std::string more;
            while (text.find(')') == std::string::npos && token(more, false))
                text += more;
        }
        return text;
    }

    /// The next blank-separated word, from the following lines too when acrossLines.
    bool token(std::string& text, bool acrossLines) {
        text.clear();
        int c = mIn.peek();
        while (c != Traits::eof() && isSeparator(c)) {
            if (c == '\n') {
                if (!acrossLines)
                    return false;
                mAtLineStart = true;
            }
            mIn.get();
            c = mIn.peek();
        }
        if (c == Traits::eof())
            return false;
        mAtLineStart = false;
        while (c != Traits::eof() && !isSeparator(c)) {
            text += static_cast<char>(mIn.get());
            c = mIn.peek();
        }
        return true;
    }

    std::istream& mIn;
    bool mAtLineStart = true;
    unsigned long mMissing = 0;
};

// Bounds on the frequency classes that a keyword file may add: each one is an object with its
// own L x L density, so both their number and their number times L^2 are bounded.
constexpr unsigned long MAX_ADDED_FREQUENCY_CLASSES = 10000;
constexpr double MAX_CLASS_DENSITY_ELEMENTS = 1e7;

} // namespace

bool VT_LoaderWriter::create1DMaxwellProblem(const std::string& path) {
    print("\t reading vt1.dat ...\n");
    const bool keywords = readFile(path + "vt1.dat");
    if (!keywords) {
        VT_1DProblem* problem = VT_1DProblem::New();
        setProblem(*problem);
        problem->Delete();
    }
    const unsigned char method = mProblem->getMethod();
    const unsigned char type = VT_Bloch::getRelaxationType();
    std::string name = "vt2.dat";
    if (method == VT_Problem::SPLIT_METHOD) {
        if (type == VT_Bloch::PAULI_RELAXATION_TYPE)
            name = "vt2p.dat";
        else if (type == VT_Bloch::CASCADE_RELAXATION_TYPE)
            name = "vt2c.dat";
        else if (type == VT_Bloch::EQUILIBRE_RELAXATION_TYPE)
            name = "vt2e.dat";
    }
    print("\t reading " + name + " ...\n");
    const bool matrices = readMatrix(VT_Bloch::getLevelsNumber(), path + name, method, type);
    return keywords && matrices;
}

bool VT_LoaderWriter::readLine(std::istream& f, std::string& key,
                               std::vector<std::string>& attributes,
                               std::vector<std::string>& values, std::string& comment) {
    key.clear();
    attributes.clear();
    values.clear();
    comment.clear();
    std::string word;
    int end = 0;
    // Free text between records is skipped.
    do {
        if (!nextWord(f, word, end))
            return false;
    } while (word.front() != '&');
    key = word.substr(1);
    bool closed = !key.empty() && key.back() == '/';
    if (closed)
        key.pop_back();
    while (!closed) {
        if (!nextWord(f, word, end)) {
            print("record " + key + " is not ended by / before the end of the file\n");
            return false;
        }
        if (word == "/")
            break;
        closed = word.back() == '/';
        if (closed)
            word.pop_back();
        const std::size_t equal = word.find('=');
        if (equal == std::string::npos) {
            attributes.push_back(word);
            values.push_back(word);
        } else {
            attributes.push_back(word.substr(0, equal));
            values.push_back(word.substr(equal + 1));
        }
    }
    // The rest of the line is the record's comment; a carriage return ends a line too, so that
    // files of every system keep their next record.
    if (!isLineEnd(end)) {
        for (int c = f.get(); !isLineEnd(c); c = f.get())
            comment += static_cast<char>(c);
    }
    return true;
}

bool VT_LoaderWriter::readFile(const std::string& filename) {
    COM_InputFile input(filename, MAX_KEYWORD_FILE_SIZE);
    if (!input.isOpen()) {
        printUnread(input, filename);
        return false;
    }
    std::istream file(&input);
    VT_Bloch::refuseLevelsNumber("");
    VT_Bloch::clearRefusedClassSettings();
    KeywordSettings s;
    std::string key;
    std::string comment;
    std::vector<std::string> attributes;
    std::vector<std::string> values;
    unsigned long line = 0;
    while (readLine(file, key, attributes, values, comment)) {
        ++line;
        std::string trace = key + "\n";
        for (std::size_t i = 0; i < attributes.size(); ++i)
            trace += "\t" + attributes[i] + ":" + values[i] + "\n";
        print(trace + takeRecord(s, key, attributes, values, line));
    }

    // The settings are applied to a new problem once the whole file is read.
    VT_1DProblem* problem = VT_1DProblem::New();
    setProblem(*problem);
    VT_Maxwell* maxwell = problem->getMaxwellSystem();
    VT_IncidentFields* incident = maxwell->getIncidentFields();
    auto* milieu = dynamic_cast<VT_1DMilieu*>(problem->getMilieu());

    // Time step from the Courant number as written (the pulse's own is limited to 0..1 below).
    const double waveLength = s.waveLength.value_or(incident->getWaveLength());
    const double cfl = s.cfl.value_or(incident->getCFL());
    const unsigned long discretization =
        s.discretization.value_or(milieu->getDiscretizationNumber());
    problem->setTimeStep(VT_1DProblem::timeStep(waveLength, cfl, discretization));
    if (s.steps)
        problem->setMaxTimeStepsNumber(*s.steps);
    // A missing method name gets the setter's warning too, and the default method stays.
    if (!problem->setMethod(s.method.value_or(std::string())) && s.method)
        problem->refuseSetting({VT_Problem::METHOD_SETTING, *s.method, METHOD_EXPECTED});

    const std::string test = s.test.value_or(std::string());
    if (test == "LASER") {
        maxwell->setLaserType(true);
        maxwell->setReflexiveLaserType(false);
    } else if (test == "RLASER") {
        maxwell->setLaserType(false);
        maxwell->setReflexiveLaserType(true);
    }

    if (s.waveLength)
        problem->setWaveLength(*s.waveLength);
    if (s.fieldMax)
        incident->setFieldMaxValue(*s.fieldMax);
    if (s.duration)
        incident->setWavePackageDuration(*s.duration);
    if (s.cfl) {
        incident->setCFL(VT_IncidentFields::limitedCFL(*s.cfl));
        if (incident->getCFL() != *s.cfl)
            print("Courant number " + toTraceString(*s.cfl) + " limited to " +
                  toTraceString(incident->getCFL()) +
                  " for the incident pulse; the time step takes " + toTraceString(*s.cfl) + "\n");
    }
    // A name that names nothing refuses the run, as the method's does, rather than running
    // the type kept in its place.
    if (s.incidentType && !incident->setIncidentFieldsType(*s.incidentType))
        incident->refuseSetting({VT_IncidentFields::TYPE_SETTING, *s.incidentType, TYPE_EXPECTED});
    maxwell->setDimension(test == "BQ" ? 2 : 1);

    if (s.length)
        milieu->setLength(*s.length);
    if (s.index)
        milieu->setIndice(*s.index);
    if (s.discretization)
        milieu->setDiscretizationNumber(*s.discretization);
    if (s.start)
        milieu->setStartingPosition(100.0 * *s.start);
    if (s.end)
        milieu->setEndingPosition(100.0 * *s.end);
    LA_RealVector* captors = milieu->getCaptors();
    if (captors == nullptr) {
        captors = LA_RealVector::New(3);
        milieu->setCaptors(*captors);
        captors->Delete();
    }
    if (captors->getDimension() < 3)
        captors->setDimension(3);
    std::string z;
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (s.captors[i])
            captors->setValue(i, 100.0 * *s.captors[i]);
        z += (i == 0 ? "z" : " z") + COM_Integer::toString(std::int32_t(i + 1)) + ":" +
             toTraceString(s.captors[i].value_or(captors->getValue(i) / 100.0));
    }
    print(z + "\n" + milieu->toString() + "\n");

    if (s.distribution && !s.distribution->empty()) {
        if (!problem->setFrequenciesDistributionMethod(*s.distribution))
            problem->refuseSetting(
                {VT_Problem::DISTRIBUTION_SETTING, *s.distribution, DISTRIBUTION_EXPECTED});
        if (s.delta)
            problem->setFrequenciesDistributionDelta(*s.delta);
    }

    if (s.levels && !VT_Bloch::setLevelsNumber(*s.levels))
        VT_Bloch::refuseLevelsNumber(s.levelsText);
    if (s.temperature) {
        // mBeta = HBAR / (KAPPA T) has no value at T = 0.
        if (*s.temperature == 0.0)
            print("temperature " + toTraceString(*s.temperature) + " refused, it stays " +
                  toTraceString(VT_Bloch::getTemperature()) + "\n");
        else
            VT_Bloch::setTemperature(*s.temperature);
    }
    if (s.convergence) {
        VT_Bloch::setConvergenceRate(VT_Bloch::limitedConvergenceRate(*s.convergence));
        if (VT_Bloch::getConvergenceRate() != *s.convergence)
            print("convergence rate " + toTraceString(*s.convergence) + " limited to " +
                  toTraceString(VT_Bloch::getConvergenceRate()) + "\n");
    }
    if (s.atoms)
        VT_Bloch::setAtomsNumber(*s.atoms);
    // Types the file leaves out are the default (empty) names: the problem read does not
    // depend on what the process set before.
    if (!VT_Bloch::setRelaxationType(s.relaxation.value_or(std::string())))
        VT_Bloch::refuseClassSetting({VT_Bloch::RELAXATION_SETTING, *s.relaxation, TYPE_EXPECTED});
    if (!VT_Bloch::setSplitType(s.splitType.value_or(std::string())))
        VT_Bloch::refuseClassSetting({VT_Bloch::SPLIT_SETTING, *s.splitType, TYPE_EXPECTED});

    if (s.addedEquations) {
        const double L = static_cast<double>(VT_Bloch::getLevelsNumber());
        if (*s.addedEquations > MAX_ADDED_FREQUENCY_CLASSES ||
            (static_cast<double>(*s.addedEquations) + 1.0) * L * L > MAX_CLASS_DENSITY_ELEMENTS) {
            print("number of frequency classes " + std::to_string(*s.addedEquations) +
                  " refused for " + std::to_string(VT_Bloch::getLevelsNumber()) + " levels\n");
            problem->refuseSetting({CLASSES_SETTING,
                                    std::to_string(*s.addedEquations),
                                    CLASSES_EXPECTED,
                                    {std::to_string(MAX_ADDED_FREQUENCY_CLASSES),
                                     toTraceString(MAX_CLASS_DENSITY_ELEMENTS)}});
        } else {
            for (unsigned long i = 0; i < *s.addedEquations; ++i) {
                VT_Bloch* bloch = VT_Bloch::New();
                problem->addToBlochEquations(*bloch);
                bloch->Delete();
            }
        }
    }

    // A count or real the file gave and that was refused refuses the run, named as the run
    // check names it; the value kept in its place is never run silently.
    for (const auto& [name, refused] : s.refused)
        refused.first->refuse(*problem, refused.second);

    problem->Delete();
    return true;
}

bool VT_LoaderWriter::readMatrix(unsigned long n, const std::string& filename, unsigned char method,
                                 unsigned char type) {
    if (mProblem == nullptr) {
        print("no problem to receive the matrix file " + filename + "\n");
        return false;
    }
    if (n > VT_Bloch::MAX_LEVELS_NUMBER) {
        print("matrix file " + filename + " refused for " + std::to_string(n) + " levels\n");
        return false;
    }
    COM_InputFile input(filename, MAX_KEYWORD_FILE_SIZE);
    if (!input.isOpen()) {
        printUnread(input, filename);
        return false;
    }
    std::istream file(&input);
    VT_Maxwell* maxwell = mProblem->getMaxwellSystem();
    const unsigned long components =
        maxwell != nullptr ? std::max<unsigned long>(maxwell->getDimension(), 1) : 1;
    const bool split = method == VT_Problem::SPLIT_METHOD;
    const bool withEquilibrium =
        type == VT_Bloch::CASCADE_RELAXATION_TYPE || type == VT_Bloch::EQUILIBRE_RELAXATION_TYPE;

    MatrixText text(file);
    LA_RealVector* omega = text.row(n);
    const auto size = static_cast<std::uint32_t>(n);
    LA_ComplexMatrix* rho = LA_ComplexMatrix::New(size, size);
    for (std::uint32_t i = 0; i < size; ++i) {
        for (std::uint32_t j = 0; j < size; ++j)
            rho->setValue(i, j, text.complex());
        text.endRow();
    }
    std::vector<LA_RealMatrix*> dipoles;
    for (unsigned long k = 0; k < components; ++k)
        dipoles.push_back(text.realRows(n));
    // The relaxation block holds the rates W between levels whatever its form; for the
    // Equilibre type it is their diagonal, one value a row.
    LA_RealMatrix* W = nullptr;
    if (split && type == VT_Bloch::EQUILIBRE_RELAXATION_TYPE) {
        W = LA_RealMatrix::New(size, size);
        for (std::uint32_t i = 0; i < size; ++i) {
            W->setValue(i, i, text.real());
            text.endRow();
        }
    } else {
        W = text.realRows(n);
    }
    // The pc method's transverse block has nothing in the atomic model to go to: the model
    // holds one transverse rate, which stays as it is.
    std::optional<double> transverse;
    if (method == VT_Problem::PRED_CORR_METHOD) {
        text.realRows(n)->Delete();
    } else {
        transverse = text.real();
        text.endRow();
    }
    LA_RealVector* equilibrium = nullptr;
    if (withEquilibrium)
        equilibrium = text.row(n);
    else if (type == VT_Bloch::PAULI_RELAXATION_TYPE)
        equilibrium = LA_RealVector::New(size);

    if (text.missing() > 0)
        print("matrix file " + filename + " ends early: " + std::to_string(text.missing()) +
              " values missing, taken as 0\n");
    mProblem->generateBlochFrequencies(*omega);
    if (transverse)
        VT_Bloch::setTransversalRelaxation(*transverse);
    else
        print("transverse relaxation block not used, the transverse relaxation rate stays " +
              toTraceString(VT_Bloch::getTransversalRelaxation()) + "\n");
    // Exactly one dipole matrix per field component, so no matrix left from another setting
    // enters the dipole scale.
    const COM_Array<VT_Bloch>& blochs = mProblem->getBlochEquations();
    if (blochs.size() > 0 && blochs.get(0) != nullptr)
        blochs.get(0)->setPolarizationsSize(components);
    for (unsigned long k = 0; k < components; ++k)
        VT_Bloch::setPolarization(*dipoles[k], k);
    VT_Bloch::setLongitudinalRelaxation(*W);
    if (equilibrium != nullptr)
        VT_Bloch::setEquilibriumDensity(*equilibrium);
    VT_Bloch::setInitialDensity(*rho);

    omega->Delete();
    rho->Delete();
    for (LA_RealMatrix* P : dipoles)
        P->Delete();
    W->Delete();
    if (equilibrium != nullptr)
        equilibrium->Delete();
    return true;
}
