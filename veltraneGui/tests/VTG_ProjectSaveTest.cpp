// Tests of a project save that cannot complete: a file-size limit, a folder that cannot be
// written, a save killed half-way or stopped or failed at any step of its commit, two copies of
// the program saving one folder, a commit record and a description that are not what they
// should be, and project files that are symbolic links out of the folder. The previous project
// must stay loadable with every plot window, no temporary file may stay behind, and the user is
// told which file failed and why.
#include "VtgTest.h"

#include "PlotWindows.h"

#include "COM_Array.h"
#include "COM_Color.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_ChildWindow.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootMenu.h"
#include "GUI_TextEdit.h"
#include "GUI_TextWindow.h"
#include "HostileFile.h"
#include "LA_RealVector.h"
#include "StdoutCapture.h"
#include "TempDir.h"
#include "TestScreen.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"
#include "VTG_ProjectCommit.h"
#include "VTG_ProjectLock.h"
#include "VT_1DProblem.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
class ProjectSave : public VtgTest {
protected:
    void SetUp() override {
        VtgTest::SetUp();
        startApplication();
        main = mainWindow();
        path = dir.path() + "/";
        answerDialogs([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                messages.push_back(box->text().toStdString());
                if (qEnvironmentVariableIsSet("VELTRANE_SNAPSHOTS")) {
                    box->show();
                    TestScreen::snapshot(
                        *box,
                        QString("%1_%2")
                            .arg(testing::UnitTest::GetInstance()->current_test_info()->name())
                            .arg(++boxesShown));
                }
            }
            dialog.accept();
        });
        StdoutCapture out;
        out.start();
        main->createFile(path, "project.vtp");
        out.stop();
    }
    void TearDown() override {
        VTG_ProjectCommit::setStepHook(nullptr);
        VtgTest::TearDown();
    }

    /// A plot window of the main window with one curve of points values.
    GUI2D_PlotterWindow* addPlot(unsigned long points, int x) {
        GUI2D_PlotterWindow* plot = GUI2D_PlotterWindow::New(*main, "plot", false);
        LA_RealVector* xs = LA_RealVector::New(points);
        LA_RealVector* ys = LA_RealVector::New(points);
        for (unsigned long i = 0; i < points; ++i) {
            xs->setValue(i, double(i));
            ys->setValue(i, std::sin(0.001 * double(i)));
        }
        COM_Color* red = COM_Color::New(255, 0, 0);
        plot->addPlot(*xs, *ys, "Ex", *red);
        red->Delete();
        ys->Delete();
        xs->Delete();
        plot->move(x, 10);
        plot->resize(300, 200);
        plot->show();
        plot->Delete(); // the main window keeps it
        return plot;
    }

    /// Every entry of the project folder, hidden ones included, with its bytes.
    std::map<std::string, std::string> folder() const {
        std::map<std::string, std::string> entries;
        const QDir qdir(QString::fromStdString(dir.path()));
        for (const QString& name : qdir.entryList(QDir::Files | QDir::Hidden | QDir::System |
                                                  QDir::Dirs | QDir::NoDotAndDotDot))
            entries[name.toStdString()] = TempDir::read(dir.file(name.toStdString()));
        return entries;
    }
    static std::vector<std::string> names(const std::map<std::string, std::string>& entries) {
        std::vector<std::string> list;
        for (const auto& entry : entries)
            list.push_back(entry.first);
        return list;
    }

    /// Loads the project again; the plot files of the reopened plot windows, each of which
    /// must show its curve.
    std::vector<std::string> reload() {
        StdoutCapture out;
        out.start();
        main->load(path + "project.vtp");
        out.stop();
        COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
        main->getChildren(*children);
        std::vector<std::string> files;
        for (unsigned long i = 0; i < children->size(); ++i)
            if (auto* plot = dynamic_cast<GUI2D_PlotterWindow*>(children->get(i))) {
                EXPECT_EQ(plot->getPlotsNumber(), 1) << plot->getSavingFile();
                files.push_back(plot->getSavingFile());
            }
        children->Delete();
        return files;
    }
    /// The plot files that the list file names, in its order.
    std::vector<std::string> listed() const {
        const std::string list = TempDir::read(dir.file("savingPlotterWindows.txt"));
        std::vector<std::string> files;
        for (std::size_t start = 0; start < list.size();) {
            const std::size_t end = list.find('\n', start);
            files.push_back(list.substr(start, list.find(' ', start) - start));
            start = end == std::string::npos ? list.size() : end + 1;
        }
        return files;
    }

    void save() {
        StdoutCapture out;
        out.start();
        main->save();
        out.stop();
    }
    VT_1DProblem* model() const { return dynamic_cast<VT_1DProblem*>(app->getModel()); }

    /// How a save run by saveInAnotherProcess ended: a step hook that stops the save ends the
    /// process with STOPPED.
    static constexpr int STOPPED = 0;
    static constexpr int RAN_THROUGH = 1;
    /// Saves in a copy of this process, as a program that may be stopped at any moment; how
    /// that copy ended.
    int saveInAnotherProcess() {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            if (std::freopen("/dev/null", "w", stdout) == nullptr)
                _exit(2);
            main->save();
            _exit(RAN_THROUGH);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    /// The folder made again of files, byte for byte, and of nothing else.
    void restore(const std::map<std::string, std::string>& files) {
        for (const auto& entry : folder())
            std::remove(dir.file(entry.first).c_str());
        for (const auto& [name, bytes] : files)
            TempDir::write(dir.file(name), bytes);
    }
    /// The files a load reads: the project file, the model, the list and the plot files it
    /// names, and the description; hidden entries too, which a whole project has none of. The
    /// model is there by its name only: the engine's document names objects made for each save,
    /// so that two saves of one model differ; the test reads its values back.
    std::map<std::string, std::string>
    loadedFiles(const std::map<std::string, std::string>& files) const {
        std::map<std::string, std::string> loaded;
        for (const auto& [name, bytes] : files)
            if (name.rfind("plotter_window_saving_", 0) != 0)
                loaded[name] = name == "parameters.xml" ? std::string() : bytes;
        const std::string list = files.count("savingPlotterWindows.txt") != 0
                                     ? files.at("savingPlotterWindows.txt")
                                     : std::string();
        for (std::size_t start = 0; start < list.size();) {
            const std::string name = list.substr(start, list.find(' ', start) - start);
            loaded[name] = files.count(name) != 0 ? files.at(name) : "(missing)";
            const std::size_t end = list.find('\n', start);
            start = end == std::string::npos ? list.size() : end + 1;
        }
        return loaded;
    }
    /// A description window of the project showing text.
    GUI_TextWindow* describe(const std::string& text) {
        GUI_TextWindow* window =
            GUI_TextWindow::New(*main, false, "Project Description", true, false);
        window->setSavingPath(path);
        window->setSavingFile("projectDescription.txt");
        window->getTextEdit()->setPlainText(QString::fromStdString(text));
        window->Delete(); // the main window keeps it
        return window;
    }
    /// The Project Description command of the Edit menu, found by what it is.
    GUI_Action* descriptionCommand() const {
        COM_Array<GUI_Action>* actions = main->getMenu()->getMenuByKey("&Edit")->getActions();
        for (unsigned long i = 0; i < actions->size(); ++i)
            if (actions->get(i)->instanceOf("VTG_ActionEditProject"))
                return actions->get(i);
        return nullptr;
    }

    TempDir dir;
    std::string path;
    VTG_MainWindow* main = nullptr;
    std::vector<std::string> messages;
    int boxesShown = 0;
};

