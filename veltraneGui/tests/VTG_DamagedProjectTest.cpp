// A project whose documents cannot be read whole: the damaged, refused or oversized plot files,
// model and project file are told in a box naming the file and where the reading stopped, in
// the user's language, and their bytes outlive the saves that follow; a list of more plot
// windows than a project reopens, and a plot file of more curves than a window holds.
#include "VtgTest.h"

#include "COM_Array.h"
#include "COM_Color.h"
#include "COM_Memory.h"
#include "DICO_Dictionary.h"
#include "GUI2D_Plotter.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_File.h"
#include "GUI_MenuPanel.h"
#include "GUI_RootMenu.h"
#include "HostileFile.h"
#include "LA_RealVector.h"
#include "PlotDocuments.h"
#include "StdoutCapture.h"
#include "TempDir.h"
#include "TestWindows.h"
#include "VTG_Application.h"
#include "VTG_MainWindow.h"
#include "VTG_ProjectFiles.h"
#include "VT_1DProblem.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string translated(const char* key) {
    return GUI_Object::translate(key);
}

bool exists(const std::string& file) {
    return std::filesystem::exists(std::filesystem::symlink_status(file));
}

/// The line (from 1) of a position in a text.
unsigned long lineAt(const std::string& text, std::size_t at) {
    return 1 + static_cast<unsigned long>(std::count(text.begin(), text.begin() + long(at), '\n'));
}

struct Language {
    unsigned char lang;
    const char* name;
};

class DamagedProject : public VtgTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        VtgTest::SetUp();
        GUI_Object::setLang(GetParam().lang);
        startApplication();
        path = dir.path() + "/";
        answerDialogs([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                boxes.push_back(box->text().toStdString());
            dialog.accept();
        });
    }

    VTG_MainWindow& main() const { return *mainWindow(); }
    VT_1DProblem* model() const { return dynamic_cast<VT_1DProblem*>(app->getModel()); }

    /// A plot window of the main window with one curve of points values, named name.
    GUI2D_PlotterWindow& plot(const std::string& name, int points = 4) {
        GUI2D_PlotterWindow* w = GUI2D_PlotterWindow::New(main(), name, false);
        LA_RealVector* x = LA_RealVector::New(static_cast<std::uint32_t>(points));
        LA_RealVector* y = LA_RealVector::New(static_cast<std::uint32_t>(points));
        for (int i = 0; i < points; ++i) {
            (*x)[i] = i;
            (*y)[i] = i * i;
        }
        COM_Color* red = COM_Color::New(255, 0, 0);
        w->addPlot(*x, *y, name, *red);
        red->Delete();
        y->Delete();
        x->Delete();
        w->move(20, 30);
        w->resize(300, 200);
        w->show();
        w->Delete();
        return *w;
    }
    std::vector<GUI2D_PlotterWindow*> plots() const {
        std::vector<GUI2D_PlotterWindow*> found;
        COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
        main().getChildren(*children);
        for (unsigned long i = 0; i < children->size(); ++i)
            if (auto* p = dynamic_cast<GUI2D_PlotterWindow*>(children->get(i)))
                found.push_back(p);
        children->Delete();
        return found;
    }
    /// A new project in the test's folder, emptied first, without the windows of the last one.
    void newProject() {
        for (GUI2D_PlotterWindow* p : plots())
            p->close(false);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        quietly([this] { main().createFile(path, "project.vtp"); });
    }
    /// The plot file names of the list, in order.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        std::ifstream in(path + "savingPlotterWindows.txt");
        for (std::string line; std::getline(in, line);)
            names.push_back(line.substr(0, line.find(' ')));
        return names;
    }
    void quietly(const std::function<void()>& f) {
        StdoutCapture out;
        out.start();
        f();
        trace = out.stop();
    }
    void load() {
        quietly([this] { main().load(path + "project.vtp"); });
    }
    void save() {
        quietly([this] { main().save(); });
    }

    TempDir dir;
    std::string path;
    std::vector<std::string> boxes;
    std::string trace;
};

