// Tests of the reader of the older keyword input files: the records of a keyword file, the problem
// built from them, the sections of the matrix file, the choice of that file, and damaged input.
#include "EngineTest.h"

#include "HostileFile.h"
#include "LA_ComplexMatrix.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "LocaleGuard.h"
#include "TempDir.h"
#include "VT_1DProblem.h"
#include "VT_LoaderWriter.h"

#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <vector>

namespace {

// One record as readLine delivers it. The two lists run in parallel: values[i] belongs to
// attributes[i], so they have the same length even where one of the texts is empty.
struct Record {
    std::string key;
    std::vector<std::string> attributes;
    std::vector<std::string> values;
    std::string comment;
};

// Lets EXPECT_EQ compare whole lists of records, comments included.
bool operator==(const Record& a, const Record& b) {
    return a.key == b.key && a.attributes == b.attributes && a.values == b.values &&
           a.comment == b.comment;
}

// Used by the test library to print records when a comparison fails. The brackets make blanks and
// empty texts visible. It indexes the values by the number of attributes, so both lists must be
// equally long.
std::ostream& operator<<(std::ostream& out, const Record& r) {
    out << "{&" << r.key;
    for (std::size_t i = 0; i < r.attributes.size(); ++i)
        out << " [" << r.attributes[i] << "]=[" << r.values[i] << "]";
    return out << " / [" << r.comment << "]}";
}

// Gives each test a reader, a temporary directory and the text printed by the last reading, in
// mOut. The accessors go through the problem that the reader holds, so they may be called only
// after readKeywords, holdDefaultProblem or create1DMaxwellProblem has given it one. Level number,
// temperature, relaxation and similar settings are static members of VT_Bloch, shared by the
// problems, so a test that loops over cases sets again those it depends on.
class KeywordReaderTest : public EngineTest {
protected:
    void SetUp() override { mReader = VT_LoaderWriter::New(); }
    void TearDown() override {
        // The reader goes first, and with it its hold on the problem, because the end of the
        // fixture checks for objects that are left over.
        mReader->Delete();
        EngineTest::TearDown();
    }

    /// Every record that readLine finds in text.
    std::vector<Record> records(const std::string& text) {
        // One Record is filled again by each call and copied into the list, so this also shows
        // that readLine clears what the previous record left behind. The loop ends when readLine
        // finds no further complete record.
        std::istringstream in(text);
        std::vector<Record> found;
        Record r;
        mOut = captured([&] {
            while (mReader->readLine(in, r.key, r.attributes, r.values, r.comment))
                found.push_back(r);
        });
        return found;
    }

    /// Reads text as a keyword file; the built problem is then held by the reader.
    void readKeywords(const std::string& text) {
        // The same file name is written again on each call, so a test can read many texts in a
        // loop.
        TempDir::write(mDir.file("vt1.dat"), text);
        mOut = captured([&] { EXPECT_TRUE(mReader->readFile(mDir.file("vt1.dat"))); });
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(problem(), nullptr);
    }
    /// Gives the reader a new problem with its defaults.
    void holdDefaultProblem() {
        // Delete gives up this function's own claim on the problem. The reader has taken its own
        // in setProblem, so problem() stays valid until the reader is given another problem or is
        // reset.
        VT_1DProblem* problem = VT_1DProblem::New();
        mReader->setProblem(*problem);
        problem->Delete();
    }
    bool readMatrix(const std::string& text, unsigned char method, unsigned char type) {
        // The level number comes from the shared atomic data, so it must be set before this call;
        // it decides how many values each section of the file has. The result starts as false and
        // turns true only through the reader.
        TempDir::write(mDir.file("vt2.dat"), text);
        bool read = false;
        mOut = captured([&] {
            read = mReader->readMatrix(VT_Bloch::getLevelsNumber(), mDir.file("vt2.dat"), method,
                                       type);
        });
        return read;
    }

    VT_Problem* problem() const { return mReader->getProblem(); }
    VT_Maxwell* maxwell() const { return problem()->getMaxwellSystem(); }
    VT_IncidentFields* pulse() const { return maxwell()->getIncidentFields(); }
    // The cast gives null if the problem holds another kind of milieu.
    VT_1DMilieu* milieu() const { return dynamic_cast<VT_1DMilieu*>(problem()->getMilieu()); }
    // Probe positions as the problem holds them, which is 100 times the fraction written in the
    // file: z1=0.25 is read back as 25.
    std::vector<double> captors() const {
        std::vector<double> values;
        const LA_RealVector* v = milieu()->getCaptors();
        for (std::uint32_t i = 0; i < v->getDimension(); ++i)
            values.push_back(v->getValue(i));
        return values;
    }
    /// Level frequencies of frequency class i.
    std::vector<double> omega(unsigned long i) const {
        std::vector<double> values;
        const LA_RealVector* v = problem()->getBlochEquations()[i].getLevelsFrequency();
        for (std::uint32_t k = 0; k < v->getDimension(); ++k)
            values.push_back(v->getValue(k));
        return values;
    }

