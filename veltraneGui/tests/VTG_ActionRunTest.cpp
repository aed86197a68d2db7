// Tests of the Run command, chosen from the main menu as a user does: the backup of the model in
// the working directory, the removal of the old results, the progress window during the run,
// the message of each outcome with the engine's reason, and the menus refreshed afterwards.
// Small grids and ten steps keep these runs short.
#include "ParametersTest.h"

#include "COM_Integer.h"
#include "COM_Map.h"
#include "DICO_Dictionary.h"
#include "DICO_Word.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootMenu.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "TempDir.h"
#include "TestScreen.h"
#include "VTG_ActionRun.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"
#include "VT_LoaderWriter.h"
#include "VT_RunCheck.h"
#include "VT_RunReason.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>

#include <cmath>
#include <cstring>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
using Milieu = VTG_PhysicalDataMilieuPanel;
using Steps = VTG_NumericalDataMaxwellPanel;

// Expected texts go through the same translation as the window, so a test written this way holds
// in whichever language GUI_Object is set to when it is called.
std::string translated(const std::string& key) {
    return GUI_Object::translate(key);
}

// Any status from 0 up is a success and its reason is dropped, as the row with status 3 and
// "ignored" shows. Below 0 a non-empty reason is shown, translated if the dictionary has it, and
// an empty one gives the unknown reason. The null Rabi frequency is special: status -1 gives a
// text of two sentences over two lines, whatever the engine's prefix.
TEST(RunOutcome, EachStatusHasItsCaptionAndText) {
    const std::string failure = translated("Execution Failure") + "!";
    const std::string unknown = translated("Unknown Reason") + ".";
    const struct {
        int status;
        const char* reason;
        std::string type, message;
    } cases[] = {
        {0, "", translated("Information") + "!", translated("Execution succeeds") + "."},
        {3, "ignored", translated("Information") + "!", translated("Execution succeeds") + "."},
        {-1, "FATAL ERROR: Rabi frequency is null", failure,
         translated("Rabi Frequency is null") + " \n (" +
             translated("The maximum value of the polarization is null") + ")."},
        // The engine's reason is the whole text; the dictionary translates a sentence it has.
        {-2, "FATAL ERROR: Problem of creation of file p/tps.res", failure,
         "FATAL ERROR: Problem of creation of file p/tps.res"},
        {-3, "the pulse maximum is 0; it must be a finite number above 0", failure,
         "the pulse maximum is 0; it must be a finite number above 0"},
        {-3, "Rabi Frequency is null", failure, translated("Rabi Frequency is null")},
        {-6, "FATAL ERROR: No more than 4 levels for the splitting !! 5 used.", failure,
         "FATAL ERROR: No more than 4 levels for the splitting !! 5 used."},
        {-8, "", failure, unknown},
        {-42, "", failure, unknown},
        {-42, "a status the command does not know", failure, "a status the command does not know"},
    };
    // The status is streamed into each check because the rows have no name of their own. Three
    // rows share -3 or -42 with another row, so there the texts tell them apart.
    for (const auto& c : cases) {
        const VTG_ActionRun::Outcome shown = VTG_ActionRun::outcome(c.status, c.reason);
        EXPECT_EQ(shown.messageType, c.type) << c.status;
        EXPECT_EQ(shown.message, c.message) << c.status;
        // The failure flag depends on the sign alone: 0 and 3 give false, -1 and the unlisted -42
        // give true.
        EXPECT_EQ(shown.failure, c.status < 0) << c.status;
    }
}

TEST(RunOutcome, EveryTextHasAFrenchWord) {
    // A dictionary of the test's own, loaded from the source tree's XML, so the check does not
    // depend on what the application has loaded or on the current language.
    DICO_Dictionary* dictionary = DICO_Dictionary::New(1);
    dictionary->load(VELTRANE_TEST_DATA_ROOT "/linguist/dictionary.xml");
    for (const char* key : {"&Run", "Information", "Execution succeeds", "Execution Failure",
                            "Rabi Frequency is null",
                            "The maximum value of the polarization is null", "Unknown Reason"}) {
        // The lookup is by the exact key, menu ampersand included: "&Run" and "Run" would be two
        // different words.
        DICO_Word* word = dictionary->getWords().get(key);
        ASSERT_NE(word, nullptr) << key;
        EXPECT_FALSE(word->getTranslation("French").empty()) << key;
    }
    dictionary->Delete();
}

// The backup name is the model's name with "~" added, and an empty result means that no backup is
// to be written. Names that could lead out of the working directory give the empty result: the dot
// names and whatever holds a slash. The backslash is refused too, even on systems where it is an
// ordinary character of a file name.
TEST(RunBackup, OnlyAPlainModelFileNameIsBackedUp) {
    EXPECT_EQ(VTG_ActionRun::backupFileName("parameters.xml"), "parameters.xml~");
    EXPECT_EQ(VTG_ActionRun::backupFileName("model"), "model~");
    for (const char* name :
         {"", "..", ".", "../parameters.xml", "/tmp/parameters.xml", "a/b.xml", "a\\b.xml"})
        EXPECT_EQ(VTG_ActionRun::backupFileName(name), "") << name;
}

