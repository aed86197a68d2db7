// VTG_MainWindow: project creation, save, load and move, the model file, the project file's
// fields, and the child windows saved with the project.
#include "VTG_MainWindow.h"

#include "COM_Array.h"
#include "COM_InputFile.h"
#include "GUI2D_PlotterWindow.h"
#include "GUI_Action.h"
#include "GUI_Application.h"
#include "GUI_ChildWindow.h"
#include "GUI_File.h"
#include "GUI_MenuPanel.h"
#include "GUI_Message.h"
#include "GUI_RootMenu.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "VTG_ClassFactory.h"
#include "VTG_MainMenu.h"
#include "VTG_ProjectFiles.h"
#include "VT_1DProblem.h"
#include "VT_LoaderWriter.h"

#include <cstdio>
#include <fstream>

namespace {
const char* const FIELD_SAVING_FILE = "mSavingFile";
const char* const FIELD_MODEL_FILE = "mSavingModelFile";
const char* const FIELD_PLOTTER_WINDOWS_FILE = "mPlotterWindowsFileName";
const char* const DEFAULT_MODEL_FILE = "parameters.xml";
const char* const DEFAULT_PLOTTER_WINDOWS_FILE = "savingPlotterWindows.txt";

void print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
}

void printNoAttribute(const std::string& field, const MM_Class& mclass) {
    print("no attribute " + field + " stored in class " + mclass.getName() + ".\n");
}

// The first value of a stored name, used only when it is a plain file name.
void readFileName(const MM_Class& mclass, const char* field, std::string& member) {
    std::string value = member;
    mclass.getAttributeFromMetaFields(field, &value);
    if (value == member)
        return;
    if (VTG_ProjectFiles::isPlainFileName(value))
        member = value;
    else
        print("the file name " + value + " stored in " + field +
              " leaves the project folder: " + member + " is kept.\n");
}
} // namespace

VTG_MainWindow::VTG_MainWindow(const std::string& name, bool isContainerWindow)
    : GUI_RootWindow(name, isContainerWindow) {
    setType("VTG_MainWindow");
    mSavingPath = "./";
    mSavingFile.clear();
    mModelFileName = DEFAULT_MODEL_FILE;
    mPlotterWindowsFileName = DEFAULT_PLOTTER_WINDOWS_FILE;
    initComponents();
}

VTG_MainWindow::~VTG_MainWindow() = default;

unsigned long VTG_MainWindow::getInverseAgregatedObjectsCount() const {
    return GUI_RootWindow::getInverseAgregatedObjectsCount();
}

void VTG_MainWindow::resetInverseAgregatedObjects() {
    GUI_RootWindow::resetInverseAgregatedObjects();
}

void VTG_MainWindow::initComponents() {
    VTG_MainMenu* menu = VTG_MainMenu::New(*this);
    menu->Delete(); // the window holds it
    setSize(800, 50);
    move(0, 0);
}

void VTG_MainWindow::createFile(const std::string& path, const std::string& projectFileName) {
    mSavingPath = path;
    mSavingFile = projectFileName;
    if (mApplication != nullptr) {
        VT_1DProblem* problem = VT_1DProblem::New();
        mApplication->setModel(*problem);
        problem->Delete();
    }
    save();
}

void VTG_MainWindow::saveModelFile(const std::string& fileName) const {
    VT_LoaderWriter* writer = VT_LoaderWriter::New();
    COM_Object* model = mApplication != nullptr ? mApplication->getModel() : nullptr;
    if (model != nullptr && model->instanceOf("VT_Problem")) {
        if (auto* problem = dynamic_cast<VT_Problem*>(model)) {
            writer->setProblem(*problem);
            writer->save(fileName);
        }
    }
    writer->Delete();
}

bool VTG_MainWindow::loadModelFile(const std::string& fileName) {
    VT_LoaderWriter* loader = VT_LoaderWriter::New();
    loader->load(fileName);
    bool loaded = false;
    if (mApplication != nullptr) {
        if (VT_Problem* problem = loader->getProblem()) {
            mApplication->setModel(*problem);
            loaded = true;
        } else {
            VT_1DProblem* fresh = VT_1DProblem::New();
            mApplication->setModel(*fresh);
            fresh->Delete();
        }
    }
    loader->Delete();
    return loaded;
}

void VTG_MainWindow::save() const {
    print("save the model file " + mSavingPath + mModelFileName + "...\n");
    saveModelFile(mSavingPath + mModelFileName);

    saveChildWindows();

    print("save the project file..\n");
    VTG_ClassFactory* factory = VTG_ClassFactory::New();
    factory->save(mSavingPath + mSavingFile, *this);
    factory->Delete();
    print("saving finished.\n");
}