    TempDir mDir;
    VT_LoaderWriter* mReader = nullptr;
    std::string mOut;
};

// Copies the elements in storage order, so a matrix compares with a flat list: the rows "0 3e8"
// and "4e8 0" are expected as 0, 3e8, 4e8, 0.
std::vector<double> values(const LA_RealMatrix& M) {
    return std::vector<double>(M.getValues(), M.getValues() + M.getElementsCount());
}
std::vector<double> values(const LA_RealVector& v) {
    return std::vector<double>(v.getValues(), v.getValues() + v.getDimension());
}

// ---------------------------------------------------------------- records

TEST_F(KeywordReaderTest, RecordsAreReadWordByWord) {
    using R = Record;
    // The expected records show where a comment begins. One blank after the slash is dropped and
    // the rest is kept, so "/  note" with two blanks gives " note". A slash ends a record as a
    // word of its own or at the end of a value or key, and later slashes on that line belong to
    // the comment. A line may end with a line feed, a carriage return or both.
    struct Case {
        const char* name;
        const char* text;
        std::vector<Record> expected;
    } cases[] = {
        {"a lone slash ends the record, the rest of its line is the comment",
         "&geom long=1e-4 debut=0.1 fin=0.9 maxt=500 / free text, maxt=1 /\n",
         {R{"geom",
            {"long", "debut", "fin", "maxt"},
            {"1e-4", "0.1", "0.9", "500"},
            "free text, maxt=1 /"}}},
        {"a slash right after a value ends the record",
         "&geom maxt=500/\n&dim n=3 /",
         {R{"geom", {"maxt"}, {"500"}, ""}, R{"dim", {"n"}, {"3"}, ""}}},
        {"free text between records and records over several lines",
         "title: a test\n&dim n=3 / levels\nnotes &ES z1=0.2\n\tz2=0.4\n  z3=0.6 /",
         {R{"dim", {"n"}, {"3"}, "levels"},
          R{"ES", {"z1", "z2", "z3"}, {"0.2", "0.4", "0.6"}, ""}}},
        {"a word without = is attribute and value, = splits at its first place",
         "&x LASER a=b=c =v w= /",
         {R{"x", {"LASER", "a", "", "w"}, {"LASER", "b=c", "v", ""}, ""}}},
        {"a key ending with a slash is a record without attributes",
         "&geom/ nothing here\n&dim n=2/",
         {R{"geom", {}, {}, "nothing here"}, R{"dim", {"n"}, {"2"}, ""}}},
        {"line ends of another system",
         "&dim n=3 /  note\r\n&ES z1=0.1/\r\n&geom maxt=4 /",
         {R{"dim", {"n"}, {"3"}, " note"}, R{"ES", {"z1"}, {"0.1"}, ""},
          R{"geom", {"maxt"}, {"4"}, ""}}},
        {"line ends of an older system",
         "&dim n=3 / note\r&ES z1=0.1 /\r",
         {R{"dim", {"n"}, {"3"}, "note"}, R{"ES", {"z1"}, {"0.1"}, ""}}},
        {"no record at all", "just text / and a slash\n", {}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(records(c.text), c.expected) << c.name;
}

TEST_F(KeywordReaderTest, ARecordCutByTheEndOfTheFileIsDroppedWithALine) {
    // The second record has two readable attributes but no slash, so neither reaches the list,
    // while the record completed before it is kept.
    EXPECT_EQ(records("&dim n=3 /\n&geom maxt=500 long=1e-4"),
              (std::vector<Record>{Record{"dim", {"n"}, {"3"}, ""}}));
    EXPECT_EQ(mOut, "record geom is not ended by / before the end of the file\n");
}

// ---------------------------------------------------------------- keyword file

TEST_F(KeywordReaderTest, EveryRecordOfAKeywordFileReachesTheProblem) {
    // Each known key appears once with values that differ from the defaults, so a setting that was
    // not passed on shows up below. Quotes around names are removed before the name is looked up.
    readKeywords("Two-level test case\n"
                 "&dim n=3 /\n"
                 "&type_test test='LASER' /\n"
                 "&freq_dist method=GAUSS delta=1e9 n=2 /\n"
                 "&champ Emax=4.2e9 lambda=1.2e-6 t_on=5e-14 Einc='PACKAGE' /\n"
                 "&autres na=2e24 ind=1.5 temper=77 /\n"
                 "&numerique methode='CN_P' CFL=0.5 parlambda=40 conv=1e-8 /\n"
                 "&geom debut=0.2 fin=0.7 long=5e-5 maxt=300 / the grid of run 12, maxt=9 /\n"
                 "&ES z1=0.25 z2=0.5 z3=0.75 /\n");
    // The speed of light behind the expected frequency and time step. It is the rounded 2.997e8,
    // and a more exact value here would break the comparisons.
    const double C = 2.997e8;
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 3u);
    EXPECT_TRUE(maxwell()->isLaserType());
    EXPECT_FALSE(maxwell()->isReflexifLaserType());
    EXPECT_EQ(maxwell()->getDimension(), 1u);
    EXPECT_EQ(problem()->getFrequenciesDistributionMethod(), VT_Problem::GAUSS_STATISTICAL_METHOD);
    EXPECT_EQ(problem()->getFrequenciesDistributionDelta(), 1e9);
    // The two classes asked for are added to the one that a new problem already has.
    EXPECT_EQ(problem()->getBlochEquations().size(), 3u);
    EXPECT_EQ(pulse()->getFieldMaxValue(), 4.2e9);
    EXPECT_EQ(pulse()->getWaveLength(), 1.2e-6);
    // The file gives no frequency: it follows from the wavelength as 2 * pi * C / 1.2e-6, about
    // 1.569e15, which is why a tolerance of 1 is still very tight.
    EXPECT_NEAR(pulse()->getOmega0(), 2 * std::numbers::pi * C / 1.2e-6, 1.0);
    EXPECT_EQ(pulse()->getWavePackageDuration(), 5e-14);
    EXPECT_EQ(pulse()->getIncidentFieldsType(), VT_IncidentFields::PACKAGE_TYPE);
    EXPECT_EQ(pulse()->getCFL(), 0.5);
    EXPECT_EQ(VT_Bloch::getAtomsNumber(), 2e24);
    EXPECT_EQ(milieu()->getIndice(), 1.5);
    EXPECT_EQ(VT_Bloch::getTemperature(), 77.0);
    // Derived from the temperature, so it must be worked out again whenever the temperature
    // changes.
    EXPECT_DOUBLE_EQ(VT_Bloch::mBeta, 1.0546e-34 / 1.381e-23 / 77.0);
    EXPECT_EQ(problem()->getMethod(), VT_Problem::CN_P_METHOD);
    EXPECT_EQ(milieu()->getDiscretizationNumber(), 40u);
    EXPECT_EQ(VT_Bloch::getConvergenceRate(), 1e-8);
    // The time for light to cross one cell, times the Courant number: 1.2e-6 * 0.5 / (40 *
    // 2.997e8), about 5.0e-17. It depends on three records, so it can be set only after they have
    // been read.
    EXPECT_DOUBLE_EQ(problem()->getTimeStep(), 1.2e-6 * 0.5 / (40 * C));
    // The file gives fractions of the length and the milieu holds 100 times as much, so 0.2
    // becomes 20. The comparison allows for rounding in that product.
    EXPECT_DOUBLE_EQ(milieu()->getStartingPosition(), 20.0);
    EXPECT_DOUBLE_EQ(milieu()->getEndingPosition(), 70.0);
    EXPECT_EQ(milieu()->getLength(), 5e-5);
    // The wavelength from the champ record is also the characteristic length of the milieu.
    EXPECT_EQ(milieu()->getCaracteristicLength(), 1.2e-6);
    // The maxt=9 behind the slash is comment text and must not replace the 300.
    EXPECT_EQ(problem()->getMaxTimeStepsNumber(), 300u);
    EXPECT_EQ(captors(), (std::vector<double>{25, 50, 75}));
    // The trace names every record and attribute, then the probes.
    EXPECT_NE(mOut.find("champ\n\tEmax:4.2e9\n\tlambda:1.2e-6\n\tt_on:5e-14\n\tEinc:'PACKAGE'\n"),
              std::string::npos);
    EXPECT_NE(mOut.find("z1:0.25 z2:0.5 z3:0.75\n"), std::string::npos);
    EXPECT_EQ(mOut.find("warning"), std::string::npos) << mOut;
}

TEST_F(KeywordReaderTest, SettingsThatTheFileLeavesOutKeepTheNewProblemsValues) {
    // These four shared settings are moved away from their defaults, so that the checks at the end
    // can tell what a reading leaves alone from what it sets back.
    VT_Bloch::setTemperature(150);
    VT_Bloch::setAtomsNumber(3e23);
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    VT_Bloch::setSplitType(VT_Bloch::RNHRN_SPLIT_TYPE);
    readKeywords("an old file without records\n");
    // A missing method is warned about and the default one stays.
    EXPECT_NE(mOut.find("warning numerical method  unknown !!\nchoose between:\n"),
              std::string::npos);
    EXPECT_EQ(problem()->getMethod(), VT_Problem::CN_Z_METHOD);

    // The expected values are taken from a new problem instead of being written out, so this test
    // keeps working when a default changes.
    VT_1DProblem* fresh = VT_1DProblem::New();
    const VT_IncidentFields* freshPulse = fresh->getMaxwellSystem()->getIncidentFields();
    const auto* freshMilieu = dynamic_cast<VT_1DMilieu*>(fresh->getMilieu());
    EXPECT_EQ(pulse()->getFieldMaxValue(), freshPulse->getFieldMaxValue());
    EXPECT_EQ(pulse()->getWaveLength(), freshPulse->getWaveLength());
    EXPECT_EQ(pulse()->getOmega0(), freshPulse->getOmega0());
    EXPECT_EQ(pulse()->getWavePackageDuration(), freshPulse->getWavePackageDuration());
    EXPECT_EQ(pulse()->getCFL(), freshPulse->getCFL());
    EXPECT_EQ(pulse()->getIncidentFieldsType(), freshPulse->getIncidentFieldsType());
    EXPECT_EQ(milieu()->getLength(), freshMilieu->getLength());
    EXPECT_EQ(milieu()->getIndice(), freshMilieu->getIndice());
    EXPECT_EQ(milieu()->getStartingPosition(), freshMilieu->getStartingPosition());
    EXPECT_EQ(milieu()->getEndingPosition(), freshMilieu->getEndingPosition());
    EXPECT_EQ(milieu()->getDiscretizationNumber(), freshMilieu->getDiscretizationNumber());
    EXPECT_EQ(milieu()->getCaracteristicLength(), freshMilieu->getCaracteristicLength());
    // The default probes lie at 30, 50 and 70, which the trace prints as the fractions 0.3, 0.5
    // and 0.7.
    EXPECT_EQ(captors(), (std::vector<double>{30, 50, 70}));
    EXPECT_EQ(problem()->getMaxTimeStepsNumber(), fresh->getMaxTimeStepsNumber());
    EXPECT_EQ(problem()->getBlochEquations().size(), 1u);
    EXPECT_FALSE(maxwell()->isLaserType());
    EXPECT_EQ(maxwell()->getDimension(), 1u);
    fresh->Delete();
    // The time step follows the pulse and grid that the problem keeps.
    EXPECT_DOUBLE_EQ(problem()->getTimeStep(), 1.5e-6 * 0.8 / (20 * 2.997e8));
    // The shared atomic data are left as they were, but for the relaxation and split types:
    // those left out are the default ones.
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 2u);
    // Temperature and atom number keep the values set at the start of the test, while the two
    // types below have gone back to their defaults.
    EXPECT_EQ(VT_Bloch::getTemperature(), 150.0);
    EXPECT_EQ(VT_Bloch::getAtomsNumber(), 3e23);
    EXPECT_EQ(VT_Bloch::getRelaxationType(), VT_Bloch::PAULI_RELAXATION_TYPE);
    EXPECT_EQ(VT_Bloch::getSplitType(), VT_Bloch::HRN_SPLIT_TYPE);
    EXPECT_NE(mOut.find("z1:0.3 z2:0.5 z3:0.7\n"), std::string::npos) << mOut;
}

// A value the reader limits is told, with what it became.
TEST_F(KeywordReaderTest, LimitsAndDerivedSettings) {
    // The Courant number ends up in two places. The pulse holds it within 0 and 1, while the time
    // step takes the number as written: 1.5 gives the pulse 1 but a time step of 1.5e-6 * 1.5 /
    // (20 * 2.997e8). The convergence rate is held between 1e-24 and 0.1.
    struct Case {
        const char* text;
        double cfl;         // the pulse's Courant number
        double timeStepCfl; // the one in the time step
        double convergence;
        std::vector<const char*> lines;
    } cases[] = {
        {"&numerique CFL=1.5 conv=1 /",
         1.0,
         1.5,
         0.1,
         {"Courant number 1.5 limited to 1 for the incident pulse; the time step takes 1.5\n",
          "convergence rate 1 limited to 0.1\n"}},
        {"&numerique CFL=-0.5 conv=-1 /",
         0.0,
         -0.5,
         1e-24,
         {"Courant number -0.5 limited to 0 for the incident pulse; the time step takes -0.5\n",
          "convergence rate -1 limited to 1e-24\n"}},
        {"&numerique CFL=0.25 conv=1e-3 /", 0.25, 0.25, 1e-3, {}},
    };
    for (const Case& c : cases) {
        readKeywords(std::string(c.text) + "&numerique methode='CN_Z' /");
        EXPECT_EQ(pulse()->getCFL(), c.cfl) << c.text;
        EXPECT_DOUBLE_EQ(problem()->getTimeStep(), 1.5e-6 * c.timeStepCfl / (20 * 2.997e8))
            << c.text;
        EXPECT_EQ(VT_Bloch::getConvergenceRate(), c.convergence) << c.text;
        for (const char* line : c.lines)
            EXPECT_NE(mOut.find(line), std::string::npos) << c.text << "\n" << mOut;
        // Values inside the limits must be taken over without a word.
        if (c.lines.empty()) {
            EXPECT_EQ(mOut.find("limited"), std::string::npos) << c.text << "\n" << mOut;
        }
    }
}

TEST_F(KeywordReaderTest, MethodAndFieldModeFollowTheLastWord) {
    // Naming a relaxation or a split type also selects the Split method, and a later methode
    // replaces that choice. So pc followed by Equilibre ends as Split, while Pauli followed by pc
    // ends as the predictor-corrector method. The field mode works the same way: BQ after LASER
    // turns the laser mode off and sets two components. A 0 in the type columns is the first type,
    // Pauli or HRN.
    struct Case {
        const char* text;
        unsigned char method;
        unsigned char relaxation;
        unsigned char split;
        bool laser;
        bool reflexive;
        unsigned long dimension;
    } cases[] = {
        {"&autres relaxation='Cascade' /", VT_Problem::SPLIT_METHOD,
         VT_Bloch::CASCADE_RELAXATION_TYPE, 0, false, false, 1},
        {"&numerique type_split='rnh' /", VT_Problem::SPLIT_METHOD, 0, VT_Bloch::RNH_SPLIT_TYPE,
         false, false, 1},
        {"&numerique methode='pc' /\n&autres relaxation='Equilibre' /", VT_Problem::SPLIT_METHOD,
         VT_Bloch::EQUILIBRE_RELAXATION_TYPE, 0, false, false, 1},
        {"&autres relaxation='Pauli' /\n&numerique methode='pc' /", VT_Problem::PRED_CORR_METHOD,
         VT_Bloch::PAULI_RELAXATION_TYPE, 0, false, false, 1},
        {"&numerique methode='Relax' /\n&type_test test='RLASER' /", VT_Problem::RELAX_METHOD, 0, 0,
         false, true, 1},
        {"&numerique methode='CN_dtP' /\n&type_test test='LASER' /\n&type_test test='BQ' /",
         VT_Problem::CN_dtP_METHOD, 0, 0, false, false, 2},
    };
    for (const Case& c : cases) {
        // Both types are shared between problems, so without this a case would start from what the
        // previous one left.
        VT_Bloch::setRelaxationType(VT_Bloch::PAULI_RELAXATION_TYPE);
        VT_Bloch::setSplitType(VT_Bloch::HRN_SPLIT_TYPE);
        readKeywords(c.text);
        EXPECT_EQ(problem()->getMethod(), c.method) << c.text;
        EXPECT_EQ(VT_Bloch::getRelaxationType(), c.relaxation) << c.text;
        EXPECT_EQ(VT_Bloch::getSplitType(), c.split) << c.text;
        EXPECT_EQ(maxwell()->isLaserType(), c.laser) << c.text;
        EXPECT_EQ(maxwell()->isReflexifLaserType(), c.reflexive) << c.text;
        EXPECT_EQ(maxwell()->getDimension(), c.dimension) << c.text;
        // Each case ends with a known method, so not even the warning about a missing one may
        // appear.
        EXPECT_EQ(mOut.find("warning"), std::string::npos) << c.text << "\n" << mOut;
    }
}

TEST_F(KeywordReaderTest, ALaterRecordOverridesAnEarlierOne) {
    // Overriding works by attribute, not by record: the second geom record replaces maxt and
    // leaves the long of the first. The probes that are not named keep their defaults of 30 and
    // 70.
    readKeywords("&geom maxt=10 long=2e-5 /\n&geom maxt=20 /\n&ES z2=0.4 /\n&ES z2=0.45 /");
    EXPECT_EQ(problem()->getMaxTimeStepsNumber(), 20u);
    EXPECT_EQ(milieu()->getLength(), 2e-5);
    EXPECT_EQ(captors(), (std::vector<double>{30, 45, 70}));
}

TEST_F(KeywordReaderTest, UnknownKeysAndAttributesAreNamedAndSkipped) {
    // The message wording differs from key to key, so it is written out for each. Keys and
    // attributes are matched with their case: Geom, cfl and Na are unknown although geom, CFL and
    // na exist. Lines are counted from 1.
    struct Case {
        const char* record;
        const char* line;
    } cases[] = {
        {"&dim m=2 /", "m unknown attributes of dim  in line 1\n"},
        {"&type_test mode=x /", "mode unknown attributes of type_test  in line 1\n"},
        {"&freq_dist sigma=1 /", "sigma unknown attributes  of freq_dist in line 1\n"},
        {"&champ E0=1 /", "E0 unknown attributes  of champ in line 1\n"},
        {"&autres Na=1 /", "Na unknown attributes of autres  in line 1\n"},
        {"&numerique cfl=1 /", "cfl unknown attributes of numerique ! in line 1\n"},
        {"&geom length=1 /", "lengthgeom: unknown attributes ! in line 1\n"},
        {"&ES z4=1 /", "z4ES: unknown attributes ! in line 1\n"},
        {"&Geom maxt=1 /", "Geom key word unknown in line 1\n"},
    };
    for (const Case& c : cases) {
        // Reading goes on: the record after the faulty one is applied.
        readKeywords(std::string(c.record) + "\n&geom maxt=77 /\n&numerique methode='CN_Z' /");
        EXPECT_NE(mOut.find(c.line), std::string::npos) << c.record << "\n" << mOut;
        EXPECT_EQ(problem()->getMaxTimeStepsNumber(), 77u) << c.record;
    }
}

TEST_F(KeywordReaderTest, WrongNamesAreWarnedAboutAndTheDefaultsStay) {
    // Three names that no table holds, each in a different record.
    readKeywords("&numerique methode='Fast' /\n&champ Einc='sech' /\n"
                 "&freq_dist method=LORENTZ delta=5 /");
    EXPECT_NE(mOut.find("warning numerical method Fast unknown !!\n"), std::string::npos);
    EXPECT_NE(mOut.find("warning incident fields type sech unknown !!\n"), std::string::npos);
    EXPECT_NE(mOut.find("warning frequenies Distribution numerical method LORENTZ unknown !!\n"),
              std::string::npos);
    EXPECT_EQ(problem()->getMethod(), VT_Problem::CN_Z_METHOD);
    EXPECT_EQ(pulse()->getIncidentFieldsType(), VT_IncidentFields::SIT_TYPE);
    EXPECT_EQ(problem()->getFrequenciesDistributionMethod(), VT_Problem::GAUSS_STATISTICAL_METHOD);
    // Each refuses the run, named as the file wrote it.
    std::vector<std::string> refused;
    // The list does not follow the file, where the incident field comes before the distribution:
    // the expected order is method, distribution, incident field.
    for (const VT_Object::RefusedSetting& setting : problem()->getRefusedSettings())
        refused.push_back(setting.name + " " + setting.text);
    EXPECT_EQ(refused,
              (std::vector<std::string>{"numerical method Fast", "frequency distribution LORENTZ",
                                        "incident field type sech"}));
}

TEST_F(KeywordReaderTest, QuotedValuesTooShortToHoldQuotesAreEmpty) {
    VT_Bloch::setRelaxationType(VT_Bloch::CASCADE_RELAXATION_TYPE);
    // The four values are a lone quote, an empty pair, nothing at all and another empty pair. Each
    // becomes an empty name, and what that does depends on the setting: the incident field warns
    // and keeps its default, while the relaxation accepts it.
    readKeywords("&numerique methode=' /\n&type_test test='' /\n&champ Einc= /\n"
                 "&autres relaxation='' /");
    // The empty relaxation name is the first type, and it makes the method Split.
    EXPECT_EQ(VT_Bloch::getRelaxationType(), VT_Bloch::PAULI_RELAXATION_TYPE);
    // The relaxation record comes after the methode record, so its choice of Split is the one that
    // stays.
    EXPECT_EQ(problem()->getMethod(), VT_Problem::SPLIT_METHOD);
    EXPECT_NE(mOut.find("warning incident fields type  unknown !!\n"), std::string::npos);
    EXPECT_EQ(pulse()->getIncidentFieldsType(), VT_IncidentFields::SIT_TYPE);
    EXPECT_FALSE(maxwell()->isLaserType());
}

TEST_F(KeywordReaderTest, AZeroTemperatureIsRefused) {
    VT_Bloch::setTemperature(4.0);
    // This value is a constant divided by the temperature, so a zero must be turned away before
    // the division, leaving both numbers as they were.
    const double beta = VT_Bloch::mBeta;
    readKeywords("&autres temper=0 /\n&numerique methode='CN_Z' /");
    EXPECT_NE(mOut.find("temperature 0 refused, it stays 4\n"), std::string::npos) << mOut;
    EXPECT_EQ(VT_Bloch::getTemperature(), 4.0);
    EXPECT_EQ(VT_Bloch::mBeta, beta);
}

TEST_F(KeywordReaderTest, FrequencyClassesAreAddedToTheProblemsOwn) {
    readKeywords("&freq_dist n=3 /\n&numerique methode='CN_Z' /");
    // Three classes asked for plus the one that the problem starts with.
    EXPECT_EQ(problem()->getBlochEquations().size(), 4u);
    // An added class must point back to the problem that holds it, just as the first one does.
    for (unsigned long i = 0; i < 4; ++i)
        EXPECT_EQ(problem()->getBlochEquations()[i].getProblem(), problem());
}

TEST_F(KeywordReaderTest, FrequencyClassesThatWouldNotFitAreRefusedWhole) {
    // The limit depends on classes and levels together. The first number still fits in 32 unsigned
    // bits, so it is refused for its size and not as unreadable. In the second case one density
    // matrix has 400 * 400 = 160000 elements, and 100 classes would need 16 million of them.
    struct Case {
        const char* text;
        const char* line;
    } cases[] = {
        {"&freq_dist n=4000000000 /",
         "number of frequency classes 4000000000 refused for 2 levels\n"},
        // Each class holds its own 400 x 400 density matrix.
        {"&dim n=400 /\n&freq_dist n=100 /",
         "number of frequency classes 100 refused for 400 levels\n"},
    };
    for (const Case& c : cases) {
        readKeywords(std::string(c.text) + "\n&numerique methode='CN_Z' /");
        EXPECT_NE(mOut.find(c.line), std::string::npos) << mOut;
        // Refused whole means that no part of the request is carried out: the problem keeps its
        // single class.
        EXPECT_EQ(problem()->getBlochEquations().size(), 1u);
    }
}

TEST_F(KeywordReaderTest, NumbersDoNotFollowTheLocale) {
    // Under a locale with a decimal comma, the usual C conversions stop at the point and would
    // read 1.25e-6 as 1.
    LocaleGuard guard(LocaleGuard::COMMA_LOCALE);
    // Without that locale on the machine the test could not show anything, so it is skipped
    // instead of passing.
    if (!guard.ok())
        GTEST_SKIP() << LocaleGuard::COMMA_LOCALE << " is not installed";
    // The second number has a D exponent, as Fortran programs write it, and must be read like an
    // e: 2.5D-5 is 2.5e-5.
    readKeywords("&champ lambda=1.25e-6 /\n&geom long=2.5D-5 /\n&numerique methode='CN_Z' /");
    EXPECT_EQ(pulse()->getWaveLength(), 1.25e-6);
    EXPECT_EQ(milieu()->getLength(), 2.5e-5);
}

TEST_F(KeywordReaderTest, AKeywordFileThatCannotBeOpenedChangesNothing) {
    // Starts as true so that the false can come only from the reader.
    bool read = true;
    mOut = captured([&] { read = mReader->readFile(mDir.file("absent.dat")); });
    EXPECT_FALSE(read);
    EXPECT_EQ(mOut, "file " + mDir.file("absent.dat") + " can not be read !! \n");
    // The file is opened before a problem is made, so the reader still holds none.
    EXPECT_EQ(problem(), nullptr);
}

TEST_F(KeywordReaderTest, HostileKeywordAndMatrixFilesAreRefusedUnread) {
    // readMatrix fills the problem that the reader holds, so there must be one before the loop.
    holdDefaultProblem();
    for (const HostileFile::Kind kind : HostileFile::kinds()) {
        SCOPED_TRACE(HostileFile::name(kind));
        for (const char* name : {"vt1.dat", "vt2.dat"}) {
            const std::string file = mDir.file(name);
            // The size passed is one byte above the reader's limit, for the kinds of file that are
            // made by size.
            ASSERT_TRUE(HostileFile::make(kind, file, VT_LoaderWriter::MAX_KEYWORD_FILE_SIZE + 1));
            bool read = true;
            mOut = captured([&] {
                read = std::string(name) == "vt1.dat"
                           ? mReader->readFile(file)
                           : mReader->readMatrix(2, file, VT_Problem::CN_Z_METHOD, 0);
            });
            EXPECT_FALSE(read) << name;
            // rfind with start position 0 asks whether the text begins with this message; the
            // reason that follows it varies with the kind of file.
            EXPECT_EQ(mOut.rfind(file + " can not be read: ", 0), 0u) << mOut;
            // remove_all also takes away a directory with its contents, so the next kind finds the
            // name free.
            std::filesystem::remove_all(file);
        }
    }
}

// ---------------------------------------------------------------- matrix file

struct MatrixCase {
    // One matrix file and what must come of it. The file is MATRIX_HEAD followed by the three
    // blocks, and an empty block stands for a section that this method and relaxation type do not
    // read. The last three members are the expected rates, transverse rate and equilibrium
    // densities.
    const char* name;
    unsigned char method;
    unsigned char type;
    const char* relaxationBlock;
    const char* transverseBlock;
    const char* equilibriumRow;
    std::vector<double> W;
    double transverse; // the class-wide rate after reading
    std::vector<double> equilibrium;
};

// Two levels, one field component; every row carries a comment that the reader drops.
const char* const MATRIX_HEAD = "0 1.2e15   level frequencies\n"
                                "(0.25,0) (0,-0.5)  ! initial density\n"
                                "(0,0.5) (0.75,0)\n"
                                "0 2e-29    dipole\n"
                                "2e-29 0\n";

TEST_F(KeywordReaderTest, TheMatrixFileSectionsFollowMethodAndRelaxationType) {
    // The sections after the head have no labels, so reader and file must agree on their layout.
    // Pauli has no equilibrium row, while Cascade and Equilibre do. Equilibre with the split
    // method gives the diagonal rates alone, one to a row. The pc method has a full transverse
    // block in place of the single number. A wrong choice would shift the numbers that follow into
    // the wrong section.
    const MatrixCase cases[] = {
        {"Pauli, coupled method",
         VT_Problem::CN_Z_METHOD,
         VT_Bloch::PAULI_RELAXATION_TYPE,
         "0 3e8 rates\n4e8 0\n",
         "2e11 gamma\n",
         "",
         {0, 3e8, 4e8, 0},
         2e11,
         {0, 0}},
        {"Cascade, split method",
         VT_Problem::SPLIT_METHOD,
         VT_Bloch::CASCADE_RELAXATION_TYPE,
         "0 5e8\n0 0\n",
         "3e11\n",
         "0.9 0.1 equilibrium\n",
         {0, 5e8, 0, 0},
         3e11,
         {0.9, 0.1}},
        {"Equilibre, split method: the diagonal, one value a row",
         VT_Problem::SPLIT_METHOD,
         VT_Bloch::EQUILIBRE_RELAXATION_TYPE,
         "6e8 diagonal\n7e8\n",
         "4e11\n",
         "1 0\n",
         {6e8, 0, 0, 7e8},
         4e11,
         {1, 0}},
        {"Cascade, coupled method: the full rates",
         VT_Problem::CN_dtP_METHOD,
         VT_Bloch::CASCADE_RELAXATION_TYPE,
         "0 8e8\n9e8 0\n",
         "5e11\n",
         "0.5 0.5\n",
         {0, 8e8, 9e8, 0},
         5e11,
         {0.5, 0.5}},
        {"pc: a transverse block, the rate stays",
         VT_Problem::PRED_CORR_METHOD,
         VT_Bloch::PAULI_RELAXATION_TYPE,
         "0 1e8\n2e8 0\n",
         "0 6e11\n6e11 0\n",
         "",
         {0, 1e8, 2e8, 0},
         1e12,
         {0, 0}},
    };
    for (const MatrixCase& c : cases) {
        // A new problem for each case, so that the expected zeros in the equilibrium densities are
        // not left from the case before.
        holdDefaultProblem();
        // A preset that no file here contains: in the pc case it must survive, and in the others
        // the file's number replaces it.
        VT_Bloch::setTransversalRelaxation(1e12);
        // The text at the end comes after the last section and must be ignored.
        const std::string text = std::string(MATRIX_HEAD) + c.relaxationBlock + c.transverseBlock +
                                 c.equilibriumRow + "trailing text";
        EXPECT_TRUE(readMatrix(text, c.method, c.type)) << c.name;
        EXPECT_EQ(omega(0), (std::vector<double>{0, 1.2e15})) << c.name;
        const LA_ComplexMatrix* rho = VT_Bloch::getInitialDensity();
        EXPECT_EQ(rho->getValue(0, 0), std::complex<double>(0.25, 0)) << c.name;
        EXPECT_EQ(rho->getValue(0, 1), std::complex<double>(0, -0.5)) << c.name;
        EXPECT_EQ(rho->getValue(1, 0), std::complex<double>(0, 0.5)) << c.name;
        EXPECT_EQ(rho->getValue(1, 1), std::complex<double>(0.75, 0)) << c.name;
        // The default problem has one field component, hence one dipole matrix.
        ASSERT_EQ(VT_Bloch::getPolarizations()->size(), 1u) << c.name;
        EXPECT_EQ(values(*VT_Bloch::getPolarization(0)), (std::vector<double>{0, 2e-29, 2e-29, 0}))
            << c.name;
        // Taken from the dipole elements that were just read, so it has to be worked out again
        // after each matrix file.
        EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 2e-29) << c.name;
        EXPECT_EQ(values(*VT_Bloch::getLongitudinalRelaxation()), c.W) << c.name;
        EXPECT_EQ(VT_Bloch::getTransversalRelaxation(), c.transverse) << c.name;
        EXPECT_EQ(values(*VT_Bloch::getEquilibriumDensity()), c.equilibrium) << c.name;
        // A section read with too many values would run past the end of the file and be reported
        // as missing values.
        EXPECT_EQ(mOut.find("missing"), std::string::npos) << c.name << "\n" << mOut;
    }
}