// Notes the progress windows captioned as the run's during the run: their number of steps and
// whether they were shown.
class ProgressWatcher : public QObject {
public:
    // One entry for each title change that passes the filter, so a single window captioned once
    // gives a vector of one element, and a run refused before it starts leaves it empty.
    std::vector<int> shownSteps;
    // Installed on the application object, this sees the events of every widget, whoever creates
    // it. Qt sends WindowTitleChange once the new title is set, so windowTitle() already gives the
    // new caption. The bar's maximum is read at that moment, because the window may be gone when
    // the run returns. A run of ten steps adds 10.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowTitleChange && widget != nullptr && widget->isWindow() &&
            widget->isVisible() &&
            widget->windowTitle().toStdString() == translated("Veltrane Solving") + "...")
            if (auto* bar = widget->findChild<QProgressBar*>())
                shownSteps.push_back(bar->maximum());
        // False lets the event go on to its receiver; true would swallow it and change the
        // behaviour under test.
        return false;
    }
};

// Fixture of a window on a small model with two separate folders, one for the project and one to
// work in. Each test prepares files or the model, calls chooseRun, then reads messages, output,
// the watcher and the folders.
class RunCommand : public ParametersTest {
protected:
    // The order matters: the base class first provides main, problem and the input panels, then
    // the paths are set, then the values are typed. The dialog handler and the event filter come
    // last, so they note only what happens from the test body on.
    void SetUp() override {
        ParametersTest::SetUp();
        // The backup and the engine's snapshot go to the working directory.
        workIn(mWorking.path());
        // The trailing slash belongs to the saving path: file names are appended to it directly,
        // as in getSavingPath() + "changed.xml".
        main->setSavingPath(mProject.path() + "/");
        main->setSavingFile("project.vlt");
        // The menus do not follow the two setters by themselves here, so their state is refreshed
        // before a test looks at it.
        main->getMenu()->updateStateMenus();
        // 40 vertices and ten steps.
        type(physical(0), Milieu::COMPO_LE_LONG, "3.01e-6");
        type(numerical(1), Steps::COMPO_LE_TIME, "10");
        // A message box's caption, text and icon are copied before accept() closes it, since the
        // box does not outlive the run. Other dialogs are accepted without being noted. The
        // handler keeps this, so it reads snapshotName as it stands when the box appears, not as
        // it was at set-up.
        answerDialogs([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                messages.push_back(
                    {box->objectName().toStdString(), box->text().toStdString(), box->icon()});
                if (!snapshotName.isEmpty()) {
                    // The box is made visible before its image is taken, so that it is laid out
                    // with its final text.
                    box->show();
                    TestScreen::snapshot(*box, snapshotName);
                }
            }
            dialog.accept();
        });
        qApp->installEventFilter(&mWatcher);
    }
    void TearDown() override {
        // The filter is removed before the base class takes the window down, so the closing
        // windows no longer reach the watcher.
        qApp->removeEventFilter(&mWatcher);
        ParametersTest::TearDown();
    }

    // Positions count from 0. A menu that is not found gives null, which chooseRun turns into a
    // failed assertion.
    GUI_Action* command(const char* menu, int position) const {
        GUI_RootMenu* found = main->getMenu()->getMenuByKey(menu);
        return found != nullptr ? found->getAction(position) : nullptr;
    }
    /// Chooses Run in the main menu; the engine's traces are kept in output.
    void chooseRun() {
        // A failed ASSERT leaves only this method, not the test that called it. Tests therefore
        // check the size of messages before they read messages[0], and code that restores shared
        // state after the call still runs.
        GUI_Action* run = command("&Run", 0);
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(run->instanceOf("VTG_ActionRun"));
        ASSERT_TRUE(run->isEnabled());
        // trigger() returns once the command is over, its dialogs having been answered by the
        // handler, so messages and the folders are final on the next line. Each call replaces the
        // output of the one before.
        output = captured([run] { run->trigger(); });
    }
    bool inProject(const std::string& name) const {
        return QFileInfo::exists(QString::fromStdString(mProject.file(name)));
    }
    bool inWorking(const std::string& name) const {
        return QFileInfo::exists(QString::fromStdString(mWorking.file(name)));
    }
    // Needs a "&Visualize" menu with an entry at position 0. The answer is the state at the last
    // menu refresh, so after files are written by hand updateStateMenus must come first.
    bool visualizeEnabled() const { return command("&Visualize", 0)->isEnabled(); }

    struct Message {
        std::string type, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    // In order of appearance and never emptied by chooseRun: a test that runs the command several
    // times clears it between runs.
    std::vector<Message> messages;
    /// When set, each message box is kept as an image of that name (TestScreen::snapshot).
    QString snapshotName;
    std::string output;
    // Two folders rather than one, so that a test can tell a file written beside the project from
    // one written where the program runs.
    TempDir mProject;
    TempDir mWorking;
    ProgressWatcher mWatcher;
};

