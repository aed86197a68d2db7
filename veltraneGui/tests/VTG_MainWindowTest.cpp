// Tests of the main window's project: a new project's files, the project file's fields, the
// traces of save and load, the model file, Save As, and names read from a project file.
#include "VtgTest.h"

#include "StdoutCapture.h"
#include "TempDir.h"
#include "VTG_Application.h"
#include "VTG_ClassFactory.h"
#include "VTG_MainWindow.h"
#include "VT_1DProblem.h"

#include <QDir>

#include <string>

namespace {
using VtgMainWindow = VtgTest;

// The project file as the meta-model writer lays it out, for a window of identity id.
std::string projectFile(const std::string& id, const std::string& savingFile,
                        const std::string& modelFile, const std::string& listFile) {
    // The text is compared byte for byte, so it starts with a line break and ends right after the
    // closing tag. The fields come in the order window list, project file, model file, which is
    // not the parameter order: listFile is the last argument but fills the first field.
    return "\n<MM_PACKAGE mRootMetaClassId=\"14VTG_MainWindow@" + id + "\">\n" +
           "\t<MM_CLASS mId=\"14VTG_MainWindow@" + id + "\" mName=\"14VTG_MainWindow\">\n" +
           "\t\t<MM_FIELD mName=\"mPlotterWindowsFileName\">\n" + "\t\t\t<MM_VALUE>" + listFile +
           "</MM_VALUE>\n" + "\t\t</MM_FIELD>\n" + "\t\t<MM_FIELD mName=\"mSavingFile\">\n" +
           "\t\t\t<MM_VALUE>" + savingFile + "</MM_VALUE>\n" + "\t\t</MM_FIELD>\n" +
           "\t\t<MM_FIELD mName=\"mSavingModelFile\">\n" + "\t\t\t<MM_VALUE>" + modelFile +
           "</MM_VALUE>\n" + "\t\t</MM_FIELD>\n" + "\t</MM_CLASS>\n" + "</MM_PACKAGE>";
}

TEST_F(VtgMainWindow, ClassFactoryMakesItselfAndHandsOtherNamesOn) {
    VTG_ClassFactory* factory = VTG_ClassFactory::New();
    // instanceOf takes the bare class name, while NewInstance below takes it behind its length: 16
    // characters for VTG_ClassFactory, 8 for MM_Class.
    EXPECT_TRUE(factory->instanceOf("VTG_ClassFactory"));
    COM_Array<MM_Object>* none = COM_Array<MM_Object>::New();
    MM_Object* made = factory->NewInstance("16VTG_ClassFactory", *none);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->instanceOf("VTG_ClassFactory"));
    made->Delete();
    // A class that is not the factory's own still has to come out of it, made by whatever it hands
    // the name on to.
    made = factory->NewInstance("8MM_Class", *none);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->instanceOf("MM_Class"));
    made->Delete();
    // It makes no window: the main window is given to it.
    EXPECT_EQ(factory->NewInstance("14VTG_MainWindow", *none), nullptr);
    none->Delete();
    factory->Delete();
}

TEST_F(VtgMainWindow, NewWindowHasDefaultNamesAndNoProject) {
    startApplication();
    VTG_MainWindow* window = mainWindow();
    EXPECT_TRUE(window->instanceOf("VTG_MainWindow"));
    EXPECT_EQ(window->getModelFileName(), "parameters.xml");
    EXPECT_EQ(window->getPlotterWindowsFileName(), "savingPlotterWindows.txt");
    // No project is open yet, so this name is empty while the two others already have their
    // defaults.
    EXPECT_EQ(window->getSavingFile(), "");
    EXPECT_EQ(window->width(), 800);
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_NE(window->getMenu(), nullptr);
}

TEST_F(VtgMainWindow, CreateFileWritesTheThreeFilesWithADefaultModel) {
    startApplication();
    TempDir dir;
    const std::string path = dir.path() + "/";
    // A model is in place before the call, so the test can tell a new model from one that was
    // kept. Its number is copied now because the test gives up its reference below.
    VT_1DProblem* old = VT_1DProblem::New();
    const unsigned long oldId = old->getIdentityNumber();
    app->setModel(*old);
    old->Delete();

    StdoutCapture out;
    out.start();
    mainWindow()->createFile(path, "project.vtp");
    const std::string trace = out.stop();

    ASSERT_NE(app->getModel(), nullptr);
    EXPECT_NE(app->getModel()->getIdentityNumber(), oldId);
    EXPECT_TRUE(app->getModel()->instanceOf("VT_1DProblem"));
    // QDir lists by name unless told otherwise, so the expected names stand in alphabetical order.
    // The exact list also shows that no fourth file is left behind.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files),
              QStringList({"parameters.xml", "project.vtp", "savingPlotterWindows.txt"}));
    EXPECT_EQ(TempDir::read(dir.file("savingPlotterWindows.txt")), "");
    // The project file holds bare file names without the folder, and the identity number of the
    // window that wrote it.
    EXPECT_EQ(TempDir::read(dir.file("project.vtp")),
              projectFile(std::to_string(mainWindow()->getIdentityNumber()), "project.vtp",
                          "parameters.xml", "savingPlotterWindows.txt"));
    // The trace fixes the order of the work: the model file is written first, under its full path,
    // and the project file after it.
    EXPECT_EQ(trace, "save the model file " + path + "parameters.xml...\n" +
                         "save the project file..\n" + "saving finished.\n");
}
} // namespace
