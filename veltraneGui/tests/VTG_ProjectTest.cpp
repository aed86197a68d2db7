// Tests of a project end to end: the traces of save and load, the model and plot windows that
// come back, what a new project keeps, the description that follows the project, Save As, and
// the names read from a project file or a plot-window list that must not lead outside the
// project folder.
#include "VtgTest.h"

#include "BlochSettings.h"
#include "COM_Array.h"
#include "COM_Color.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootMenu.h"
#include "HostileFile.h"
#include "LA_RealMatrix.h"
#include "LA_RealVector.h"
#include "StdoutCapture.h"
#include "TempDir.h"
#include "TestWindows.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"
#include "VTG_ProjectFiles.h"
#include "VT_1DProblem.h"
#include "VT_Bloch.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
// The engine reports on its own model file as it reads it; those lines are not the project's.
std::string withoutEngineLines(const std::string& trace) {
    // The trace is cut into lines that keep their closing newline, so the kept lines join again
    // without change and the result can be compared as one exact string.
    std::string kept;
    std::size_t start = 0;
    while (start < trace.size()) {
        std::size_t end = trace.find('\n', start);
        // A last line without a newline gives npos, and npos + 1 would wrap to 0 and start the
        // loop over; taking the size of the trace ends it. For "a\nb" the first end is 2, just
        // past the newline, and the second is 3, the size.
        end = end == std::string::npos ? trace.size() : end + 1;
        const std::string line = trace.substr(start, end - start);
        // rfind with position 0 can match at the very start of the line and nowhere later, so a
        // line that merely contains the words stays in the trace.
        if (line.rfind("no association ", 0) != 0)
            kept += line;
        start = end;
    }
    return kept;
}

// Fixture that gives a test its own temporary folder, a PlottingMainWindow set as the
// application's main window, and a dialog handler that lets loads and saves run without a user.
// The helpers below describe windows and files in the form that the expectations compare.
class VtgProject : public VtgTest {
protected:
    // The application has to be started before the window is made and handed to it. The dialog
    // handler is set last, so boxes shown by the test bodies are answered and not waited on.
    void SetUp() override {
        VtgTest::SetUp();
        startApplication();
        window = PlottingMainWindow::New();
        window->setSavingPath(GUI_Application::WORKING_PATH);
        app->setMainWindow(window);
        // The fixture drops its own hold but goes on using the pointer, so the window's life rests
        // on the application it was given to in the line above. Keep this order.
        window->Delete();
        // The slash matters: the tests and the expected traces append file names directly, as in
        // path + "project.vtp".
        path = dir.path() + "/";
        // A message box leaves its text in messages before it is accepted, so a test can count the
        // boxes and read their words. Other dialogs are accepted without a record.
        answerDialogs([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                messages.push_back(box->text().toStdString());
            dialog.accept();
        });
    }

    // The cast gives null when the application holds no model or one of another class, which is
    // why tests that replace the model check for null before they read it.
    VT_1DProblem* model() const { return dynamic_cast<VT_1DProblem*>(app->getModel()); }
    // Builds the lines that save prints for one child window: the identity string, then its types
    // numbered from 0, such as "Types[0]=...". The expected trace is put together from these.
    static std::string typesOf(const GUI_ChildWindow& w) {
        std::string lines = w.getIdentityString() + "\n";
        const std::vector<std::string> types = w.getTypes();
        for (std::size_t i = 0; i < types.size(); ++i)
            lines += "Types[" + std::to_string(i) + "]=" + types[i] + "\n";
        return lines;
    }
    /// The child windows other than the parameters window, which every load opens.
    std::vector<GUI_ChildWindow*> children() const {
        // getChildren fills an array object that is released before the return. The vector holds
        // plain pointers without owning the windows, so a result taken before a load must not be
        // used after it, since the load closes the open child windows.
        COM_Array<GUI_ChildWindow>* list = COM_Array<GUI_ChildWindow>::New();
        window->getChildren(*list);
        std::vector<GUI_ChildWindow*> result;
        for (unsigned long i = 0; i < list->size(); ++i)
            if (!list->get(i)->instanceOf("VTG_DataWindow"))
                result.push_back(list->get(i));
        list->Delete();
        return result;
    }
    // Subfolders and hidden files are left out and the names come sorted, so a whole folder can be
    // compared with a fixed list, and a folder put in place of a file drops out of it.
    QStringList files(const std::string& folder) const {
        return QDir(QString::fromStdString(folder)).entryList(QDir::Files, QDir::Name);
    }
    // Opens a TextFileWindow under the class name of a plot window, so that the project saves it
    // as one while its file holds nothing but the given text. The pointer stays usable after
    // Delete because the window lives on as a child of its parent.
    TextFileWindow* openPlot(GUI_ParentWindow& parent, const std::string& text, int x, int y, int w,
                             int h) {
        TextFileWindow* plot = TextFileWindow::New(parent, "GUI2D_PlotterWindow");
        plot->text = text;
        plot->move(x, y);
        plot->resize(w, h);
        plot->Delete();
        return plot;
    }