/// The soft file-size limit for the life of the object, a write past it failing (SIGXFSZ
/// ignored, as the program does) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        mHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lowered = mSaved;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit mSaved {};
    void (*mHandler)(int) = SIG_DFL;
};

std::string sizeOf(const std::string& file) {
    return std::to_string(QFileInfo(QString::fromStdString(file)).size());
}

TEST_F(ProjectSave, AWriteThatFailsLeavesThePreviousProjectWhole) {
    addPlot(50, 10);
    GUI2D_PlotterWindow* big = addPlot(40000, 20);
    save();
    const std::map<std::string, std::string> before = folder();
    const std::vector<std::string> plots = listed();
    ASSERT_EQ(plots.size(), 2u);
    const std::string bigFile =
        "plotter_window_saving_" + std::to_string(main->getId(big)) + ".xml";
    const long modelSize = std::stol(sizeOf(dir.file("parameters.xml")));
    const long bigSize = std::stol(sizeOf(dir.file(bigFile)));
    ASSERT_GT(bigSize, 2 * modelSize) << "the plot file must be the larger one";

    const struct {
        const char* name;
        rlim_t limit;
        std::string failedFile;
    } cases[] = {
        {"the first file written passes the limit", 64, path + "parameters.xml"},
        // The model is written whole before the large plot file fails: the full-disk case.
        {"a later file passes the limit", rlim_t(modelSize + (bigSize - modelSize) / 2),
         path + bigFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes that the failed save must not half-write: another window, another model.
        addPlot(30, 30);
        model()->setMaxTimeStepsNumber(4321);
        messages.clear();
        {
            FileSizeLimit limit(c.limit);
            save();
        }
        EXPECT_TRUE(main->saveFailed());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.failedFile), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(GUI_Object::translate("The file would exceed the size allowed")),
                  std::string::npos)
            << messages[0];
        // Byte for byte the previous project, and nothing else in the folder.
        EXPECT_TRUE(folder() == before) << testing::PrintToString(names(folder()));
    }
    EXPECT_EQ(reload(), plots);
    EXPECT_NE(model()->getMaxTimeStepsNumber(), 4321u);
}