TEST_F(KeywordReaderTest, EachFieldComponentHasItsDipoleMatrix) {
    holdDefaultProblem();
    // The number of field components decides how many dipole matrices the file must hold, so it is
    // set before the reading.
    maxwell()->setDimension(2);
    // A matrix left from an earlier setting must not stay among the dipole matrices.
    problem()->getBlochEquations()[0].setPolarizationsSize(3);
    // Far larger than the dipoles in the file: if the third matrix stayed in the list, the maximum
    // checked below would be 1e-20 and not 3e-29.
    VT_Bloch::getPolarization(2)->setValue(0, 1, 1e-20);
    EXPECT_TRUE(readMatrix("0 1e15\n(1,0) (0,0)\n(0,0) (0,0)\n0 1e-29\n1e-29 0\n0 3e-29\n3e-29 0\n"
                           "0 1e8\n1e8 0\n1e12\n",
                           VT_Problem::CN_Z_METHOD, VT_Bloch::PAULI_RELAXATION_TYPE));
    ASSERT_EQ(VT_Bloch::getPolarizations()->size(), 2u);
    EXPECT_EQ(values(*VT_Bloch::getPolarization(0)), (std::vector<double>{0, 1e-29, 1e-29, 0}));
    EXPECT_EQ(values(*VT_Bloch::getPolarization(1)), (std::vector<double>{0, 3e-29, 3e-29, 0}));
    // The maximum runs over both components, and here it comes from the second matrix.
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 3e-29);
}