// The old files differ in purpose: the two .res files must go, notes.txt must stay since it is no
// result, and the two parameters.xml files hold texts that no run writes, which makes an overwrite
// visible.
TEST_F(RunCommand, ASuccessfulRunReplacesTheOldResultsAndSaysSo) {
    TempDir::write(mProject.file("E_at_999.res"), "old");
    TempDir::write(mProject.file("old.res"), "old");
    TempDir::write(mProject.file("notes.txt"), "kept");
    TempDir::write(mWorking.file("parameters.xml~"), "an earlier project's backup");
    TempDir::write(mProject.file("parameters.xml"), "the model as last saved");
    // The files were written behind the window's back. The old results must enable Visualize now,
    // so that the check after the run compares with a known state.
    main->getMenu()->updateStateMenus();
    ASSERT_TRUE(visualizeEnabled());

    chooseRun();
    // An ASSERT, since the lines below read messages[0]; the engine's traces are printed to
    // explain a missing or second box.
    ASSERT_EQ(messages.size(), 1u) << output;
    EXPECT_EQ(messages[0].type, translated("Information") + "!");
    EXPECT_EQ(messages[0].text, translated("Execution succeeds") + ".");
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    // The run does not write this name or old.res again, so their absence shows a removal and not
    // just an overwrite.
    EXPECT_FALSE(inProject("E_at_999.res"));
    EXPECT_FALSE(inProject("old.res"));
    EXPECT_TRUE(inProject("notes.txt"));
    EXPECT_TRUE(inProject("captors.res"));
    EXPECT_TRUE(inProject("tps.res"));
    // The command has set the problem's own saving path to the project's, which is how the engine
    // finds where to write.
    EXPECT_EQ(problem->getSavingPath(), mProject.path() + "/");
    // The backup replaces the earlier one where the program runs; the project's model file is
    // not written.
    EXPECT_NE(TempDir::read(mWorking.file("parameters.xml~")).find("VT_1DProblem"),
              std::string::npos);
    EXPECT_EQ(TempDir::read(mProject.file("parameters.xml")), "the model as last saved");
    EXPECT_FALSE(inProject("parameters.xml~"));
    // One progress window of the problem's steps, gone with the run.
    EXPECT_EQ(mWatcher.shownSteps, std::vector<int>{10});
    // The list holds hidden windows as well, so a progress window merely hidden after the run
    // would be found here.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->windowTitle().toStdString(), translated("Veltrane Solving") + "...");
    EXPECT_TRUE(visualizeEnabled());
}

TEST_F(RunCommand, TheBackupHoldsTheModelBeforeTheRunPointsItAtTheProject) {
    // A path that the command itself replaces with the project's. Finding it in the backup proves
    // the order: the backup is written first, the path is set afterwards. In the opposite order
    // the file would hold the project folder.
    problem->setSavingPath("elsewhere/");
    chooseRun();
    EXPECT_NE(TempDir::read(mWorking.file("parameters.xml~")).find("elsewhere/"),
              std::string::npos);
}

// This failure is found after the old results were removed, unlike the refusals further down. The
// old tps.res is therefore gone, no new one replaces it, and Visualize goes off for want of
// results.
TEST_F(RunCommand, ANullRabiFrequencyLeavesNoResultsAndDisablesVisualize) {
    TempDir::write(mProject.file("tps.res"), "old");
    LA_RealMatrix* dipole = VT_Bloch::getPolarization(0);
    ASSERT_NE(dipole, nullptr);
    // The polarization matrix is reached through the class and not through the problem, so a
    // zeroed one would spoil later tests. A copy is kept and put back right after the run, before
    // the first ASSERT that could leave the test.
    LA_RealMatrix* kept = LA_RealMatrix::New(*dipole);
    dipole->initValues(0.0);
    chooseRun();
    dipole->setValues(*kept);
    kept->Delete();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, translated("Execution Failure") + "!");
    EXPECT_EQ(messages[0].text, translated("Rabi Frequency is null") + " \n (" +
                                    translated("The maximum value of the polarization is null") +
                                    ").");
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_FALSE(inProject("tps.res"));
    EXPECT_FALSE(inProject("captors.res"));
    EXPECT_FALSE(visualizeEnabled());
    // A failed run does not lock the command: the user can correct the model and run again.
    EXPECT_TRUE(command("&Run", 0)->isEnabled());
}

// Every file of a folder, with its bytes.
std::map<std::string, std::string> filesOf(const std::string& folder) {
    // Keyed by name, so two snapshots are equal only if no file was added, removed or changed.
    // Sub-folders are not entered.
    std::map<std::string, std::string> files;
    for (const QString& name : QDir(QString::fromStdString(folder)).entryList(QDir::Files))
        files[name.toStdString()] = TempDir::read(folder + "/" + name.toStdString());
    return files;
}