TEST_F(ProjectSave, ASaveKilledHalfWayLeavesThePreviousProjectAndItsLeftoversGoOnLoad) {
    addPlot(50, 10);
    GUI2D_PlotterWindow* big = addPlot(40000, 20);
    save();
    const std::map<std::string, std::string> before = folder();
    const std::vector<std::string> plots = listed();
    const std::string bigFile =
        "plotter_window_saving_" + std::to_string(main->getId(big)) + ".xml";
    const long modelSize = std::stol(sizeOf(dir.file("parameters.xml")));
    const long bigSize = std::stol(sizeOf(dir.file(bigFile)));
    ASSERT_GT(bigSize, 2 * modelSize);
    addPlot(30, 30);
    model()->setMaxTimeStepsNumber(4321);

    // The file-size signal's own action ends the child in the middle of the large plot file,
    // after the model was written: the death of a save at an arbitrary point.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(modelSize + (bigSize - modelSize) / 2);
        setrlimit(RLIMIT_FSIZE, &limit);
        main->save();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

    // Every file of the previous project is as it was; what else is there are leftovers.
    const std::map<std::string, std::string> after = folder();
    for (const auto& [name, bytes] : before) {
        ASSERT_EQ(after.count(name), 1u) << name;
        EXPECT_TRUE(after.at(name) == bytes) << name;
    }
    EXPECT_GT(after.size(), before.size()) << "the killed save left its temporaries";
    EXPECT_EQ(reload(), plots);
    EXPECT_TRUE(folder() == before) << testing::PrintToString(names(folder()));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectSave, AFolderThatCannotBeWrittenShowsTheFileAndTheReason) {
    addPlot(50, 10);
    save();
    const std::map<std::string, std::string> before = folder();
    TempDir::write(dir.file("plain"), "a file, not a folder");
    const struct {
        const char* name;
        std::string folder;
        std::string reason;
        bool needsUser;
    } cases[] = {
        // Fails for every user, the super-user included.
        {"a folder below a regular file", path + "plain/", "The folder does not exist", false},
        // The super-user writes into any folder: this case needs another user.
        {"a read-only folder", path, "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUser && geteuid() == 0)
            continue;
        if (c.needsUser)
            chmod(dir.path().c_str(), 0555);
        main->setSavingPath(c.folder);
        messages.clear();
        save();
        if (c.needsUser)
            chmod(dir.path().c_str(), 0755);
        EXPECT_TRUE(main->saveFailed());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.folder + "parameters.xml"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(GUI_Object::translate(c.reason)), std::string::npos)
            << messages[0];

        // Quitting with "Yes, save" keeps the project open when that save fails.
        messages.clear();
        int shown = 0;
        answerDialogs([this, &shown](QDialog& dialog) {
            if (++shown == 1) {
                clickButton(QString::fromStdString(GUI_Object::translate("Yes")))(dialog);
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                messages.push_back(box->text().toStdString());
            dialog.accept();
        });
        StdoutCapture out;
        out.start();
        EXPECT_FALSE(main->close(false));
        out.stop();
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(messages.size(), 1u);
        answerDialogs([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                messages.push_back(box->text().toStdString());
            dialog.accept();
        });
    }
    main->setSavingPath(path);
    std::map<std::string, std::string> now = folder();
    now.erase("plain");
    EXPECT_TRUE(now == before);
}

TEST_F(ProjectSave, ASaveAsThatFailsKeepsTheProjectWhereItWas) {
    addPlot(50, 10);
    save();
    TempDir::write(dir.file("plain"), "a file, not a folder");
    StdoutCapture out;
    out.start();
    main->saveAs(path + "plain/", "project.vtp");
    out.stop();
    EXPECT_TRUE(main->saveFailed());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(main->getSavingPath(), path);
    EXPECT_EQ(main->getSavingFile(), "project.vtp");
    // The next save goes where the project is.
    messages.clear();
    save();
    EXPECT_FALSE(main->saveFailed());
    EXPECT_TRUE(messages.empty());
}

// Saving replaces a project file that is a symbolic link by a file of the project folder: the
// link's target, outside the folder, is never written.
TEST_F(ProjectSave, ProjectFilesThatLinkOutOfTheFolderAreReplacedNotWrittenThrough) {
    addPlot(50, 10);
    save();
    TempDir outside;
    // "plot" stands for the plot file of the window open at the time.
    for (const std::string file :
         {"project.vtp", "parameters.xml", "savingPlotterWindows.txt", "plot",
          // A link planted where a save writes its temporary file.
          ".vtg-saving-parameters.xml"}) {
        SCOPED_TRACE(file);
        // The list then names the plot file of the window open now.
        save();
        const std::string name = file == "plot" ? listed().at(0) : file;
        const std::string target = outside.file("target");
        TempDir::write(target, "outside");
        std::remove(dir.file(name).c_str());
        ASSERT_EQ(symlink(target.c_str(), dir.file(name).c_str()), 0);
        messages.clear();
        save();
        EXPECT_FALSE(main->saveFailed());
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(TempDir::read(target), "outside");
        struct stat status {};
        if (name.front() == '.') {
            EXPECT_NE(lstat(dir.file(name).c_str(), &status), 0);
        } else {
            ASSERT_EQ(lstat(dir.file(name).c_str(), &status), 0);
            EXPECT_TRUE(S_ISREG(status.st_mode));
        }
        const std::vector<std::string> saved = listed();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(reload(), saved);
    }
}

// Each step of a commit (the record's writing, each rename, each removal) stopped (the process
// ends there), failed, or failed and then stopped in the middle of its undoing: the next load
// finds the previous project or the new one, whole, plot files of windows closed since the
// previous save included. A failed rename is told, with the file, and leaves the previous
// project byte for byte.
TEST_F(ProjectSave, ACommitStoppedOrFailedAtAnyStepLoadsAsTheOldOrTheNewProjectWhole) {
    using Files = std::map<std::string, std::string>;
    model()->setMaxTimeStepsNumber(1111);
    addPlot(20, 10);
    addPlot(30, 20);
    describe("old description");
    save();
    const Files before = folder();
    ASSERT_EQ(listed().size(), 2u);

    // In memory, the project that the faulty save writes: the first plot window closed since
    // the previous save, another opened, the model and the description changed.
    const auto change = [this] {
        reload();
        std::vector<GUI2D_PlotterWindow*> plots = childrenOf<GUI2D_PlotterWindow>(*main);
        ASSERT_EQ(plots.size(), 2u);
        plots[0]->close(false);
        GUI_Object::releasePending();
        addPlot(40, 30);
        model()->setMaxTimeStepsNumber(2222);
        describe("new description");
    };
    enum Mode { FAIL, STOP, FAIL_THEN_STOP };
    int longest = 0;
    for (const Mode mode : {FAIL, STOP, FAIL_THEN_STOP}) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", step " + std::to_string(k));
            restore(before);
            change();
            // The new project as a save that runs through writes it, and its number of steps.
            int total = 0;
            VTG_ProjectCommit::setStepHook([&total](const std::string&, const std::string&) {
                ++total;
                return 0;
            });
            save();
            VTG_ProjectCommit::setStepHook(nullptr);
            const Files after = folder();
            ASSERT_FALSE(main->saveFailed());
            ASSERT_TRUE(loadedFiles(after) != loadedFiles(before));
            if (k > total)
                break;
            restore(before);
            messages.clear();

            int steps = 0;
            std::string failedFrom, failedTo;
            VTG_ProjectCommit::setStepHook([&](const std::string& from, const std::string& to) {
                ++steps;
                if (steps == (mode == STOP ? k : k + 1) && mode != FAIL)
                    _exit(STOPPED);
                if (steps == k && mode != STOP) {
                    failedFrom = from;
                    failedTo = to;
                    return EPERM;
                }
                return 0;
            });
            bool failed = false;
            if (mode == FAIL) {
                save();
                failed = main->saveFailed();
                // A rename, or the record's writing, that fails undoes the commit; a removal
                // after the renames only leaves a file that the new project does not name.
                const bool removal = !failedFrom.empty() && failedTo.empty();
                EXPECT_EQ(failed, !removal);
                if (!removal) {
                    ASSERT_EQ(messages.size(), 1u);
                    const std::string file =
                        failedTo.find(VTG_ProjectCommit::ASIDE_PREFIX) != std::string::npos
                            ? failedFrom
                            : failedTo;
                    EXPECT_NE(messages[0].find(file), std::string::npos) << messages[0];
                    EXPECT_NE(messages[0].find(GUI_Object::translate("Permission denied")),
                              std::string::npos)
                        << messages[0];
                    EXPECT_TRUE(folder() == before) << testing::PrintToString(names(folder()));
                } else {
                    EXPECT_TRUE(messages.empty());
                }
            } else {
                // A save whose undoing has fewer steps than k + 1 runs to its end.
                const int status = saveInAnotherProcess();
                EXPECT_TRUE(status == STOPPED || (mode == FAIL_THEN_STOP && status == RAN_THROUGH))
                    << status;
            }
            VTG_ProjectCommit::setStepHook(nullptr);

            // The load finishes what the save recorded, without a word.
            messages.clear();
            reload();
            EXPECT_TRUE(messages.empty()) << messages.front();
            const Files now = folder();
            const bool isOld = loadedFiles(now) == loadedFiles(before);
            const bool isNew = loadedFiles(now) == loadedFiles(after);
            EXPECT_TRUE(isOld || isNew) << [&] {
                // Each file read, and whether it is the old one, the new one, or neither.
                const Files old = loadedFiles(before), fresh = loadedFiles(after);
                std::string sides;
                for (const auto& [name, bytes] : loadedFiles(now))
                    sides += name + (old.count(name) && old.at(name) == bytes ? " old" : "") +
                             (fresh.count(name) && fresh.at(name) == bytes ? " new" : "") + "\n";
                return sides;
            }();
            EXPECT_EQ(model()->getMaxTimeStepsNumber(), isOld ? 1111u : 2222u);
            if (mode == FAIL) {
                EXPECT_EQ(isOld, failed);
            }
            longest = std::max(longest, total);
        }
    }
    // The record, eleven renames, two removals and the record's removal at least.
    EXPECT_GE(longest, 15);
}