TEST_F(KeywordReaderTest, ComplexNumbersMayHoldBlanks) {
    holdDefaultProblem();
    // A reader that splits the row at blanks would cut "( 0.5, 0.25)" in two, so the number has to
    // be read up to its closing bracket.
    EXPECT_TRUE(readMatrix("0 1e15\n( 0.5, 0.25) (0.5 , -0.25 )\n(0.5,0.25) (0.5,0)\n"
                           "0 1e-29\n1e-29 0\n0 1e8\n1e8 0\n1e12\n",
                           VT_Problem::CN_Z_METHOD, VT_Bloch::PAULI_RELAXATION_TYPE));
    const LA_ComplexMatrix* rho = VT_Bloch::getInitialDensity();
    EXPECT_EQ(rho->getValue(0, 0), std::complex<double>(0.5, 0.25));
    EXPECT_EQ(rho->getValue(0, 1), std::complex<double>(0.5, -0.25));
    EXPECT_EQ(rho->getValue(1, 0), std::complex<double>(0.5, 0.25));
    // The dipole section follows directly, so correct values here show that the blanks did not
    // shift the reading position.
    EXPECT_EQ(values(*VT_Bloch::getPolarization(0)), (std::vector<double>{0, 1e-29, 1e-29, 0}));
}

TEST_F(KeywordReaderTest, AShortMatrixFileIsCompletedWithZerosAndALine) {
    holdDefaultProblem();
    // For two levels this setting needs 2 + 4 + 4 + 4 + 1 = 15 values, counting a complex number
    // as one. The file holds 2 + 4 + 2 = 8, which leaves 7. The reading still counts as
    // successful.
    EXPECT_TRUE(readMatrix("0 1.2e15\n(0,0) (0,0)\n(0,0) (1,0)\n0 2e-29\n", VT_Problem::CN_Z_METHOD,
                           VT_Bloch::PAULI_RELAXATION_TYPE));
    // Two dipole elements, four rates and the transverse rate are missing.
    EXPECT_EQ(mOut, "matrix file " + mDir.file("vt2.dat") +
                        " ends early: 7 values missing, taken as 0\n");
    // The first row was in the file and is kept; the second is filled with zeros.
    EXPECT_EQ(values(*VT_Bloch::getPolarization(0)), (std::vector<double>{0, 2e-29, 0, 0}));
    EXPECT_EQ(values(*VT_Bloch::getLongitudinalRelaxation()), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(VT_Bloch::getTransversalRelaxation(), 0.0);
}

TEST_F(KeywordReaderTest, AMatrixFileThatCannotBeOpenedChangesNothing) {
    holdDefaultProblem();
    // Remembered before the call, because the failed reading must not touch the shared atomic data
    // either.
    const double pmax = VT_Bloch::getMaxPolarizationValue();
    bool read = true;
    mOut = captured([&] {
        read = mReader->readMatrix(2, mDir.file("vt2.dat"), VT_Problem::CN_Z_METHOD,
                                   VT_Bloch::PAULI_RELAXATION_TYPE);
    });
    EXPECT_FALSE(read);
    EXPECT_EQ(mOut, "file " + mDir.file("vt2.dat") + " can not be read !! \n");
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), pmax);
    // These are the level frequencies of a new problem.
    EXPECT_EQ(omega(0), (std::vector<double>{0, 1.256e15}));
}