// A model refused beforehand must cost the user nothing: results, backup and Visualize stay as the
// last good run left them. The test makes one good run, takes snapshots, then refuses three models
// in turn and compares after each.
TEST_F(RunCommand, AModelTheEngineRefusesLeavesTheLastResultsAsTheyWere) {
    // The sentence holds placeholders for amounts that vary with the machine. Only the part before
    // the first '%' is compared: of a text such as "needs about %1" that would be "needs about ".
    const std::string memory = translated(VT_RunReason::MEMORY);
    const struct {
        const char* name;
        std::function<void(RunCommand&)> refuse;
        std::string reason;
    } cases[] = {
        {"a negative domain length",
         [](RunCommand& t) { type(t.physical(0), Milieu::COMPO_LE_LONG, "-3e-6"); },
         translated("Domain Length") + " "},
        {"a domain length of 0",
         [](RunCommand& t) { type(t.physical(0), Milieu::COMPO_LE_LONG, "0"); },
         translated("Domain Length") + " "},
        {"a model larger than the memory a run can have",
         [](RunCommand&) { VT_RunCheck::setMemoryBudget(1000.0); },
         memory.substr(0, memory.find('%'))},
    };
    // The good run that gives the reference. Without its results the comparisons below would hold
    // trivially, hence the ASSERT on tps.res.
    chooseRun();
    ASSERT_TRUE(inProject("tps.res")) << output;
    ASSERT_TRUE(visualizeEnabled());
    // Both snapshots are taken before the first refusal. The typed lengths change the model, so a
    // backup written for a refused model would differ from this one.
    const std::map<std::string, std::string> results = filesOf(mProject.path());
    const std::string backup = TempDir::read(mWorking.file("parameters.xml~"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        mWatcher.shownSteps.clear();
        // The model is spoiled, run, and put right again before the checks. The memory budget is
        // shared by all runs, so it must not stay at 1000 if an ASSERT ends the test; the length
        // is typed back so that each case has one reason only.
        c.refuse(*this);
        chooseRun();
        VT_RunCheck::setMemoryBudget(0.0);
        type(physical(0), Milieu::COMPO_LE_LONG, "3.01e-6");

        EXPECT_EQ(filesOf(mProject.path()), results);
        EXPECT_EQ(TempDir::read(mWorking.file("parameters.xml~")), backup);
        // The progress window comes with the start of the solving, so an empty list shows that the
        // model was refused before that.
        EXPECT_TRUE(mWatcher.shownSteps.empty()) << "no run was started";
        EXPECT_TRUE(visualizeEnabled());
        ASSERT_EQ(messages.size(), 1u) << output;
        EXPECT_EQ(messages[0].type, translated("Execution Failure") + "!");
        EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the expected words.
        EXPECT_EQ(messages[0].text.rfind(c.reason, 0), 0u) << messages[0].text;
        EXPECT_EQ(messages[0].text.find(translated("Unknown Reason")), std::string::npos);
    }
    // Put right, the model runs again and replaces the results.
    messages.clear();
    chooseRun();
    ASSERT_EQ(messages.size(), 1u) << output;
    EXPECT_EQ(messages[0].text, translated("Execution succeeds") + ".");
}

// Each case fails for a reason that the engine can name, and the box must carry that reason in
// place of the unknown one. The cases set the model by code and not through the panels, which lets
// them build combinations and values directly.
TEST_F(RunCommand, OtherFailuresShowTheEnginesReason) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; what they change
        // is handed to them.
        void (*configure)(VTG_MainWindow&, VT_1DProblem&);
        std::string reason;
    } cases[] = {
        {"unwritable results",
         [](VTG_MainWindow& main, VT_1DProblem&) {
             // The folder is not created, so no result file can be opened in it.
             main.setSavingPath(main.getSavingPath() + "missing/");
         },
         translated(VT_RunReason::RESULT_FILE)
             .substr(0, translated(VT_RunReason::RESULT_FILE).find('%'))},
        {"invalid value",
         [](VTG_MainWindow&, VT_1DProblem& p) {
             p.getMaxwellSystem()->getIncidentFields()->setFieldMaxValue(0.0);
         },
         translated("Max. Intensity")},
        {"coupled method of two components",
         [](VTG_MainWindow&, VT_1DProblem& p) {
             // Neither setting is refused alone here: it is the pair, this method with a field of
             // two components, that the check rejects.
             p.setMethod(VT_Problem::CN_P_METHOD);
             p.getMaxwellSystem()->setDimension(2);
         },
         translated("CN-P")},
        {"split of five levels",
         [](VTG_MainWindow&, VT_1DProblem& p) {
             p.setMethod(VT_Problem::SPLIT_METHOD);
             VT_Bloch::setLevelsNumber(5);
         },
         translated("Energy Levels Number")},
    };
    // Kept because cases change them outside the fresh model: the first one lengthens the window's
    // saving path, the last one sets a number of levels that belongs to the class.
    const std::string saving = main->getSavingPath();
    const unsigned long levels = VT_Bloch::getLevelsNumber();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // The panels are closed before the model behind them is replaced. The saving path is then
        // set again, or the "missing/" of the first case would carry over. problem is read only
        // after replaceModel, so that configure receives the new one.
        closeWindow();
        replaceModel();
        main->setSavingPath(saving);
        c.configure(*main, *problem);
        chooseRun();
        // Put back before the ASSERT, which would otherwise leave five levels for later tests.
        VT_Bloch::setLevelsNumber(levels);
        ASSERT_EQ(messages.size(), 1u) << output;
        EXPECT_EQ(messages[0].type, translated("Execution Failure") + "!");
        EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
        EXPECT_NE(messages[0].text.find(c.reason), std::string::npos) << messages[0].text;
        EXPECT_EQ(messages[0].text.find(translated("Unknown Reason")), std::string::npos)
            << messages[0].text;
        // Only the null Rabi frequency has a text over two lines; these reasons must fit on one.
        EXPECT_EQ(messages[0].text.find('\n'), std::string::npos) << "the reason is one line";
    }
}

// ---------------------------------------------------------------- refusals in both languages

struct Refusal {
    // Names the case in the failure trace and, with spaces turned to hyphens, in the file name of
    // its image.
    const char* name;
    /// Spoils the fresh model; undo puts back what the model's objects share.
    void (*spoil)(VTG_MainWindow&, VT_1DProblem&);
    // Called after the run and before any check. It is empty where spoil touches only the problem
    // or the window's path, which the next case replaces anyway.
    void (*undo)();
    /// The box's text in English and in French; a text ending with "..." is the start of the
    /// box's text, the rest holding numbers of the machine or of the run.
    const char* english;
    const char* french;
};

VT_1DMilieu& mediumOf(VT_1DProblem& p) {
    // A cast to a reference throws if the medium is of another class, so a wrong model stops the
    // test there. The problem must have a medium.
    return dynamic_cast<VT_1DMilieu&>(*p.getMilieu());
}

