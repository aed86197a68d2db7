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
#include "TempDir.h"
#include "VTG_ActionRun.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"
#include "VTG_NumericalDataMaxwellPanel.h"
#include "VTG_PhysicalDataMilieuPanel.h"
#include "VT_1DMaxwell.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"
#include "VT_IncidentFields.h"
#include "VT_RunCheck.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
using Milieu = VTG_PhysicalDataMilieuPanel;
using Steps = VTG_NumericalDataMaxwellPanel;

std::string translated(const std::string& key) {
    return GUI_Object::translate(key);
}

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
    for (const auto& c : cases) {
        const VTG_ActionRun::Outcome shown = VTG_ActionRun::outcome(c.status, c.reason);
        EXPECT_EQ(shown.messageType, c.type) << c.status;
        EXPECT_EQ(shown.message, c.message) << c.status;
        EXPECT_EQ(shown.failure, c.status < 0) << c.status;
    }
}

TEST(RunOutcome, EveryTextHasAFrenchWord) {
    DICO_Dictionary* dictionary = DICO_Dictionary::New(1);
    dictionary->load(VELTRANE_TEST_DATA_ROOT "/linguist/dictionary.xml");
    for (const char* key : {"&Run", "Information", "Execution succeeds", "Execution Failure",
                            "Rabi Frequency is null",
                            "The maximum value of the polarization is null", "Unknown Reason"}) {
        DICO_Word* word = dictionary->getWords().get(key);
        ASSERT_NE(word, nullptr) << key;
        EXPECT_FALSE(word->getTranslation("French").empty()) << key;
    }
    dictionary->Delete();
}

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
    std::vector<int> shownSteps;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowTitleChange && widget != nullptr && widget->isWindow() &&
            widget->isVisible() &&
            widget->windowTitle().toStdString() == translated("Veltrane Solving") + "...")
            if (auto* bar = widget->findChild<QProgressBar*>())
                shownSteps.push_back(bar->maximum());
        return false;
    }
};

class RunCommand : public ParametersTest {
protected:
    void SetUp() override {
        ParametersTest::SetUp();
        // The backup and the engine's snapshot go to the working directory.
        workIn(mWorking.path());
        main->setSavingPath(mProject.path() + "/");
        main->setSavingFile("project.vlt");
        main->getMenu()->updateStateMenus();
        // 40 vertices and ten steps.
        type(physical(0), Milieu::COMPO_LE_LONG, "3.01e-6");
        type(numerical(1), Steps::COMPO_LE_TIME, "10");
        answerDialogs([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                messages.push_back(
                    {box->objectName().toStdString(), box->text().toStdString(), box->icon()});
            dialog.accept();
        });
        qApp->installEventFilter(&mWatcher);
    }
    void TearDown() override {
        qApp->removeEventFilter(&mWatcher);
        ParametersTest::TearDown();
    }

    GUI_Action* command(const char* menu, int position) const {
        GUI_RootMenu* found = main->getMenu()->getMenu(translated(menu));
        return found != nullptr ? found->getAction(position) : nullptr;
    }
    /// Chooses Run in the main menu; the engine's traces are kept in output.
    void chooseRun() {
        GUI_Action* run = command("&Run", 0);
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(run->instanceOf("VTG_ActionRun"));
        ASSERT_TRUE(run->isEnabled());
        output = captured([run] { run->trigger(); });
    }
    bool inProject(const std::string& name) const {
        return QFileInfo::exists(QString::fromStdString(mProject.file(name)));
    }
    bool inWorking(const std::string& name) const {
        return QFileInfo::exists(QString::fromStdString(mWorking.file(name)));
    }
    bool visualizeEnabled() const { return command("&Visualize", 0)->isEnabled(); }