// ---------------------------------------------------------------- both files

TEST_F(KeywordReaderTest, TheMatrixFileIsChosenByMethodAndRelaxationType) {
    // Each of the four files holds a different second level frequency, so the level that arrives
    // tells which file was read. With the split method the relaxation type picks the letter in the
    // file name; with a coupled method the plain vt2.dat is taken, even if a relaxation type was
    // named earlier.
    struct Case {
        const char* keywords;
        const char* file;
        double level; // the level frequency that only that file holds
    } cases[] = {
        {"&numerique methode='CN_Z' /", "vt2.dat", 1.0e15},
        {"&autres relaxation='Pauli' /", "vt2p.dat", 1.1e15},
        {"&autres relaxation='Cascade' /", "vt2c.dat", 1.2e15},
        {"&autres relaxation='Equilibre' /", "vt2e.dat", 1.3e15},
        {"&autres relaxation='Cascade' /\n&numerique methode='CN_dtP' /", "vt2.dat", 1.0e15},
    };
    // Common tail of three of the files. Its last row holds equilibrium densities, which a reading
    // with Pauli relaxation leaves unread.
    const char* rest = "\n(0,0) (0,0)\n(0,0) (1,0)\n0 1e-29\n1e-29 0\n0 1e8\n1e8 0\n1e12\n1 0\n";
    TempDir::write(mDir.file("vt2.dat"), std::string("0 1.0e15") + rest);
    TempDir::write(mDir.file("vt2p.dat"), std::string("0 1.1e15") + rest);
    TempDir::write(mDir.file("vt2c.dat"), std::string("0 1.2e15") + rest);
    // The Equilibre file needs its own text, because its relaxation block has one diagonal value
    // to a row: with the common tail, the full block would push its numbers into the sections that
    // follow.
    TempDir::write(mDir.file("vt2e.dat"), std::string("0 1.3e15\n(0,0) (0,0)\n(0,0) (1,0)\n"
                                                      "0 1e-29\n1e-29 0\n1e8\n1e8\n1e12\n1 0\n"));
    for (const Case& c : cases) {
        // Only the keyword file changes from case to case; the four matrix files lie side by side
        // throughout, so the choice between them is a real one.
        TempDir::write(mDir.file("vt1.dat"), c.keywords);
        bool read = false;
        // The path ends with a slash because the reader puts the file name directly behind it.
        mOut = captured([&] { read = mReader->create1DMaxwellProblem(mDir.path() + "/"); });
        EXPECT_TRUE(read) << c.keywords;
        EXPECT_EQ(mOut.rfind("\t reading vt1.dat ...\n", 0), 0u) << c.keywords;
        EXPECT_NE(mOut.find(std::string("\t reading ") + c.file + " ...\n"), std::string::npos)
            << c.keywords << "\n"
            << mOut;
        EXPECT_EQ(omega(0), (std::vector<double>{0, c.level})) << c.keywords;
        EXPECT_EQ(mOut.find("missing"), std::string::npos) << c.keywords;
    }
}