// A save stopped in the middle of its renames, whose record the next load cannot carry out:
// when no rename goes at all the user is told and saves wait; when the last rename cannot be
// made the commit is undone, told, and the previous project loads whole.
TEST_F(ProjectSave, ARecordedCommitThatCannotBeFinishedIsToldAndUndone) {
    using Files = std::map<std::string, std::string>;
    model()->setMaxTimeStepsNumber(1111);
    addPlot(20, 10);
    save();
    const Files before = folder();
    model()->setMaxTimeStepsNumber(2222);
    addPlot(30, 20);

    // The record, then the model kept aside and renamed: the save ends there.
    int steps = 0;
    VTG_ProjectCommit::setStepHook([&steps](const std::string&, const std::string&) {
        if (++steps == 4)
            _exit(STOPPED);
        return 0;
    });
    ASSERT_EQ(saveInAnotherProcess(), STOPPED);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file(".vtg-commit"))));

    const std::string unfinished =
        GUI_Object::translate("The last save of this project could not be finished");
    VTG_ProjectCommit::setStepHook(
        [](const std::string&, const std::string& to) { return to.empty() ? 0 : EPERM; });
    messages.clear();
    StdoutCapture out;
    out.start();
    main->load(path + "project.vtp");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(unfinished), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(GUI_Object::translate("Permission denied")), std::string::npos);
    messages.clear();
    main->save();
    out.stop();
    EXPECT_TRUE(main->saveFailed());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(unfinished), std::string::npos) << messages[0];
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file(".vtg-commit"))));

    const std::string projectTemporary = path + ".vtg-saving-project.vtp";
    VTG_ProjectCommit::setStepHook(
        [&projectTemporary](const std::string& from, const std::string&) {
            return from == projectTemporary ? EPERM : 0;
        });
    messages.clear();
    reload();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(GUI_Object::translate(
                  "The last save of this project could not be finished: the project saved "
                  "before it is kept")),
              std::string::npos)
        << messages[0];
    EXPECT_NE(messages[0].find(path + "project.vtp"), std::string::npos) << messages[0];
    EXPECT_TRUE(loadedFiles(folder()) == loadedFiles(before))
        << testing::PrintToString(names(folder()));
    EXPECT_EQ(model()->getMaxTimeStepsNumber(), 1111u);
}