    TempDir dir;
    std::string path;
    PlottingMainWindow* window = nullptr;
    /// The texts of the message boxes shown, each answered OK.
    std::vector<std::string> messages;
};

TEST_F(VtgProject, SaveWritesModelChildWindowsListAndProjectFileWithItsTrace) {
    window->createFile(path, "project.vtp");
    model()->setMaxTimeStepsNumber(1234);
    // No open window owns this plot file and the new project's list does not name it. It is absent
    // from the files expected below, so the save has to remove it.
    TempDir::write(dir.file("plotter_window_saving_1.xml"), "stale");

    TempDir other;
    TextFileWindow* text = TextFileWindow::New(*window, "GUI_TextWindow");
    // The description window starts on a second folder. The save must move it to the project
    // folder and write nothing here, which the last two checks confirm.
    text->setSavingPath(other.path() + "/");
    text->setSavingFile("projectDescription.txt");
    text->text = "Two-level medium.";
    text->Delete();
    TextFileWindow* first = openPlot(*window, "first", 10, 20, 300, 200);
    // Opened from another child window: saved like a direct child.
    TextFileWindow* second = openPlot(*first, "second", 30, 40, 320, 210);
    // A plain child window is neither a plot nor a description: its identity and types appear in
    // the trace, but no file is written for it.
    GUI_ChildWindow* other_kind = GUI_ChildWindow::New(*window, false);
    other_kind->Delete();

    // Plot files are named after the identity number of their window, so the expected names have
    // to be worked out at run time.
    const std::string firstName =
        "plotter_window_saving_" + std::to_string(first->getIdentityNumber()) + ".xml";
    const std::string secondName =
        "plotter_window_saving_" + std::to_string(second->getIdentityNumber()) + ".xml";
    StdoutCapture out;
    out.start();
    window->save();
    const std::string trace = out.stop();

    // The whole trace is compared, which also fixes the order: the model first, then the child
    // windows as they were opened, with a line for each plot file, and the project file last.
    EXPECT_EQ(trace, "save the model file " + path + "parameters.xml...\n" + typesOf(*text) +
                         typesOf(*first) + "save the plotter window in " + path + firstName +
                         "...\n" + typesOf(*second) + "save the plotter window in " + path +
                         secondName + "...\n" + typesOf(*other_kind) + "save the project file..\n" +
                         "saving finished.\n");
    EXPECT_EQ(files(dir.path()),
              QStringList({"parameters.xml", QString::fromStdString(firstName),
                           QString::fromStdString(secondName), "project.vtp",
                           "projectDescription.txt", "savingPlotterWindows.txt"}));
    EXPECT_EQ(TempDir::read(dir.file(firstName)), "first");
    EXPECT_EQ(TempDir::read(dir.file(secondName)), "second");
    EXPECT_EQ(TempDir::read(dir.file("savingPlotterWindows.txt")),
              firstName + " 10 20 300 200\n" + secondName + " 30 40 320 210\n");
    // The description follows the project folder, not the folder it was opened on.
    EXPECT_EQ(TempDir::read(dir.file("projectDescription.txt")), "Two-level medium.");
    EXPECT_EQ(text->getSavingPath(), path);
    EXPECT_TRUE(files(other.path()).isEmpty());
}

