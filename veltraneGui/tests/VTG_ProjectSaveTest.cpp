// Tests of a project save that cannot complete: a file-size limit, a folder that cannot be
// written, a save killed half-way, and project files that are symbolic links out of the folder.
// The previous project must stay loadable with every plot window, no temporary file may stay
// behind, and the user is told which file failed and why.
#include "VtgTest.h"

#include "COM_Array.h"
#include "COM_Color.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_ChildWindow.h"
#include "LA_RealVector.h"
#include "StdoutCapture.h"
#include "TempDir.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"
#include "VT_1DProblem.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <cmath>
#include <csignal>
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
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                messages.push_back(box->text().toStdString());
            dialog.accept();
        });
        StdoutCapture out;
        out.start();
        main->createFile(path, "project.vtp");
        out.stop();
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

    TempDir dir;
    std::string path;
    VTG_MainWindow* main = nullptr;
    std::vector<std::string> messages;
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
} // namespace