/// text with the value `index` of the field `field` replaced by value, in the class of the
/// document whose identity is id (the first field of that name when id is empty).
std::string spoiled(std::string text, const std::string& id, const std::string& field,
                    unsigned index, const std::string& value) {
    // The search narrows in three moves: the class with that identity, the field after it, then
    // the value. The caller must name a class, field and index that the document has, since the
    // positions found are used as they are.
    std::size_t at = id.empty() ? 0 : text.find("<MM_CLASS mId=\"" + id + "\"");
    at = text.find("<MM_FIELD mName=\"" + field + "\">", at);
    // Runs index + 1 times and ends just behind an opening tag. Index 0 stops in the first value;
    // index 1 passes the first and stops in the second.
    for (unsigned k = 0; k <= index; ++k)
        at = text.find("<MM_VALUE>", at) + std::strlen("<MM_VALUE>");
    // The old value reaches up to the next '<', so old and new may differ in length: 20 can become
    // 20abc.
    return text.replace(at, text.find('<', at) - at, value);
}

/// The model saved in the project folder, changed by spoil, loaded back as the model.
template <class Spoil> void loadModelChanged(VTG_MainWindow& main, Spoil&& spoil) {
    // Goes through the real writer and reader, so the text under test differs from a valid
    // document only where spoil changed it. The load itself must succeed: a bad value is
    // remembered and refused at the run, not while reading.
    const std::string file = main.getSavingPath() + "changed.xml";
    main.saveModelFile(file);
    TempDir::write(file, spoil(TempDir::read(file)));
    ASSERT_TRUE(main.loadModelFile(file));
}

/// The problem of a keyword file of records, read from the project folder, as the model.
void readKeywordModel(VTG_MainWindow& main, const std::string& records) {
    // The reader is given the folder only and looks for this file name in it.
    TempDir::write(main.getSavingPath() + "vt1.dat", records);
    VT_LoaderWriter* reader = VT_LoaderWriter::New();
    ParametersTest::captured([&] { reader->create1DMaxwellProblem(main.getSavingPath()); });
    // Like the bad documents, a bad keyword still gives a problem. Without one there would be
    // nothing to hand to the application.
    ASSERT_NE(reader->getProblem(), nullptr);
    // Before the reader is deleted, since the problem is obtained from it.
    main.getApplication()->setModel(*reader->getProblem());
    reader->Delete();
}