    struct Message {
        std::string type, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    std::vector<Message> messages;
    std::string output;
    TempDir mProject;
    TempDir mWorking;
    ProgressWatcher mWatcher;
};

TEST_F(RunCommand, ASuccessfulRunReplacesTheOldResultsAndSaysSo) {
    TempDir::write(mProject.file("E_at_999.res"), "old");
    TempDir::write(mProject.file("old.res"), "old");
    TempDir::write(mProject.file("notes.txt"), "kept");
    TempDir::write(mWorking.file("parameters.xml~"), "an earlier project's backup");
    TempDir::write(mProject.file("parameters.xml"), "the model as last saved");
    main->getMenu()->updateStateMenus();
    ASSERT_TRUE(visualizeEnabled());

    chooseRun();
    ASSERT_EQ(messages.size(), 1u) << output;
    EXPECT_EQ(messages[0].type, translated("Information") + "!");
    EXPECT_EQ(messages[0].text, translated("Execution succeeds") + ".");
    EXPECT_EQ(messages[0].icon, QMessageBox::Information);
    EXPECT_FALSE(inProject("E_at_999.res"));
    EXPECT_FALSE(inProject("old.res"));
    EXPECT_TRUE(inProject("notes.txt"));
    EXPECT_TRUE(inProject("captors.res"));
    EXPECT_TRUE(inProject("tps.res"));
    EXPECT_EQ(problem->getSavingPath(), mProject.path() + "/");
    // The backup replaces the earlier one where the program runs; the project's model file is
    // not written.
    EXPECT_NE(TempDir::read(mWorking.file("parameters.xml~")).find("VT_1DProblem"),
              std::string::npos);
    EXPECT_EQ(TempDir::read(mProject.file("parameters.xml")), "the model as last saved");
    EXPECT_FALSE(inProject("parameters.xml~"));
    // One progress window of the problem's steps, gone with the run.
    EXPECT_EQ(mWatcher.shownSteps, std::vector<int>{10});
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_NE(top->windowTitle().toStdString(), translated("Veltrane Solving") + "...");
    EXPECT_TRUE(visualizeEnabled());
}

TEST_F(RunCommand, TheBackupHoldsTheModelBeforeTheRunPointsItAtTheProject) {
    problem->setSavingPath("elsewhere/");
    chooseRun();
    EXPECT_NE(TempDir::read(mWorking.file("parameters.xml~")).find("elsewhere/"),
              std::string::npos);
}

TEST_F(RunCommand, ANullRabiFrequencyLeavesNoResultsAndDisablesVisualize) {
    TempDir::write(mProject.file("tps.res"), "old");
    LA_RealMatrix* dipole = VT_Bloch::getPolarization(0);
    ASSERT_NE(dipole, nullptr);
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
    EXPECT_TRUE(command("&Run", 0)->isEnabled());
}

// Every file of a folder, with its bytes.
std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const QString& name : QDir(QString::fromStdString(folder)).entryList(QDir::Files))
        files[name.toStdString()] = TempDir::read(folder + "/" + name.toStdString());
    return files;
}