TEST_F(VtgProject, LoadBringsBackModelAndPlotWindowsWithItsTrace) {
    window->createFile(path, "project.vtp");
    // 1234 differs from the 2000 steps of a new model, so a load that merely made a default model
    // would fail the check further down.
    model()->setMaxTimeStepsNumber(1234);
    openPlot(*window, "first", 10, 20, 300, 200);
    openPlot(*window, "second", 30, 40, 320, 210);
    window->save();
    // A list line is the file name, then x, y, width and height, parted by spaces. The first name
    // therefore ends at the first space, and the second starts just after the first line end.
    const std::string list = TempDir::read(dir.file("savingPlotterWindows.txt"));
    const std::string firstName = list.substr(0, list.find(' '));
    const std::string secondName = list.substr(list.find('\n') + 1, firstName.size());

    // Something else in memory: the load must replace all of it.
    VT_1DProblem* other = VT_1DProblem::New();
    app->setModel(*other);
    other->Delete();
    // The load has to bring this name back to "parameters.xml" from the project file; were it left
    // unchanged, the stored name could not be told from the one in memory.
    window->setModelFileName("other.xml");

    StdoutCapture out;
    out.start();
    window->load(path + "project.vtp");
    const std::string trace = withoutEngineLines(out.stop());
    EXPECT_EQ(trace, "close all opening child windows...\n loading project file name " + path +
                         "project.vtp\nload the model file:" + path + "parameters.xml\n" +
                         "create the plotter window corresponding to file " + path + firstName +
                         "...\n" + "create the plotter window corresponding to file " + path +
                         secondName + "...\n" + "loading finished.\n");

    ASSERT_NE(model(), nullptr);
    EXPECT_EQ(model()->getMaxTimeStepsNumber(), 1234u);
    EXPECT_EQ(window->getModelFileName(), "parameters.xml");
    const std::vector<GUI_ChildWindow*> reopened = children();
    ASSERT_EQ(reopened.size(), 2u);
    // The windows are expected in the order of the list, with the text and frame they were saved
    // with. A swap of the two files or of the two places would show here.
    const struct {
        const char* text;
        QRect frame;
    } expected[] = {{"first", QRect(10, 20, 300, 200)}, {"second", QRect(30, 40, 320, 210)}};
    for (std::size_t i = 0; i < 2; ++i) {
        auto* plot = dynamic_cast<TextFileWindow*>(reopened[i]);
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->text, expected[i].text);
        EXPECT_EQ(plot->getName(), GUI_Object::translate("Veltrane Visualization"));
        EXPECT_EQ(plot->pos(), expected[i].frame.topLeft());
        EXPECT_EQ(plot->size(), expected[i].frame.size());
        EXPECT_TRUE(plot->isVisible());
        // Reopened windows are children of the main window itself.
        EXPECT_EQ(plot->getParent(), window);
    }
}

// What the manual says of New Project: a new problem, but the atoms' shared settings and the
// open plot windows stay, the windows saved into the new project.
TEST_F(VtgProject, ANewProjectKeepsTheAtomsSharedSettingsAndTheOpenPlotWindows) {
    // The VT_Bloch settings are static, so changes made here would reach the tests that run later.
    // They are taken before the first change and given back at the end.
    BlochSettings settings;
    settings.take();
    window->createFile(path, "project.vtp");
    model()->setMaxTimeStepsNumber(1234);
    // Three levels are set first because the matrix entries (1, 2) and (2, 1) written below need
    // an index 2.
    VT_Bloch::setLevelsNumber(3);
    VT_Bloch::setSplitType(VT_Bloch::HRNH_SPLIT_TYPE);
    VT_Bloch::setConvergenceRate(1e-3);
    VT_Bloch::setTemperature(77.0);
    VT_Bloch::getPolarization(0)->setValue(1, 2, 2e-29);
    VT_Bloch::getLongitudinalRelaxation()->setValue(2, 1, 5e7);
    TextFileWindow* plot = openPlot(*window, "kept", 10, 20, 300, 200);

    TempDir next;
    // The second createFile runs on the same window but another folder, so what was open and what
    // was shared meets a really new project.
    window->createFile(next.path() + "/", "project.vtp");
    // The 1234 steps set above are gone: the problem is new, and only the shared settings checked
    // below carry over.
    EXPECT_EQ(model()->getMaxTimeStepsNumber(), 2000u);
    ASSERT_EQ(model()->getBlochEquations().size(), 1u);
    const LA_RealVector& omega = *model()->getBlochEquations()[0].getLevelsFrequency();
    // The new problem's own atoms follow the shared level count, hence three frequencies and not
    // the number a fresh program would start with.
    ASSERT_EQ(omega.getDimension(), 3u);
    EXPECT_EQ(omega.getValue(1), 1.256e15);
    EXPECT_EQ(VT_Bloch::getLevelsNumber(), 3u);
    EXPECT_EQ(VT_Bloch::getSplitType(), VT_Bloch::HRNH_SPLIT_TYPE);
    EXPECT_EQ(VT_Bloch::getConvergenceRate(), 1e-3);
    EXPECT_EQ(VT_Bloch::getTemperature(), 77.0);
    EXPECT_EQ(VT_Bloch::getPolarization(0)->getValue(1, 2), 2e-29);
    EXPECT_EQ(VT_Bloch::getLongitudinalRelaxation()->getValue(2, 1), 5e7);
    // The very same window object is expected, so it was kept open and not closed and read back
    // from a file.
    EXPECT_EQ(children(), std::vector<GUI_ChildWindow*>{plot});
    const std::string list = TempDir::read(next.file("savingPlotterWindows.txt"));
    ASSERT_NE(list, "");
    EXPECT_EQ(TempDir::read(next.file(list.substr(0, list.find(' ')))), "kept");

    // Both entries are cleared while the three levels they need are still set, and only then are
    // the other settings given back.
    VT_Bloch::getPolarization(0)->setValue(1, 2, 0.0);
    VT_Bloch::getLongitudinalRelaxation()->setValue(2, 1, 0.0);
    settings.restore();
}