// One row for each reason, with whole sentences wherever the numbers are known. Numbers appear as
// the engine prints them, not as typed: -3e-6 reads -3e-06. Values read from a file are quoted as
// written, such as 2e5.
const Refusal REFUSALS[] = {
    {"value", [](VTG_MainWindow&, VT_1DProblem& p) { mediumOf(p).setLength(-3e-6); }, [] {},
     "Domain Length is -3e-06; it must be a finite number above 0: the problem can not be run.",
     "Longueur du domaine vaut -3e-06 ; il faut un nombre fini supérieur à 0 : le problème ne "
     "peut pas être lancé."},
    {"element",
     [](VTG_MainWindow&, VT_1DProblem&) {
         // Indices count from 0 in the code and from 1 in the message: element (1, 0) is shown as
         // (2,1). The matrix belongs to the class, so undo builds it anew.
         VT_Bloch::getLongitudinalRelaxation()->setValue(1, 0, std::nan(""));
     },
     [] { VT_Bloch::initLongitudinalRelaxation(); },
     "Longitudinal Relaxation Matrix (2,1) is nan; it must be a finite number: the problem can "
     "not be run.",
     "Matrice de relaxation longitudinale (2,1) vaut nan ; il faut un nombre fini : le problème "
     "ne peut pas être lancé."},
    {"count", [](VTG_MainWindow&, VT_1DProblem&) { VT_Bloch::setSplitType(9); },
     [] { VT_Bloch::setSplitType(VT_Bloch::HRN_SPLIT_TYPE); },
     "Splitting Type is 9; it must be from 0 to 4: the problem can not be run.",
     "Ordre de séparation vaut 9 ; il faut une valeur de 0 à 4 : le problème ne peut pas être "
     "lancé."},
    {"written",
     [](VTG_MainWindow&, VT_1DProblem& p) {
         // Records a refused setting directly, as if a file had held the name "Magic", with no
         // file needed.
         p.refuseSetting({VT_Problem::METHOD_SETTING, "Magic", "a method name listed"});
     },
     [] {},
     "Numerical Method is Magic in the file read; it must be a method name listed: the problem "
     "can not be run.",
     "Méthode numérique vaut Magic dans le fichier lu ; il faut un nom de méthode de la liste : "
     "le problème ne peut pas être lancé."},
    {"count of a document",
     [](VTG_MainWindow& main, VT_1DProblem&) {
         loadModelChanged(main, [](const std::string& text) {
             // The text starts like a number on purpose: a reader that stops at the first letter
             // would take it for 20. The message must quote all of 20abc.
             return spoiled(text, "", "mDiscretizationNumber", 0, "20abc");
         });
     },
     [] {},
     "Number of Points by Wave Length is 20abc in the file read; it must be from 1 to 4294967295: "
     "the problem can not be run.",
     "Nombre de points par longueur d'onde vaut 20abc dans le fichier lu ; il faut une valeur de "
     "1 à 4294967295 : le problème ne peut pas être lancé."},
    {"probe position of a document",
     [](VTG_MainWindow& main, VT_1DProblem&) {
         loadModelChanged(main, [](const std::string& text) {
             // The positions are a vector of their own, which the medium's link names.
             const std::size_t link = text.find("<MM_FIELD mName=\"mCaptors\">");
             // The link's value is the identity of the vector, which runs up to the next '<'. It
             // is passed on to spoiled, where index 1 is the second position, shown as [2].
             const std::size_t id = text.find("<MM_VALUE>", link) + std::strlen("<MM_VALUE>");
             return spoiled(text, text.substr(id, text.find('<', id) - id), "mValues", 1, "NaN");
         });
     },
     [] {},
     "Relative Position [2] is NaN in the file read; it must be a percentage from 0 to 100: the "
     "problem can not be run.",
     "Position relative [2] vaut NaN dans le fichier lu ; il faut un pourcentage de 0 à 100 : le "
     "problème ne peut pas être lancé."},
    {"count of a keyword file",
     [](VTG_MainWindow& main, VT_1DProblem&) { readKeywordModel(main, "&geom maxt=2e5 /\n"); },
     [] {},
     "Time Steps Number is 2e5 in the file read; it must be a whole number from 0 to 4294967295: "
     "the problem can not be run.",
     "Nombre de pas de temps vaut 2e5 dans le fichier lu ; il faut un nombre entier de 0 à "
     "4294967295 : le problème ne peut pas être lancé."},
    {"type of a keyword file",
     [](VTG_MainWindow& main, VT_1DProblem&) {
         readKeywordModel(main, "&freq_dist method=LORENTZ /\n");
     },
     [] {},
     "Frequencies Generation is LORENTZ in the file read; it must be a distribution name listed: "
     "the problem can not be run.",
     "Génération des fréquences vaut LORENTZ dans le fichier lu ; il faut un nom de distribution "
     "de la liste : le problème ne peut pas être lancé."},
    {"level frequency",
     [](VTG_MainWindow&, VT_1DProblem& p) {
         // Index 1 of equation 0 becomes level 2 of equation number 1 in the message, both counted
         // from 1.
         p.getBlochEquations()[0].getLevelsFrequency()->setValue(1, std::nan(""));
     },
     [] {},
     "The frequency of level 2 of Bloch Equation Number 1 is nan; it must be a finite number: "
     "the problem can not be run.",
     "La fréquence du niveau 2 (Équation de Bloch numéro 1) vaut nan ; il faut un nombre fini : "
     "le problème ne peut pas être lancé."},
    {"upward rate",
     [](VTG_MainWindow&, VT_1DProblem& p) {
         // The upper level below the lower one, so cold that detailed balance overflows.
         LA_RealVector& omega = *p.getBlochEquations()[0].getLevelsFrequency();
         // Detailed balance has the temperature as a divisor in an exponential. Going from 300 to
         // 1 makes the exponent 300 times larger, and the exponential of a double overflows to
         // infinity beyond about 709, hence the "inf" of the message.
         omega.setValue(0, 1.256e15);
         omega.setValue(1, 0.0);
         VT_Bloch::setTemperature(1.0);
     },
     [] { VT_Bloch::setTemperature(300.0); },
     "The upward relaxation rate from level 1 to level 2 of Bloch Equation Number 1 at the "
     "temperature 1 K is inf: the problem can not be run.",
     "Le taux de relaxation montant du niveau 1 au niveau 2 (Équation de Bloch numéro 1) à la "
     "température de 1 K vaut inf : le problème ne peut pas être lancé."},
    {"memory", [](VTG_MainWindow&, VT_1DProblem&) { VT_RunCheck::setMemoryBudget(1000.0); },
     [] { VT_RunCheck::setMemoryBudget(0.0); }, "The model needs about ...",
     "Le modèle demande environ ..."},
    {"no medium", [](VTG_MainWindow&, VT_1DProblem& p) { p.resetMilieu(); }, [] {},
     "The problem has no medium: it can not be run.",
     "Le problème n'a pas de milieu : il ne peut pas être lancé."},
    {"one component",
     [](VTG_MainWindow&, VT_1DProblem& p) {
         p.setMethod(VT_Problem::CN_P_METHOD);
         p.getMaxwellSystem()->setDimension(2);
     },
     [] {},
     "The method CN-P treats a field of one component only and Dimension is 2: the problem can "
     "not be run.",
     "La méthode CN-P ne traite qu'un champ à une seule composante et Dimension vaut 2 : le "
     "problème ne peut pas être lancé."},
    {"split levels",
     [](VTG_MainWindow&, VT_1DProblem& p) {
         p.setMethod(VT_Problem::SPLIT_METHOD);
         VT_Bloch::setLevelsNumber(5);
     },
     [] { VT_Bloch::setLevelsNumber(2); },
     "The method SPLIT treats 2 to 4 levels and Energy Levels Number is 5: the problem can not "
     "be run.",
     "La méthode SPLIT traite de 2 à 4 niveaux et Nombre de niveaux d'énergie vaut 5 : le "
     "problème ne peut pas être lancé."},
    {"dipoles",
     [](VTG_MainWindow&, VT_1DProblem& p) {
         // Two settings again: the dimension asks for more polarization matrices than the single
         // one the atoms have.
         p.setMethod(VT_Problem::SPLIT_METHOD);
         p.getMaxwellSystem()->setDimension(2);
     },
     [] {},
     "The atoms have 1 polarization matrices and Dimension is 2: the problem can not be run.",
     "Les atomes ont 1 matrices de polarisation et Dimension vaut 2 : le problème ne peut pas "
     "être lancé."},
    {"grid parts",
     [](VTG_MainWindow&, VT_1DProblem& p) {
         // The medium ends before it starts, so no number of vertices could give it a part of its
         // own. The 40 in the message comes from the length that the test sets before spoil.
         mediumOf(p).setStartingPosition(80.0);
         mediumOf(p).setEndingPosition(20.0);
     },
     [] {},
     "The grid of 40 vertices cannot hold the medium from 80 % to 20 %: the parts before the "
     "medium, inside it and after it each need at least two vertices.",
     "La grille de 40 sommets ne peut pas contenir le milieu de 80 % à 20 % : les parties avant "
     "le milieu, dans le milieu et après lui demandent chacune au moins deux sommets."},
    {"result file",
     [](VTG_MainWindow& main, VT_1DProblem&) {
         main.setSavingPath(main.getSavingPath() + "missing/");
     },
     [] {}, "The result file ...", "Le fichier de résultats ..."},
    {"no incident field",
     [](VTG_MainWindow&, VT_1DProblem& p) { p.getMaxwellSystem()->resetIncidentFields(); }, [] {},
     "The problem has no incident field: it can not be run.",
     "Le problème n'a pas de champ incident : il ne peut pas être lancé."},
    {"not converged",
     [](VTG_MainWindow&, VT_1DProblem& p) {
         // With no iteration allowed, the method cannot reach its criterion even once, so the run
         // stops at step 1. Unlike the refusals above it, this reason arises while the run is
         // under way.
         p.setMethod(VT_Problem::PRED_CORR_METHOD);
         VT_Bloch::setIterationsMaxNumber(0);
     },
     [] { VT_Bloch::setIterationsMaxNumber(50); },
     "The method PC did not converge at step 1 within 0 iterations (Convergence Criterium is "
     "1e-06): the run stopped.",
     "La méthode PC n'a pas convergé au pas 1 en 0 itérations (Critère de convergence vaut 1e-06) "
     ": le calcul s'est arrêté."},
    {"field not finite",
     [](VTG_MainWindow&, VT_1DProblem& p) {
         // So many atoms that their polarization drives the field past every double.
         VT_Bloch::setAtomsNumber(1e300);
         // Replaces the ten steps set by the test, to leave the field time to grow out of range.
         // The step where that happens is not fixed here, so only the start of the text is
         // compared.
         p.setMaxTimeStepsNumber(400);
     },
     [] { VT_Bloch::setAtomsNumber(1e24); }, "The run stopped at step ...",
     "Le calcul s'est arrêté au pas ..."},
};