// A changed byte or a cut in a plot file or the model: a box names the file and where the
// reading stopped; the plot window is not reopened and the model is set aside; the bytes that
// could not be read are on disk after the next save, and after another load and save.
TEST_P(DamagedProject, DamagedDocumentsAreToldAndTheirBytesOutliveTheSaves) {
    const struct {
        const char* name;
        bool model;
        bool cut; // else one changed byte
    } cases[] = {
        {"plot file with a changed byte", false, false},
        {"plot file cut in half", false, true},
        {"model with a changed byte", true, false},
        {"model cut in half", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newProject();
        model()->setMaxTimeStepsNumber(777);
        plot("first");
        plot("second");
        save();
        const std::vector<std::string> names = listed();
        ASSERT_EQ(names.size(), 2u);
        const std::string file = c.model ? "parameters.xml" : names[1];
        std::string bytes = TempDir::read(path + file);
        std::size_t stop = bytes.size() / 2;
        if (c.cut) {
            bytes.resize(stop);
        } else {
            stop = bytes.rfind("<MM_CLASS");
            bytes[stop] = '<';
            bytes[stop + 1] = 'X';
        }
        TempDir::write(path + file, bytes);
        const std::string report =
            GUI_Object::translate(c.cut ? "the file ends before the end of the document"
                                        : "it holds a tag that does not belong where it stands");
        const std::string where =
            " (" + translated("reading stopped at line") + " " +
            std::to_string(c.cut ? lineAt(bytes, bytes.size()) : lineAt(bytes, stop)) + ")";

        boxes.clear();
        load();
        ASSERT_EQ(boxes.size(), 1u) << trace;
        EXPECT_NE(boxes[0].find((c.model ? path + file : file) + ": " + report + where),
                  std::string::npos)
            << boxes[0];
        if (c.model) {
            // Set aside before any save writes a model in its place; the project runs on a
            // default one.
            EXPECT_NE(boxes[0].find(translated("It is kept as") + " " + path + file + ".damaged"),
                      std::string::npos)
                << boxes[0];
            EXPECT_NE(boxes[0].find(translated("The project has a default model")),
                      std::string::npos);
            EXPECT_FALSE(exists(path + file));
            EXPECT_NE(model()->getMaxTimeStepsNumber(), 777u);
            EXPECT_EQ(plots().size(), 2u);
        } else {
            EXPECT_NE(boxes[0].find(translated("Their files are kept in the project folder")),
                      std::string::npos);
            ASSERT_EQ(plots().size(), 1u);
            EXPECT_EQ(plots()[0]->getSavingFile(), names[0]);
        }
        const std::string kept = c.model ? path + file + ".damaged" : path + file;
        for (int round = 0; round < 2; ++round) {
            save();
            EXPECT_FALSE(main().saveFailed());
            EXPECT_EQ(TempDir::read(kept), bytes) << round;
            boxes.clear();
            load();
            EXPECT_EQ(TempDir::read(kept), bytes) << round;
            // A damaged plot file is still the project's: each load says so again.
            EXPECT_EQ(boxes.size(), c.model ? 0u : 1u) << round;
        }
        if (c.model) {
            // The next damage does not replace what was set aside the first time.
            TempDir::write(path + file, "<MM_PACKAGE>");
            load();
            EXPECT_EQ(TempDir::read(kept), bytes);
            EXPECT_EQ(TempDir::read(kept + "-2"), "<MM_PACKAGE>");
        }
    }
}

// A FIFO, a link to an endless device or a folder in place of a plot file or the model is
// refused unread and told in a box; a plot file too large for the memory, or a model, is
// refused unread too, and the model set aside as unread.
TEST_P(DamagedProject, RefusedPlotFilesAndModelsAreToldInABox) {
    struct Budget {
        Budget() { COM_Memory::setBudgetBytes(double(std::uint64_t(1) << 30)); }
        ~Budget() { COM_Memory::setBudgetBytes(0.0); }
    } budget;
    for (const bool isModel : {false, true})
        for (const HostileFile::Kind kind : HostileFile::kinds()) {
            SCOPED_TRACE(std::string(isModel ? "model, " : "plot file, ") +
                         HostileFile::name(kind));
            newProject();
            plot("kept");
            save();
            const std::string file = isModel ? "parameters.xml" : listed()[0];
            std::filesystem::remove(path + file);
            // A sparse file of 3 GiB: within the size limit, beyond what the budget reads.
            ASSERT_TRUE(HostileFile::make(kind, path + file, std::uint64_t(3) << 30));
            boxes.clear();
            load();
            ASSERT_EQ(boxes.size(), 1u) << trace;
            const bool large = kind == HostileFile::HUGE_SPARSE;
            const std::string reason =
                translated(large ? "reading it would take more memory than the machine can give"
                                 : "it is not a regular file");
            EXPECT_NE(boxes[0].find((isModel ? path + file : file) + ": " + reason),
                      std::string::npos)
                << boxes[0];
            EXPECT_EQ(plots().size(), isModel ? 1u : 0u);
            if (!isModel) {
                // A huge plot file is kept and listed again; a FIFO, a device or a folder holds
                // nothing to keep, and its line goes.
                save();
                EXPECT_EQ(listed(),
                          large ? std::vector<std::string>{file} : std::vector<std::string>{});
                if (large) {
                    EXPECT_EQ(std::filesystem::file_size(path + file), std::uint64_t(3) << 30);
                }
            }
            if (isModel && large) {
                EXPECT_NE(boxes[0].find(path + file + ".unread"), std::string::npos) << boxes[0];
                EXPECT_TRUE(exists(path + file + ".unread"));
            }
        }
}

TEST_P(DamagedProject, ADamagedProjectFileIsToldAndTheLoadGoesOn) {
    quietly([this] { main().createFile(path, "project.vtp"); });
    model()->setMaxTimeStepsNumber(555);
    save();
    const std::string bytes = TempDir::read(path + "project.vtp");
    TempDir::write(path + "project.vtp", bytes.substr(0, bytes.size() - 3));
    load();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(path + "project.vtp: " +
                            translated("the file ends before the end of the document")),
              std::string::npos)
        << boxes[0];
    // The names it could have given are the window's own: the model is read all the same.
    EXPECT_EQ(model()->getMaxTimeStepsNumber(), 555u);
}