TEST_F(VtgProject, ReloadWithoutPlotWindowsOpensNoneAndClosesTheOldOnes) {
    window->createFile(path, "project.vtp");
    EXPECT_EQ(TempDir::read(dir.file("savingPlotterWindows.txt")), "");
    // This window is open but not in the saved list, which is still empty. The load must close it
    // and finds nothing to open in its stead.
    openPlot(*window, "unsaved", 0, 0, 100, 100);
    window->load(path + "project.vtp");
    EXPECT_TRUE(children().empty());
}

TEST_F(VtgProject, ProjectFileUnderAnotherNameLoadsAndSavesUnderItsStoredName) {
    window->createFile(path, "project.vtp");
    // Just the file on disk changes its name; the name stored inside it stays "project.vtp". The
    // load takes over the stored one, so the next save writes "project.vtp" again beside the
    // renamed file.
    QFile::rename(QString::fromStdString(dir.file("project.vtp")),
                  QString::fromStdString(dir.file("renamed.vtp")));
    window->load(path + "renamed.vtp");
    EXPECT_EQ(window->getSavingFile(), "project.vtp");
    window->save();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("project.vtp"))));
}

TEST_F(VtgProject, ProjectFileWithoutSavingFileClosesTheProject) {
    window->createFile(path, "project.vtp");
    // The test's window stands for the main window under its own class name.
    const std::string name = window->getClassName();
    // The id has the form class@number and must be the same in the package's root attribute and in
    // the class element, since the root id points to the class to read.
    const std::string id = name + "@" + std::to_string(window->getIdentityNumber());
    // The class element has no fields at all, so neither the project name nor the model name can
    // be found. The trace must name both missing attributes.
    TempDir::write(dir.file("project.vtp"), "<MM_PACKAGE mRootMetaClassId=\"" + id + "\">\n" +
                                                "<MM_CLASS mId=\"" + id + "\" mName=\"" + name +
                                                "\">\n</MM_CLASS>\n</MM_PACKAGE>\n");
    StdoutCapture out;
    out.start();
    window->load(path + "project.vtp");
    const std::string trace = out.stop();
    EXPECT_NE(trace.find("no attribute mSavingFile stored in class " + name + ".\n"),
              std::string::npos);
    EXPECT_NE(trace.find("no attribute mSavingModelFile stored in class " + name + ".\n"),
              std::string::npos);
    EXPECT_EQ(window->getSavingFile(), "");
    // The project commands went off during the load.
    GUI_RootMenu* project = window->getMenu()->getMenu(GUI_Object::translate("&Project"));
    // The action at index 2 needs an open project and is off, while the one at index 0 works
    // without a project and stays on.
    EXPECT_FALSE(project->getAction(2)->isEnabled());
    EXPECT_TRUE(project->getAction(0)->isEnabled());
}

TEST_F(VtgProject, MissingOrForeignModelFileGivesADefaultModel) {
    // The 55 steps mark the model in memory. They must be gone after the failed load, which shows
    // that the old model was replaced and not kept.
    VT_1DProblem* loaded = VT_1DProblem::New();
    loaded->setMaxTimeStepsNumber(55);
    app->setModel(*loaded);
    loaded->Delete();
    // The folder holds no parameters.xml yet. The return value tells of the failure, but the
    // application still ends up with a usable model.
    EXPECT_FALSE(window->loadModelFile(path + "parameters.xml"));
    ASSERT_NE(model(), nullptr);
    // The default is read from a newly made problem, so this check needs no change when the
    // default number of steps does.
    VT_1DProblem* fresh = VT_1DProblem::New();
    EXPECT_EQ(model()->getMaxTimeStepsNumber(), fresh->getMaxTimeStepsNumber());
    fresh->Delete();
    // A file holding another kind of document gives a default model too.
    TempDir::write(dir.file("parameters.xml"), TempDir::read(dir.file("project.vtp")));
    EXPECT_FALSE(window->loadModelFile(path + "parameters.xml"));
    EXPECT_NE(model(), nullptr);
}