TEST_F(KeywordReaderTest, EveryFrequencyClassGetsTheFilesLevelsWithoutSpread) {
    // A delta of 0 gives the distribution no width, so the added classes must have exactly the
    // levels of the file, without any random part.
    TempDir::write(
        mDir.file("vt1.dat"),
        "&dim n=3 /\n&freq_dist method=GAUSS delta=0 n=2 /\n&numerique methode='CN_Z' /");
    // The level number from the keyword file sets the size of each section here: three
    // frequencies, then blocks of three by three, then the transverse rate. This works only
    // because the keyword file is read first.
    TempDir::write(mDir.file("vt2.dat"), "0 1e15 3e15\n(1,0) (0,0) (0,0)\n(0,0) (0,0) (0,0)\n"
                                         "(0,0) (0,0) (0,0)\n0 1e-29 0\n1e-29 0 2e-29\n0 2e-29 0\n"
                                         "0 1e8 0\n1e8 0 1e8\n0 1e8 0\n1e12\n");
    bool read = false;
    mOut = captured([&] { read = mReader->create1DMaxwellProblem(mDir.path() + "/"); });
    EXPECT_TRUE(read);
    // One class of the problem's own and two that were added.
    ASSERT_EQ(problem()->getBlochEquations().size(), 3u);
    for (unsigned long i = 0; i < 3; ++i)
        EXPECT_EQ(omega(i), (std::vector<double>{0, 1e15, 3e15})) << i;
    EXPECT_EQ(VT_Bloch::getInitialDensity()->getValue(0, 0), std::complex<double>(1, 0));
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 2e-29);
}