// The parameter is the language code of the dictionary; the whole table is run once for each
// language.
class RunRefusals : public RunCommand, public ::testing::WithParamInterface<unsigned char> {
protected:
    // The screen must exist before the window is built in the base SetUp, and TearDown goes the
    // other way round: the window first, then the screen.
    void SetUp() override {
        mScreen = std::make_unique<TestScreen>(1280, 800);
        RunCommand::SetUp();
    }
    void TearDown() override {
        RunCommand::TearDown();
        mScreen.reset();
    }
    // A pointer and not a plain member, so that the screen's life is tied to SetUp and TearDown
    // and it can go after the window.
    std::unique_ptr<TestScreen> mScreen;
};

TEST_P(RunRefusals, EachReasonReadsInTheUsersLanguage) {
    // Before the first call of translated and before the model is replaced, so expected and shown
    // texts are in the same language.
    GUI_Object::setLang(GetParam());
    const bool french = GetParam() == DICO_Dictionary::LANG_FR;
    const std::string saving = main->getSavingPath();
    for (const Refusal& c : REFUSALS) {
        SCOPED_TRACE(c.name);
        messages.clear();
        closeWindow();
        replaceModel();
        main->setSavingPath(saving);
        // A small grid, so that the runs that start are short.
        mediumOf(*problem).setLength(3.01e-6);
        // Small values first, spoil after them: a case that needs its own, such as the length
        // -3e-6 or the 400 steps, overrides these.
        problem->setMaxTimeStepsNumber(10);
        c.spoil(*main, *problem);
        // Gives for instance "refusal-fr-grid-parts". Setting it makes the dialog handler keep an
        // image of the box that follows.
        snapshotName = QString("refusal-%1-%2")
                           .arg(french ? "fr" : "en")
                           .arg(QString(c.name).replace(' ', '-'));
        chooseRun();
        // Ahead of the ASSERT, so that one failing case does not leave its levels, temperature or
        // budget to the next test.
        c.undo();
        ASSERT_EQ(messages.size(), 1u) << output;
        EXPECT_EQ(messages[0].type, translated("Execution Failure") + "!");
        const std::string expected = french ? c.french : c.english;
        const std::string& text = messages[0].text;
        if (expected.ends_with("...")) {
            // Dropping the three dots leaves the start with its last space: "The result file ..."
            // compares as "The result file ". The next check, on the full stop, shows that the
            // sentence was completed.
            EXPECT_EQ(text.rfind(expected.substr(0, expected.size() - 3), 0), 0u) << text;
            EXPECT_TRUE(text.ends_with(".")) << text;
        } else {
            EXPECT_EQ(text, expected);
        }
        EXPECT_EQ(text.find('\n'), std::string::npos) << "the reason is one line";
    }
}

// The name function makes the two runs readable in the report, as English and French in place of 0
// and 1.
INSTANTIATE_TEST_SUITE_P(InBothLanguages, RunRefusals,
                         ::testing::Values(DICO_Dictionary::LANG_EN, DICO_Dictionary::LANG_FR),
                         [](const ::testing::TestParamInfo<unsigned char>& info) {
                             return std::string(info.param == DICO_Dictionary::LANG_FR ? "French"
                                                                                       : "English");
                         });