TEST_F(VtgProject, HostileNamesInTheProjectFileAreRefused) {
    window->createFile(path, "project.vtp");
    // The test's window stands for the main window under its own class name.
    const std::string name = window->getClassName();
    const std::string id = name + "@" + std::to_string(window->getIdentityNumber());
    // The names cover a climb to the parent folder, an absolute path, the two dot folders, both
    // kinds of separator and an empty name.
    for (const std::string hostile :
         {"../outside.xml", "/tmp/outside.xml", "..", ".", "a/b.xml", "a\\b.xml", ""}) {
        // One name goes into all three fields, so the project, model and plot-list names are
        // checked together in each round.
        TempDir::write(dir.file("project.vtp"),
                       "<MM_PACKAGE mRootMetaClassId=\"" + id + "\">\n" + "<MM_CLASS mId=\"" + id +
                           "\" mName=\"" + name + "\">\n" +
                           "<MM_FIELD mName=\"mSavingFile\"><MM_VALUE>" + hostile +
                           "</MM_VALUE></MM_FIELD>\n" +
                           "<MM_FIELD mName=\"mSavingModelFile\"><MM_VALUE>" + hostile +
                           "</MM_VALUE></MM_FIELD>\n" +
                           "<MM_FIELD mName=\"mPlotterWindowsFileName\"><MM_VALUE>" + hostile +
                           "</MM_VALUE></MM_FIELD>\n" + "</MM_CLASS>\n</MM_PACKAGE>\n");
        StdoutCapture out;
        out.start();
        window->load(path + "project.vtp");
        // Saving straight after the load is what would use a wrongly accepted name: the file would
        // then land outside the folder or add to the file list checked below.
        window->save();
        const std::string trace = out.stop();
        EXPECT_EQ(window->getSavingFile(), "project.vtp") << hostile;
        EXPECT_EQ(window->getModelFileName(), "parameters.xml") << hostile;
        EXPECT_EQ(window->getPlotterWindowsFileName(), "savingPlotterWindows.txt") << hostile;
        // An empty name falls back to the standard one like the others, but no warning is asked
        // for it. An absent field is another case: that closes the project, as an earlier test
        // shows.
        if (!hostile.empty()) {
            EXPECT_NE(trace.find("leaves the project folder"), std::string::npos) << hostile;
        }
        EXPECT_EQ(files(dir.path()),
                  QStringList({"parameters.xml", "project.vtp", "savingPlotterWindows.txt"}))
            << hostile;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + "../outside.xml")));
}

TEST_F(VtgProject, HostileAndDamagedListLinesAreSkippedAndPlacesClamped) {
    window->createFile(path, "project.vtp");
    TempDir::write(dir.file("plotter_window_saving_7.xml"), "seven");
    TempDir::write(dir.file("plotter_window_saving_8.xml"), "eight");
    TempDir::write(dir.file("savingPlotterWindows.txt"),
                   "../plotter_window_saving_1.xml 0 0 10 10\n"
                   "/etc/passwd 0 0 10 10\n"
                   "plotter_window_saving_7.xml -99999 5 0 99999999\n"
                   "plotter_window_saving_x.xml 1 1 10 10\n"
                   "plotter_window_saving_8.xml 3 4 50 60"); // no final "\n"
    StdoutCapture out;
    out.start();
    window->load(path + "project.vtp");
    const std::string trace = out.stop();
    EXPECT_NE(trace.find("../plotter_window_saving_1.xml is skipped"), std::string::npos);
    EXPECT_NE(trace.find("/etc/passwd is skipped"), std::string::npos);
    ASSERT_EQ(messages.size(), 1u);
    // Line numbers are told counting from 1, and one box covers all the skipped lines.
    EXPECT_NE(messages[0].find("(" + GUI_Object::translate("lines") + " 1, 2, 4)"),
              std::string::npos)
        << messages[0];
    const std::vector<GUI_ChildWindow*> reopened = children();
    ASSERT_EQ(reopened.size(), 2u);
    auto* seven = dynamic_cast<TextFileWindow*>(reopened[0]);
    auto* eight = dynamic_cast<TextFileWindow*>(reopened[1]);
    ASSERT_TRUE(seven != nullptr && eight != nullptr);
    EXPECT_EQ(seven->text, "seven");
    // Out-of-range numbers are drawn to the nearest limit and do not cost the window: x goes from
    // -99999 to -16384, y stays 5, the width 0 becomes 1 and the height 99999999 becomes 16384.
    EXPECT_EQ(seven->pos(), QPoint(-16384, 5));
    EXPECT_EQ(seven->size(), QSize(1, 16384));
    EXPECT_EQ(eight->text, "eight");
    EXPECT_EQ(eight->pos(), QPoint(3, 4));
    EXPECT_EQ(eight->size(), QSize(50, 60));
}