// More curves than a plot window holds: the first ones are shown, the box says what was left
// out, and the file, which the window does not hold whole, is never written over.
TEST_P(DamagedProject, AWindowHoldingPartOfItsFileLeavesTheFileAsItWas) {
    quietly([this] { main().createFile(path, "project.vtp"); });
    plot("many");
    save();
    const std::string name = listed()[0];
    const unsigned long times = GUI2D_Plotter::MAX_CURVES + 3;
    const std::string bytes =
        PlotDocuments::repeatedCurveDocument(TempDir::read(path + name), static_cast<int>(times));
    ASSERT_FALSE(bytes.empty());
    TempDir::write(path + name, bytes);
    load();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(path + "):\n" + name + ": " +
                            translated("it lists more curves than a plot window holds, the first "
                                       "ones are shown")),
              std::string::npos)
        << boxes[0];
    ASSERT_EQ(plots().size(), 1u);
    EXPECT_EQ(plots()[0]->getPlotsNumber(), static_cast<int>(GUI2D_Plotter::MAX_CURVES));
    save();
    EXPECT_EQ(TempDir::read(path + name), bytes);
    EXPECT_EQ(listed(), std::vector<std::string>{name});
}

// Every text these boxes show speaks the language under test.
TEST_P(DamagedProject, EveryTextOfTheBoxesIsInTheLanguageUnderTest) {
    for (const char* key :
         {"reading stopped at line", "the file ends before the end of the document",
          "it holds a tag that does not belong where it stands",
          "reading it would take more memory than the machine can give",
          "it holds another kind of document",
          "it lists more curves than a plot window holds, the first ones are shown",
          "its curves would hold many times the values it stores",
          "The project file could not be read whole", "The model file could not be read whole",
          "It is kept as", "It could not be set aside", "The project has a default model",
          "Plot windows of the project could not be reopened whole", "and others",
          "the list names more windows than a project reopens, the first ones are reopened",
          "Their files are kept in the project folder", "it holds bytes that are not UTF-8 text"}) {
        const std::string text = translated(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_EQ(text == key, GetParam().lang == DICO_Dictionary::LANG_EN) << key;
    }
}

// The boxes of a load that finds every kind of damage at once, and the window that holds part
// of its file, as pictures to look at.
TEST_P(DamagedProject, PicturesOfTheBoxesForTheEye) {
    const char* folder = std::getenv("VTG_PICTURES");
    if (folder == nullptr)
        GTEST_SKIP() << "set VTG_PICTURES to a folder to look at the pictures";
    const std::string prefix = std::string(folder) + "/" + GetParam().name + "-";
    newProject();
    for (int i = 0; i < 14; ++i)
        plot("curve " + std::to_string(i));
    save();
    const std::vector<std::string> names = listed();
    for (int i = 0; i < 13; ++i) {
        const std::string bytes = TempDir::read(path + names[std::size_t(i)]);
        TempDir::write(path + names[std::size_t(i)], bytes.substr(0, bytes.size() / (i + 2)));
    }
    TempDir::write(path + names[13], PlotDocuments::repeatedCurveDocument(
                                         TempDir::read(path + names[13]),
                                         static_cast<int>(GUI2D_Plotter::MAX_CURVES) + 3));
    const std::string model = TempDir::read(path + "parameters.xml");
    TempDir::write(path + "parameters.xml", model.substr(0, model.size() / 2));
    const std::string project = TempDir::read(path + "project.vtp");
    TempDir::write(path + "project.vtp", project.substr(0, project.size() - 2));
    int shown = 0;
    answerDialogs([&shown, &prefix](QDialog& dialog) {
        dialog.show();
        dialog.grab().save(
            QString::fromStdString(prefix + "box-" + std::to_string(++shown) + ".png"));
        dialog.accept();
    });
    load();
    ASSERT_EQ(plots().size(), 1u);
    GUI2D_PlotterWindow& partial = *plots()[0];
    partial.resize(700, 450);
    partial.grab().save(QString::fromStdString(prefix + "partial-window.png"));
    // A description that is not UTF-8, opened by its command.
    TempDir::write(path + "projectDescription.txt", "<p>One</p>\n<p>caf\xe9</p>\n");
    main().getMenu()->updateStateMenus();
    COM_Array<GUI_Action>* actions = main().getMenu()->getMenuByKey("&Edit")->getActions();
    for (unsigned long i = 0; i < actions->size(); ++i)
        if (actions->get(i)->instanceOf("VTG_ActionEditProject"))
            actions->get(i)->trigger();
    EXPECT_EQ(shown, 4);
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, DamagedProject,
                         ::testing::Values(Language{DICO_Dictionary::LANG_EN, "English"},
                                           Language{DICO_Dictionary::LANG_FR, "French"}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