// A failed rename whose undoing fails too: the box says that the previous files could not all
// be put back, and the next load puts them back.
TEST_F(ProjectSave, ACommitThatCannotBePutBackSaysSoAndTheNextLoadUndoesIt) {
    model()->setMaxTimeStepsNumber(1111);
    addPlot(20, 10);
    save();
    const std::map<std::string, std::string> before = folder();
    model()->setMaxTimeStepsNumber(2222);
    addPlot(30, 20);
    const std::string projectTemporary = path + ".vtg-saving-project.vtp";
    const std::string listAside =
        path + VTG_ProjectCommit::ASIDE_PREFIX + "savingPlotterWindows.txt";
    VTG_ProjectCommit::setStepHook([&](const std::string& from, const std::string&) {
        return from == projectTemporary || from == listAside ? EPERM : 0;
    });
    // In English, the save whose undoing fails; in French, the next save, which cannot finish
    // that undoing either and so does not start.
    const struct {
        std::string file;
        const char* said;
    } cases[] = {
        {path + "project.vtp", "The previous files could not all be put back: the next load of "
                               "the project completes or undoes this save"},
        {path + "savingPlotterWindows.txt", "The last save of this project could not be finished"},
    };
    for (const unsigned char lang : {0, 1}) {
        SCOPED_TRACE(int(lang));
        GUI_Object::setLang(lang);
        messages.clear();
        save();
        EXPECT_TRUE(main->saveFailed());
        ASSERT_EQ(messages.size(), 1u);
        for (const std::string& part :
             {cases[lang].file, GUI_Object::translate("Permission denied"),
              GUI_Object::translate(cases[lang].said)})
            EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0];
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.file(".vtg-rollback"))));
    }
    VTG_ProjectCommit::setStepHook(nullptr);
    messages.clear();
    reload();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(loadedFiles(folder()) == loadedFiles(before))
        << testing::PrintToString(names(folder()));
    EXPECT_EQ(model()->getMaxTimeStepsNumber(), 1111u);
}