TEST_F(VtgProject, HostileProjectFilesAreRefusedUnreadAndTheLoadGoesOn) {
    // The plot list, the model and the project file itself, each in turn.
    for (const char* hostile : {"savingPlotterWindows.txt", "parameters.xml", "project.vtp"})
        for (const HostileFile::Kind kind : HostileFile::kinds()) {
            SCOPED_TRACE(std::string(hostile) + ", " + HostileFile::name(kind));
            // The project is made anew in each round, because the round before replaced one of its
            // files and then removed it.
            window->createFile(path, "project.vtp");
            TempDir::write(dir.file("plotter_window_saving_7.xml"), "seven");
            TempDir::write(dir.file("savingPlotterWindows.txt"),
                           "plotter_window_saving_7.xml 1 2 30 40\n");
            // The cast comes before the shift: 8 << 30 is 8589934592, more than a 32-bit int can
            // hold.
            ASSERT_TRUE(HostileFile::make(kind, dir.file(hostile), std::uint64_t(8) << 30));
            int messages = 0;
            // This handler takes the place of the fixture's for the round. It counts the dialogs
            // in a local variable and closes them with result 0, the rejected one, where the
            // fixture accepts.
            answerDialogs([&messages](QDialog& dialog) {
                ++messages;
                dialog.done(0);
            });
            StdoutCapture out;
            out.start();
            // A FIFO or a device read as a file would hold the load here for ever.
            window->load(path + "project.vtp");
            const std::string trace = out.stop();
            EXPECT_NE(trace.find(dir.file(hostile) + " can not be read: "), std::string::npos)
                << trace;
            const bool list = std::string(hostile) == "savingPlotterWindows.txt";
            // Without a readable list no plot window can come back. When the model or the project
            // file is the bad one, the list is still read and its one window opens, which shows
            // that the load went on.
            EXPECT_EQ(children().size(), list ? 0u : 1u);
            // Each is told in a box, not on standard output only.
            EXPECT_EQ(messages, 1);
            // remove_all takes away a folder with its content as well as a file, and does nothing
            // when the name is absent, as the ".unread" one may be in the next call.
            std::filesystem::remove_all(dir.file(hostile));
            // A huge model is set aside: it may be a model too large for this machine.
            std::filesystem::remove_all(dir.file(std::string(hostile) + ".unread"));
        }
}

TEST_F(VtgProject, ADamagedListLineIsSkippedAndItsPlotFileOutlivesTheNextSaves) {
    window->createFile(path, "project.vtp");
    for (const char* name : {"plotter_window_saving_7.xml", "plotter_window_saving_8.xml",
                             "plotter_window_saving_9.xml", "plotter_window_saving_10.xml"})
        TempDir::write(dir.file(name), name);
    TempDir::write(dir.file("savingPlotterWindows.txt"),
                   "plotter_window_saving_7.xml 1 2 30 40\n"
                   "plotter_window_saving_8.xml left 2 30 40\n"
                   "plotter_window_saving_9.xml 1 2 30 4000000000\n"
                   "\n"
                   "plotter_window_saving_10.xml 1 2 30 40 50\n"
                   "plotter_window_saving_7.xml 5 6 70 80\n");
    StdoutCapture out;
    out.start();
    window->load(path + "project.vtp");
    const std::string trace = out.stop();
    EXPECT_NE(trace.find("the line 2 of the plot window list can not be read"), std::string::npos)
        << trace;
    // The lines around the damaged ones still reopen their windows.
    const std::vector<GUI_ChildWindow*> reopened = children();
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(reopened[1]->pos(), QPoint(5, 6));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(path + "savingPlotterWindows.txt"), std::string::npos);
    EXPECT_NE(messages[0].find("(" + GUI_Object::translate("lines") + " 2, 3, 5)"),
              std::string::npos)
        << messages[0];

    // What the damaged lines named is not known: no save removes a plot file that the list
    // did not account for, while a file it named and no window saved again does go.
    for (int save = 0; save < 2; ++save) {
        out.start();
        window->save();
        out.stop();
        for (const char* kept : {"plotter_window_saving_8.xml", "plotter_window_saving_9.xml",
                                 "plotter_window_saving_10.xml"})
            EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file(kept)))) << kept;
        EXPECT_FALSE(
            QFile::exists(QString::fromStdString(dir.file("plotter_window_saving_7.xml"))));
    }
}