void VTG_MainWindow::saveChildWindows() const {
    COM_Array<GUI_ChildWindow>* windows = COM_Array<GUI_ChildWindow>::New();
    getAllDescents(*windows);

    // The list is opened before the old plot files go: a list that cannot be written must
    // not cost the plots saved last time.
    std::ofstream list(mSavingPath + mPlotterWindowsFileName,
                       std::ios::out | std::ios::trunc | std::ios::binary);
    if (!list) {
        print("ERROR:" + mSavingPath + mPlotterWindowsFileName + " can not be created !! \n");
        windows->Delete();
        return;
    }
    GUI_File::removeFiles(mSavingPath, "plotter_window_saving_*.xml");

    for (unsigned long i = 0; i < windows->size(); ++i) {
        GUI_ChildWindow* window = windows->get(i);
        print(window->getIdentityString() + "\n");
        const std::vector<std::string> types = window->getTypes();
        for (std::size_t t = 0; t < types.size(); ++t)
            print("Types[" + std::to_string(t) + "]=" + types[t] + "\n");

        if (window->instanceOf("GUI_TextWindow")) {
            // The description follows the project: after a Save As it is written into the new
            // folder, not into the one it was opened from.
            window->setSavingPath(mSavingPath);
            window->save();
        } else if (window->instanceOf("GUI2D_PlotterWindow")) {
            window->setSavingPath(mSavingPath);
            const std::string name = VTG_ProjectFiles::plotterFileName(getId(window));
            print("save the plotter window in " + mSavingPath + name + "...\n");
            window->setSavingFile(name);
            window->save();
            const QPoint place = window->pos();
            list << VTG_ProjectFiles::plotterListLine(
                {name, place.x(), place.y(), window->width(), window->height()});
        }
    }
    list.close();
    windows->Delete();
}

void VTG_MainWindow::load() {
    print("close all opening child windows...\n");
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    getChildren(*children);
    for (unsigned long i = 0; i < children->size(); ++i)
        children->get(i)->close(false);
    resetChildren();
    children->Delete();

    print(" loading project file name " + mSavingPath + mSavingFile + "\n");
    VTG_ClassFactory* factory = VTG_ClassFactory::New();
    factory->load(mSavingPath + mSavingFile, *this);
    factory->Delete();

    print("load the model file:" + mSavingPath + mModelFileName + "\n");
    loadModelFile(mSavingPath + mModelFileName);

    if (mMenu != nullptr)
        mMenu->updateStateMenus();
    runParametersCommand();
    reopenPlotterWindows();
    print("loading finished.\n");
}

void VTG_MainWindow::runParametersCommand() {
    if (mMenu == nullptr)
        return;
    GUI_RootMenu* edit = mMenu->getMenu(translate("&Edit"));
    if (edit == nullptr)
        return;
    const std::string label = translate("&Parameters");
    COM_Array<GUI_Action>* actions = edit->getActions();
    for (unsigned long i = 0; actions != nullptr && i < actions->size(); ++i) {
        GUI_Action* action = actions->get(i);
        if (action->getLabel() == label) {
            action->toDo();
            return;
        }
    }
}

GUI_ChildWindow* VTG_MainWindow::newPlotterWindow(const std::string& name) {
    return GUI2D_PlotterWindow::New(*this, name, false);
}

void VTG_MainWindow::reopenPlotterWindows() {
    const std::string listName = mSavingPath + mPlotterWindowsFileName;
    COM_InputFile file(listName, VTG_ProjectFiles::MAX_PLOTTER_LIST_SIZE);
    if (!file.isOpen()) {
        // A FIFO, a device or a huge file is refused before it is read; a missing one is
        // only missing.
        if (file.getStatus() != COM_InputFile::MISSING) {
            print(COM_InputFile::refusal(listName, file.getStatus(),
                                         VTG_ProjectFiles::MAX_PLOTTER_LIST_SIZE) +
                  "\n");
            GUI_Message::printMessage(translate("Plot List Not Read") + ":",
                                      listName + ": " +
                                          translate(COM_InputFile::reason(file.getStatus())) + ".");
        }
        return;
    }
    std::istream list(&file);
    for (const VTG_ProjectFiles::PlotterPlace& place : VTG_ProjectFiles::readPlotterList(list)) {
        print("create the plotter window corresponding to file " + mSavingPath + place.name +
              "...\n");
        GUI_ChildWindow* window = newPlotterWindow(translate("Veltrane Visualization"));
        window->setSavingPath(mSavingPath);
        window->setSavingFile(place.name);
        window->load();
        window->move(place.x, place.y);
        window->resize(place.width, place.height);
        window->show();
        window->Delete(); // the children registry holds it
    }
}

void VTG_MainWindow::saveAs(const std::string& path, const std::string& fileName) {
    print("copy the files \n");
    // Copying a folder's result files onto themselves would only risk them.
    if (!VTG_ProjectFiles::isSameFolder(mSavingPath, path))
        GUI_File::copyFiles(mSavingPath, "*.res", path);
    print("saving the other files \n");
    save(path, fileName);
}

void VTG_MainWindow::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields(FIELD_SAVING_FILE, mSavingFile);
    mclass.addAttributeToMetaFields(FIELD_MODEL_FILE, mModelFileName);
    mclass.addAttributeToMetaFields(FIELD_PLOTTER_WINDOWS_FILE, mPlotterWindowsFileName);
}

void VTG_MainWindow::loadFromMetaClass(const MM_Class& mclass) {
    if (mclass.getFromMetaFields(FIELD_SAVING_FILE) == nullptr) {
        printNoAttribute(FIELD_SAVING_FILE, mclass);
        mSavingFile.clear();
    } else {
        readFileName(mclass, FIELD_SAVING_FILE, mSavingFile);
    }
    readFileName(mclass, FIELD_MODEL_FILE, mModelFileName);
    readFileName(mclass, FIELD_PLOTTER_WINDOWS_FILE, mPlotterWindowsFileName);
}