// A commit record that is not one a save writes is not followed: the user is told, the record
// goes, and the project loads as it was; nothing outside the folder is touched. One that a save
// stopped while writing it (no last line) only goes.
TEST_F(ProjectSave, ACommitRecordIsReadAsAnOutsideFile) {
    model()->setMaxTimeStepsNumber(1111);
    addPlot(20, 10);
    save();
    const std::map<std::string, std::string> before = folder();
    const std::string plot = listed().at(0);
    TempDir outside;
    const std::string target = outside.file("target");
    const std::string record = dir.file(VTG_ProjectCommit::RECORD_NAME);
    const std::string first = "veltrane project commit 1\n";
    const std::string notARecord = "its content is not a save record";
    const struct {
        const char* name;
        HostileFile::Kind kind; // the record made of this kind when text is empty
        std::string text;
        std::string reason; // empty: discarded without a word
    } cases[] = {
        {"a FIFO", HostileFile::FIFO, "", "it is not a regular file"},
        {"a link to an endless device", HostileFile::ENDLESS_DEVICE, "",
         "it is not a regular file"},
        {"larger than its limit", HostileFile::HUGE_SPARSE, "",
         "the file is larger than its size limit"},
        {"a folder", HostileFile::FOLDER, "", "it is not a regular file"},
        {"a name out of the folder", HostileFile::FOLDER, first + "create ../escaped\nend\n",
         notARecord},
        {"a name with its folder", HostileFile::FOLDER, first + "replace " + target + "\nend\n",
         notARecord},
        {"a removal of the model", HostileFile::FOLDER, first + "remove parameters.xml\nend\n",
         notARecord},
        {"a line of no record", HostileFile::FOLDER, first + "rename " + plot + "\nend\n",
         notARecord},
        {"another first line", HostileFile::FOLDER, "remove " + plot + "\nend\n", notARecord},
        {"cut short", HostileFile::FOLDER, first + "remove " + plot + "\nremove", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir::write(target, "outside");
        if (c.text.empty())
            ASSERT_TRUE(HostileFile::make(c.kind, record, std::uint64_t(1) << 30));
        else
            TempDir::write(record, c.text);
        messages.clear();
        const auto start = std::chrono::steady_clock::now();
        reload();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        if (c.reason.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            for (const std::string& part :
                 {record,
                  GUI_Object::translate("The record of an unfinished save was not followed"),
                  GUI_Object::translate(c.reason)})
                EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0];
        }
        EXPECT_TRUE(folder() == before) << testing::PrintToString(names(folder()));
        EXPECT_EQ(model()->getMaxTimeStepsNumber(), 1111u);
        EXPECT_EQ(TempDir::read(target), "outside");
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path() + "/../escaped")));
    }
}