// A list of thousands of windows reopens the first MAX_PLOT_WINDOWS of them and says so; the
// lines after them are listed again by each save, and their files kept, even one whose name a
// new window's identity number would give.
TEST_F(VtgProject, AListOfThousandsOfWindowsReopensTheFirstAndKeepsTheOthers) {
    // Must stay above MAX_PLOT_WINDOWS, or no lines would be left out and the checks on them would
    // test nothing.
    constexpr unsigned long LINES = 3000;
    const unsigned long most = VTG_ProjectFiles::MAX_PLOT_WINDOWS;
    window->createFile(path, "project.vtp");
    // The last line names the plot file that the next window made after the load would write.
    const std::uint32_t next = COM_Object::getObjectsNumber() + 1000000;
    std::string list;
    std::vector<std::string> names;
    for (unsigned long i = 1; i <= LINES; ++i) {
        // The other names use numbers from 100000001 on, far from those handed out here, so the
        // last line alone clashes with a new window.
        const std::string name =
            VTG_ProjectFiles::plotterFileName(i == LINES ? next : 100000000 + i);
        names.push_back(name);
        TempDir::write(dir.file(name), "plot " + std::to_string(i));
        list += name + " 1 2 30 40\n";
    }
    TempDir::write(dir.file("savingPlotterWindows.txt"), list);
    StdoutCapture out;
    out.start();
    window->load(path + "project.vtp");
    out.stop();
    EXPECT_EQ(children().size(), most);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(" (" + std::to_string(most) + " / " + std::to_string(LINES) + ")"),
              std::string::npos)
        << messages[0];

    // Moves the counter to next - 1, so the next object made gets the number next. With the
    // counter at 5000 and next at 1004000, 998999 numbers are skipped. The assertion below makes
    // sure that the window really got it.
    COM_Object::skipIdentityNumbers(next - 1 - COM_Object::getObjectsNumber());
    TextFileWindow* made = openPlot(*window, "made after the load", 0, 0, 100, 100);
    ASSERT_EQ(made->getIdentityNumber(), next);
    out.start();
    window->save();
    out.stop();
    EXPECT_FALSE(window->saveFailed());
    // names counts from 0 and the lines from 1, so names[most] belongs to the first line left out
    // and holds "plot " followed by most + 1.
    for (unsigned long i = most; i < LINES; ++i)
        EXPECT_EQ(TempDir::read(dir.file(names[i])), "plot " + std::to_string(i + 1)) << i;
    // The new window's number would give the name of the last listed file, which the loop has just
    // found unchanged. The window must therefore have been saved under another name.
    EXPECT_EQ(TempDir::read(dir.file(made->getSavingFile())), "made after the load");
    // The reopened windows, the new one, then the lines left out.
    const std::string saved = TempDir::read(dir.file("savingPlotterWindows.txt"));
    // The reopened windows, one new window and LINES - most lines left out add up to LINES + 1,
    // here 3001.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), long(LINES + 1));

    messages.clear();
    out.start();
    // The rewritten list is still too long, so a second load stops at the same limit and says so
    // again in one box.
    window->load(path + "project.vtp");
    out.stop();
    EXPECT_EQ(children().size(), most);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(VtgProject, AFolderInPlaceOfTheListFailsTheWholeSave) {
    window->createFile(path, "project.vtp");
    openPlot(*window, "plot", 0, 0, 100, 100);
    window->save();
    // A folder in place of the list file: the new list cannot take its place.
    std::remove(dir.file("savingPlotterWindows.txt").c_str());
    QDir().mkdir(QString::fromStdString(dir.file("savingPlotterWindows.txt")));
    // The state after the good save is noted here; the folder that replaced the list is not in it,
    // since files() leaves folders out.
    const QStringList before = files(dir.path());
    const std::string savedModel = TempDir::read(dir.file("parameters.xml"));
    // A changed model and a second plot window give the failing save something to write. A save
    // that stopped halfway would leave a new plot file or a changed parameters.xml.
    model()->setMaxTimeStepsNumber(999);
    openPlot(*window, "another", 0, 0, 100, 100);
    StdoutCapture out;
    out.start();
    window->save();
    out.stop();
    EXPECT_TRUE(window->saveFailed());
    EXPECT_EQ(files(dir.path()), before);
    EXPECT_EQ(TempDir::read(dir.file("parameters.xml")), savedModel);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(path + "savingPlotterWindows.txt"), std::string::npos);
    EXPECT_NE(messages[0].find(GUI_Object::translate("A folder has this name")), std::string::npos);
    // No temporary file stays behind.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path()))
                  .entryList(QDir::Files | QDir::Hidden | QDir::System)
                  .size(),
              before.size());
}

TEST_F(VtgProject, SaveAsIntoTheSameFolderCopiesNothingAndKeepsResults) {
    window->createFile(path, "project.vtp");
    TempDir::write(dir.file("E_at_1.res"), "0.0 1.0\n");
    // Another spelling of the same folder, relative to the working folder.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path())));
    // "./" and path now name one folder in two spellings. Comparing the strings would take them
    // for two folders and copy the result file onto itself.
    window->setSavingPath("./");
    StdoutCapture out;
    out.start();
    window->saveAs(path, "project.vtp");
    const std::string trace = out.stop();
    QDir::setCurrent(here);
    // The trace must start with these lines in direct succession: a copied file would be reported
    // between the first two and break the match.
    EXPECT_EQ(trace.rfind("copy the files \nsaving the other files \nsave the model file ", 0), 0u)
        << trace;
    EXPECT_EQ(TempDir::read(dir.file("E_at_1.res")), "0.0 1.0\n");
    EXPECT_EQ(window->getSavingPath(), path);
}