TEST_F(RunCommand, AModelTheEngineRefusesLeavesTheLastResultsAsTheyWere) {
    const struct {
        const char* name;
        std::function<void(RunCommand&)> refuse;
        const char* reason;
    } cases[] = {
        {"a negative domain length",
         [](RunCommand& t) { type(t.physical(0), Milieu::COMPO_LE_LONG, "-3e-6"); },
         "the medium length is -"},
        {"a domain length of 0",
         [](RunCommand& t) { type(t.physical(0), Milieu::COMPO_LE_LONG, "0"); },
         "the medium length is 0"},
        {"a model larger than the memory a run can have",
         [](RunCommand&) { VT_RunCheck::setMemoryBudget(1000.0); }, "the model needs about"},
    };
    chooseRun();
    ASSERT_TRUE(inProject("tps.res")) << output;
    ASSERT_TRUE(visualizeEnabled());
    const std::map<std::string, std::string> results = filesOf(mProject.path());
    const std::string backup = TempDir::read(mWorking.file("parameters.xml~"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        mWatcher.shownSteps.clear();
        c.refuse(*this);
        chooseRun();
        VT_RunCheck::setMemoryBudget(0.0);
        type(physical(0), Milieu::COMPO_LE_LONG, "3.01e-6");

        EXPECT_EQ(filesOf(mProject.path()), results);
        EXPECT_EQ(TempDir::read(mWorking.file("parameters.xml~")), backup);
        EXPECT_TRUE(mWatcher.shownSteps.empty()) << "no run was started";
        EXPECT_TRUE(visualizeEnabled());
        ASSERT_EQ(messages.size(), 1u) << output;
        EXPECT_EQ(messages[0].type, translated("Execution Failure") + "!");
        EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
        EXPECT_EQ(messages[0].text.rfind(c.reason, 0), 0u) << messages[0].text;
        EXPECT_EQ(messages[0].text.find(translated("Unknown Reason")), std::string::npos);
    }
    // Put right, the model runs again and replaces the results.
    messages.clear();
    chooseRun();
    ASSERT_EQ(messages.size(), 1u) << output;
    EXPECT_EQ(messages[0].text, translated("Execution succeeds") + ".");
}

TEST_F(RunCommand, OtherFailuresShowTheEnginesReason) {
    const struct {
        const char* name;
        void (*configure)(VTG_MainWindow&, VT_1DProblem&);
        const char* reason;
    } cases[] = {
        {"unwritable results",
         [](VTG_MainWindow& main, VT_1DProblem&) {
             main.setSavingPath(main.getSavingPath() + "missing/");
         },
         "impossible to save the initialization in "},
        {"invalid value",
         [](VTG_MainWindow&, VT_1DProblem& p) {
             p.getMaxwellSystem()->getIncidentFields()->setFieldMaxValue(0.0);
         },
         "the pulse maximum is 0; it must be a finite number above 0"},
        {"coupled method of two components",
         [](VTG_MainWindow&, VT_1DProblem& p) {
             p.setMethod(VT_Problem::CN_P_METHOD);
             p.getMaxwellSystem()->setDimension(2);
         },
         "not implemented for a field dimension superior to 1"},
        {"split of five levels",
         [](VTG_MainWindow&, VT_1DProblem& p) {
             p.setMethod(VT_Problem::SPLIT_METHOD);
             VT_Bloch::setLevelsNumber(5);
         },
         "FATAL ERROR: No more than 4 levels for the splitting !! 5 used."},
    };
    const std::string saving = main->getSavingPath();
    const unsigned long levels = VT_Bloch::getLevelsNumber();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        closeWindow();
        replaceModel();
        main->setSavingPath(saving);
        c.configure(*main, *problem);
        chooseRun();
        VT_Bloch::setLevelsNumber(levels);
        ASSERT_EQ(messages.size(), 1u) << output;
        EXPECT_EQ(messages[0].type, translated("Execution Failure") + "!");
        EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
        EXPECT_NE(messages[0].text.find(c.reason), std::string::npos) << messages[0].text;
        EXPECT_EQ(messages[0].text.find(translated("Unknown Reason")), std::string::npos)
            << messages[0].text;
        EXPECT_EQ(messages[0].text.find('\n'), std::string::npos) << "the reason is one line";
    }
}

TEST_F(RunCommand, AModelThatIsNotAProblemTouchesNothing) {
    TempDir::write(mProject.file("tps.res"), "old");
    closeWindow();
    COM_Object* other = COM_Integer::New(3);
    app->setModel(*other);
    other->Delete();
    main->getMenu()->updateStateMenus();
    chooseRun();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(inProject("tps.res"));
    EXPECT_FALSE(inWorking("parameters.xml~"));
    EXPECT_TRUE(mWatcher.shownSteps.empty());
}

TEST_F(RunCommand, AModelFileNameThatIsNotPlainWritesNoBackup) {
    main->setModelFileName("../escaped.xml");
    chooseRun();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(mWorking.path() + "/../escaped.xml~")));
    EXPECT_NE(output.find("no backup is written"), std::string::npos) << output;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, translated("Execution succeeds") + ".");
}
} // namespace