// Two copies of the program save one folder: the one that comes second is told that another
// copy is saving it, in the user's language, and writes nothing.
TEST_F(ProjectSave, TheSecondOfTwoSavesOfOneFolderIsToldAnotherCopyIsSavingIt) {
    addPlot(20, 10);
    save();
    const std::map<std::string, std::string> before = folder();
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    std::fflush(stdout);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other copy, in the middle of its save of the folder.
        const VTG_ProjectLock lock(path);
        char byte = 'x';
        if (write(ready[1], &byte, 1) != 1 || read(release[0], &byte, 1) != 1)
            _exit(1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    for (const unsigned char lang : {0, 1}) {
        SCOPED_TRACE(int(lang));
        GUI_Object::setLang(lang);
        model()->setMaxTimeStepsNumber(4321 + lang);
        messages.clear();
        save();
        EXPECT_TRUE(main->saveFailed());
        ASSERT_EQ(messages.size(), 1u);
        for (const std::string& part :
             {path + "project.vtp", GUI_Object::translate("could not be saved"),
              GUI_Object::translate(
                  "Another copy of the program is saving or loading this project")})
            EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0];
        EXPECT_TRUE(folder() == before);
    }
    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
    // Once the other copy is done, the save goes through.
    messages.clear();
    save();
    EXPECT_FALSE(main->saveFailed());
    EXPECT_TRUE(messages.empty());
}