// Guards the dictionary against a reason, label or method added to the engine's tables without its
// French. The tables themselves are walked, so a new entry is covered with no change here.
TEST(RunOutcome, EveryPieceOfAReasonHasItsFrench) {
    DICO_Dictionary* dictionary = DICO_Dictionary::New(1);
    dictionary->load(VELTRANE_TEST_DATA_ROOT "/linguist/dictionary.xml");
    // An unknown word and a word without French both give an empty string, so one check covers
    // both.
    const auto french = [&](const std::string& key) {
        DICO_Word* word = dictionary->getWords().get(key);
        return word != nullptr ? word->getTranslation("French") : std::string();
    };
    // The placeholders a sentence names, in order of appearance.
    const auto placeholders = [](const std::string& text) {
        // A multiset compares how often each number occurs but not where, so the French may
        // reorder them: "from %1 to %2" gives 1 and 2 in either order. The loop stops one
        // character early because it looks at the next one.
        std::multiset<char> named;
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
                named.insert(text[i + 1]);
        return named;
    };
    for (const char* sentence : VT_RunReason::SENTENCES) {
        const std::string translation = french(sentence);
        EXPECT_FALSE(translation.empty()) << sentence;
        // Catches a sentence copied into the dictionary untranslated.
        EXPECT_NE(translation, sentence);
        EXPECT_EQ(placeholders(translation), placeholders(sentence)) << translation;
    }
    std::vector<std::string> labels(std::begin(VT_RunCheck::DOMAIN_TEXTS),
                                    std::end(VT_RunCheck::DOMAIN_TEXTS));
    labels.insert(labels.end(), std::begin(VT_Object::EXPECTED_TEXTS),
                  std::end(VT_Object::EXPECTED_TEXTS));
    for (const VT_RunCheck::Label& label : VT_RunCheck::LABELS)
        labels.push_back(label.label);
    labels.push_back(VT_RunCheck::CLASS_LABEL);
    labels.push_back("Polarization Matrix");
    for (const VT_Problem::Method& method : VT_Problem::mMethods)
        labels.push_back(method.label);
    for (const std::string& label : labels) {
        // Only an empty text fails here. A label may be the same in both languages, as "CN-P" is
        // in the sentences above, so it is not required to differ.
        EXPECT_FALSE(french(label).empty()) << label;
        // What was expected may have bounds of its own ("from %1 to %2").
        EXPECT_EQ(placeholders(french(label)), placeholders(label)) << label;
    }
    dictionary->Delete();
}

// The same failure is given twice with different numbers: the line says density (1,0) of class 0,
// the reason says (2,1) and 1. The message can match only if it is made from the reason.
TEST(RunOutcome, AReasonOfItsOwnIsShownTranslatedInPlaceOfTheLine) {
    const VT_RunReason reason(VT_RunReason::DENSITY_NOT_FINITE,
                              {VT_RunReason::value("12"), VT_RunReason::value("(2,1)"),
                               VT_RunReason::label(VT_RunCheck::CLASS_LABEL),
                               VT_RunReason::value("1"), VT_RunReason::value("(nan,0)"),
                               VT_RunReason::value("29")});
    const VTG_ActionRun::Outcome shown = VTG_ActionRun::outcome(
        VT_Problem::NON_FINITE_ERROR,
        "the run stopped at step 12: the density (1,0) of frequency class 0 is (nan,0) at vertex "
        "29",
        reason);
    EXPECT_TRUE(shown.failure);
    // Labels are translated one by one before they are put in the translated sentence; values such
    // as "(nan,0)" go in unchanged.
    EXPECT_EQ(shown.message,
              VT_RunReason::compose(
                  translated(VT_RunReason::DENSITY_NOT_FINITE),
                  {"12", "(2,1)", translated(VT_RunCheck::CLASS_LABEL), "1", "(nan,0)", "29"}));
    // A label the window ends with a colon loses it in the sentence.
    const VT_RunReason coefficient(VT_RunReason::VALUE, {VT_RunReason::label("Reflexive Coef:"),
                                                         VT_RunReason::value("nan"),
                                                         VT_RunReason::label("a finite number")});
    const std::string label = translated("Reflexive Coef:");
    // Cuts after the last character that is neither a space nor a colon: "Coef:" and "Coef :" both
    // give "Coef". This also serves languages that put a space before the colon.
    const std::string bare = label.substr(0, label.find_last_not_of(" :") + 1);
    EXPECT_EQ(VTG_ActionRun::reasonText(coefficient),
              VT_RunReason::compose(translated(VT_RunReason::VALUE),
                                    {bare, "nan", translated("a finite number")}));
}

// Run stays enabled for such a model, as chooseRun asserts, but choosing it must do nothing at
// all: no message, no progress window, no backup, and the old result still in place.
TEST_F(RunCommand, AModelThatIsNotAProblemTouchesNothing) {
    TempDir::write(mProject.file("tps.res"), "old");
    closeWindow();
    COM_Object* other = COM_Integer::New(3);
    app->setModel(*other);
    // Gives up the test's own hold on the object once the application has it as its model.
    other->Delete();
    main->getMenu()->updateStateMenus();
    chooseRun();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(inProject("tps.res"));
    EXPECT_FALSE(inWorking("parameters.xml~"));
    EXPECT_TRUE(mWatcher.shownSteps.empty());
}

TEST_F(RunCommand, AModelFileNameThatIsNotPlainWritesNoBackup) {
    // With "~" added, this name would put the backup in the parent of the working directory, which
    // is where the next check looks.
    main->setModelFileName("../escaped.xml");
    chooseRun();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(mWorking.path() + "/../escaped.xml~")));
    // The skipped backup is told in the traces only. The run goes on, and the single box is that
    // of a success.
    EXPECT_NE(output.find("no backup is written"), std::string::npos) << output;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, translated("Execution succeeds") + ".");
}
} // namespace