TEST_F(KeywordReaderTest, WithoutAKeywordFileTheDefaultProblemTakesTheMatrixFile) {
    TempDir::write(mDir.file("vt2.dat"), "0 1.5e15\n(0,0) (0,0)\n(0,0) (1,0)\n0 4e-29\n4e-29 0\n"
                                         "0 1e8\n1e8 0\n1e12\n");
    bool read = true;
    mOut = captured([&] { read = mReader->create1DMaxwellProblem(mDir.path() + "/"); });
    // The result reports the missing keyword file, even though the problem was built with its
    // defaults and the matrix file was read after it.
    EXPECT_FALSE(read);
    // The order in the trace shows that the matrix file is tried after the keyword file has
    // failed, and that the default method leads to vt2.dat.
    EXPECT_EQ(mOut.rfind("\t reading vt1.dat ...\nfile " + mDir.path() +
                             "/vt1.dat can not be read !! \n\t reading vt2.dat ...\n",
                         0),
              0u)
        << mOut;
    ASSERT_NE(problem(), nullptr);
    EXPECT_EQ(problem()->getMethod(), VT_Problem::CN_Z_METHOD);
    EXPECT_EQ(omega(0), (std::vector<double>{0, 1.5e15}));
    EXPECT_EQ(VT_Bloch::getMaxPolarizationValue(), 4e-29);
}

TEST_F(KeywordReaderTest, AProblemMadeFromKeywordFilesOutlivesItsReaderAndIsReleasedWhole) {
    TempDir::write(mDir.file("vt1.dat"), "&freq_dist n=2 /\n&numerique methode='CN_Z' /");
    // A file with the level frequencies alone is enough here: the other values are taken as 0, and
    // this test looks only at who owns what.
    TempDir::write(mDir.file("vt2.dat"), "0 1e15\n");
    captured([&] { mReader->create1DMaxwellProblem(mDir.path() + "/"); });
    VT_Problem* problem = mReader->getProblem();
    // The test takes a claim of its own before the reader lets go; without it, resetProblem could
    // release the problem and leave this pointer dangling.
    problem->addReference(nullptr);
    mReader->resetProblem();
    // Reading the classes after the reset shows that they belong to the problem and do not go away
    // with the reader's hold.
    EXPECT_EQ(problem->getBlochEquations().size(), 3u);
    // Gives back the claim taken above. It is the last one, so the problem goes, and its three
    // frequency classes with it.
    problem->Delete();
    // The fixture's end checks that nothing of it is left.
}

} // namespace