// The description is read like every project file: one that is not a regular file, or is
// larger than the limit, is refused before anything is read, told in the user's language, and
// its window is not opened, so that no save replaces it. A description that links out of the
// folder is read through the link, and the save replaces the link with a file of the folder.
TEST_F(ProjectSave, TheDescriptionIsReadAndWrittenLikeEveryProjectFile) {
    const std::string description = dir.file("projectDescription.txt");
    for (const unsigned char lang : {0, 1}) {
        GUI_Object::setLang(lang);
        for (const HostileFile::Kind kind : HostileFile::kinds()) {
            SCOPED_TRACE(std::string(HostileFile::name(kind)) + ", language " +
                         std::to_string(int(lang)));
            ASSERT_TRUE(HostileFile::make(kind, description, std::uint64_t(1) << 30));
            struct stat made {};
            ASSERT_EQ(lstat(description.c_str(), &made), 0);
            messages.clear();
            const auto start = std::chrono::steady_clock::now();
            GUI_Action* command = descriptionCommand();
            ASSERT_NE(command, nullptr);
            main->getMenu()->updateStateMenus();
            command->trigger();
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
            ASSERT_EQ(messages.size(), 1u);
            const std::string reason = kind == HostileFile::HUGE_SPARSE
                                           ? "the file is larger than its size limit"
                                           : "it is not a regular file";
            for (const std::string& part : {description, GUI_Object::translate(reason)})
                EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0];
            EXPECT_TRUE(childrenOf<GUI_TextWindow>(*main).empty());

            save();
            EXPECT_FALSE(main->saveFailed());
            struct stat kept {};
            ASSERT_EQ(lstat(description.c_str(), &kept), 0);
            EXPECT_EQ(kept.st_mode, made.st_mode);
            EXPECT_EQ(kept.st_size, made.st_size);
            if (kind == HostileFile::FOLDER)
                QDir(QString::fromStdString(description)).removeRecursively();
            else
                std::remove(description.c_str());
        }
    }

    TempDir outside;
    const std::string target = outside.file("description.txt");
    TempDir::write(target, "<p>Outside</p>");
    ASSERT_EQ(symlink(target.c_str(), description.c_str()), 0);
    messages.clear();
    main->getMenu()->updateStateMenus();
    descriptionCommand()->trigger();
    const std::vector<GUI_TextWindow*> windows = childrenOf<GUI_TextWindow>(*main);
    ASSERT_EQ(windows.size(), 1u);
    GUI_TextEdit& edit = *windows[0]->getTextEdit();
    EXPECT_EQ(edit.toPlainText(), "Outside");
    edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit, " and in");
    save();
    EXPECT_FALSE(main->saveFailed());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(TempDir::read(target), "<p>Outside</p>");
    struct stat status {};
    ASSERT_EQ(lstat(description.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_NE(TempDir::read(description).find("Outside and in"), std::string::npos);
    EXPECT_FALSE(edit.document()->isModified());
}

// A description written in another encoding than UTF-8 would show replacement characters that
// the next save writes over its bytes: it is told, with the line of its first byte that is not
// UTF-8, its window is not opened, and its bytes outlive the saves.
TEST_F(ProjectSave, ADescriptionThatIsNotUtf8IsToldAndKept) {
    const std::string description = dir.file("projectDescription.txt");
    const std::string latin1 = "Two-level medium,\n\xe9t\xe9 2026.\n";
    TempDir::write(description, latin1);
    for (const unsigned char lang : {0, 1}) {
        GUI_Object::setLang(lang);
        SCOPED_TRACE(int(lang));
        messages.clear();
        main->getMenu()->updateStateMenus();
        descriptionCommand()->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], description + ": " +
                                   GUI_Object::translate("it holds bytes that are not UTF-8 text") +
                                   " (" + GUI_Object::translate("reading stopped at line") +
                                   " 2).");
        EXPECT_TRUE(childrenOf<GUI_TextWindow>(*main).empty());
        save();
        EXPECT_FALSE(main->saveFailed());
        EXPECT_EQ(TempDir::read(description), latin1);
    }
    GUI_Object::setLang(0);
}
} // namespace