TEST_F(VtgProject, SaveAsMovesResultsDescriptionAndTheUsersModel) {
    window->createFile(path, "project.vtp");
    model()->setMaxTimeStepsNumber(77);
    // The identity number shows later that saveAs kept the same model object and did not put a
    // newly read one in its place.
    const unsigned long modelId = model()->getIdentityNumber();
    TempDir::write(dir.file("E_at_1.res"), "results\n");
    // Stands for a user's file that is not a result: it must be missing from the target folder,
    // while the .res file is copied.
    TempDir::write(dir.file("notes.txt"), "not a result\n");
    TextFileWindow* text = TextFileWindow::New(*window, "GUI_TextWindow");
    text->setSavingPath(path);
    text->setSavingFile("projectDescription.txt");
    text->text = "kept";
    text->Delete();

    TempDir target;
    const std::string to = target.path() + "/";
    window->saveAs(to, "project.vtp");
    EXPECT_EQ(model()->getIdentityNumber(), modelId);
    EXPECT_EQ(window->getSavingPath(), to);
    EXPECT_EQ(files(target.path()),
              QStringList({"E_at_1.res", "parameters.xml", "project.vtp", "projectDescription.txt",
                           "savingPlotterWindows.txt"}));
    EXPECT_EQ(TempDir::read(target.file("E_at_1.res")), "results\n");
    EXPECT_EQ(TempDir::read(target.file("projectDescription.txt")), "kept");

    // The moved project reloads with the user's model.
    window->load(to + "project.vtp");
    // 77 is not the default number of steps, so it can have come from nowhere but the model file
    // written into the new folder.
    EXPECT_EQ(model()->getMaxTimeStepsNumber(), 77u);
}
} // namespace

namespace {
using VtgPlotWindows = VtgTest;

// Runs the same save and load with the application's real main window and a real plot window,
// where the tests above use windows that hold plain text.
TEST_F(VtgPlotWindows, RealPlotWindowsComeBackWithTheirCurvesPlaceAndCaption) {
    startApplication();
    VTG_MainWindow& main = *mainWindow();
    TempDir dir;
    const std::string path = dir.path() + "/";
    main.createFile(path, "project.vtp");

    GUI2D_PlotterWindow* plot = GUI2D_PlotterWindow::New(main, "Ex at 0", false);
    LA_RealVector* x = LA_RealVector::New(3);
    LA_RealVector* y = LA_RealVector::New(3);
    for (unsigned long i = 0; i < 3; ++i) {
        x->setValue(i, double(i));
        y->setValue(i, double(i * i));
    }
    COM_Color* red = COM_Color::New(255, 0, 0);
    plot->addPlot(*x, *y, "Ex", *red);
    // The colour and both vectors are released once the curve is added, so the plot has to hold on
    // to what it needs for the save below.
    red->Delete();
    y->Delete();
    x->Delete();
    plot->move(40, 60);
    plot->resize(420, 300);
    plot->show();
    // The name is taken while the test still holds the window; the load later closes this window
    // and opens another one from the file.
    const std::string name =
        "plotter_window_saving_" + std::to_string(plot->getIdentityNumber()) + ".xml";
    plot->Delete();

    main.save();
    EXPECT_EQ(TempDir::read(dir.file("savingPlotterWindows.txt")), name + " 40 60 420 300\n");
    main.load(path + "project.vtp");

    // The load also opens a parameters window on the loaded model; the plot window is the other.
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    main.getChildren(*children);
    std::vector<GUI2D_PlotterWindow*> plots;
    for (unsigned long i = 0; i < children->size(); ++i)
        if (!children->get(i)->instanceOf("VTG_DataWindow"))
            plots.push_back(dynamic_cast<GUI2D_PlotterWindow*>(children->get(i)));
    children->Delete();
    ASSERT_EQ(plots.size(), 1u);
    GUI2D_PlotterWindow* reopened = plots[0];
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getPlotsNumber(), 1);
    EXPECT_EQ(reopened->getName(), GUI_Object::translate("Veltrane Visualization"));
    EXPECT_EQ(reopened->pos(), QPoint(40, 60));
    EXPECT_EQ(reopened->size(), QSize(420, 300));
    EXPECT_TRUE(reopened->isVisible());
    // The reopened window keeps the name of the file it came from, although it is a new object
    // with a number of its own.
    EXPECT_EQ(reopened->getSavingFile(), name);
}
} // namespace
