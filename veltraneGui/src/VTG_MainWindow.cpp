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
#include "GUI_TextEdit.h"
#include "GUI_TextWindow.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "MM_Parser.h"
#include "VTG_ActionEditProject.h"
#include "VTG_ClassFactory.h"
#include "VTG_MainMenu.h"
#include "VTG_ProjectCommit.h"
#include "VTG_ProjectFiles.h"
#include "VTG_ProjectLock.h"
#include "VT_1DProblem.h"
#include "VT_LoaderWriter.h"
#include "VT_ResultFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
const char* const FIELD_SAVING_FILE = "mSavingFile";
const char* const FIELD_MODEL_FILE = "mSavingModelFile";
const char* const FIELD_PLOTTER_WINDOWS_FILE = "mPlotterWindowsFileName";
const char* const DEFAULT_MODEL_FILE = "parameters.xml";
const char* const DEFAULT_PLOTTER_WINDOWS_FILE = "savingPlotterWindows.txt";
// How long a load waits for another copy of the program to end its save of the folder.
const int LOAD_LOCK_WAIT_MS = 5000;
const char* const FOLDER_BUSY = "Another copy of the program is saving or loading this project";
const char* const NOT_RESTORED = "The previous files could not all be put back: the next load of "
                                 "the project completes or undoes this save";
const char* const LAST_SAVE_UNFINISHED = "The last save of this project could not be finished";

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

// The files of one project save. Each is written whole and on disk under its temporary name
// first; only once all are written does commit hand them to a VTG_ProjectCommit, which renames
// them into place all or nothing. Until then the previous project stays whole, and the
// temporaries of a save given up are removed with this object.
// A rename replaces whatever entry has the name, a symbolic link included: a project file that
// was a link becomes a file of the project folder and the link's target is left as it was.
class VTG_MainWindow::StagedFiles {
public:
    explicit StagedFiles(const std::string& folder) : mFolder(folder) {}
    ~StagedFiles() {
        for (const std::string& name : mNames)
            ::unlink(temporaryPath(name).c_str());
    }
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    /// writer writes the file name at the path it is given; false, with the failed file and
    /// the system's error number recorded, when it fails or leaves no regular file there. A name
    /// written again replaces what was written for it.
    bool write(const std::string& name, const std::function<bool(const std::string&)>& writer) {
        const std::string target = mFolder + name;
        struct stat status {};
        if (::lstat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            return fail(target, EISDIR);
        const std::string temporary = temporaryPath(name);
        // Nothing left at the temporary name, not even a link, is written through.
        if (::unlink(temporary.c_str()) != 0 && errno != ENOENT)
            return fail(target, errno);
        errno = 0;
        const bool written = writer(temporary);
        const int error = errno;
        if (!written || ::lstat(temporary.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            ::unlink(temporary.c_str());
            return fail(target, error);
        }
        if (std::find(mNames.begin(), mNames.end(), name) == mNames.end())
            mNames.push_back(name);
        return true;
    }

    /// Renames every written file into place, in the order written (the project file last),
    /// then removes the plot files of removals. The temporaries are the commit's from here on:
    /// renamed, or removed when it is undone, or kept for the next load to finish with.
    bool commit(const std::vector<std::string>& removals) {
        VTG_ProjectCommit commit(mFolder);
        for (const std::string& name : mNames)
            commit.addRename(name);
        for (const std::string& name : removals)
            commit.addRemoval(name);
        mNames.clear();
        VTG_ProjectCommit::Failure failure;
        if (commit.run(failure))
            return true;
        failedFile = failure.file;
        error = failure.error;
        reasonKey = failure.reasonKey;
        restored = failure.restored;
        return false;
    }

    std::string failedFile;
    int error = 0;
    std::string reasonKey;
    bool restored = true;

private:
    std::string temporaryPath(const std::string& name) const {
        return mFolder + VTG_ProjectFiles::temporaryName(name);
    }
    bool fail(const std::string& file, int number) {
        failedFile = file;
        error = number;
        return false;
    }

    std::string mFolder;
    std::vector<std::string> mNames;
};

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
    const std::string oldPath = mSavingPath;
    const std::string oldFile = mSavingFile;
    const bool oldListComplete = mPlotListComplete;
    COM_Object* oldModel = mApplication != nullptr ? mApplication->getModel() : nullptr;
    if (oldModel != nullptr)
        oldModel->addReference(this);
    mSavingPath = path;
    mSavingFile = projectFileName;
    mPlotListComplete = true;
    mKeptPlotWindows.clear();
    if (mApplication != nullptr) {
        VT_1DProblem* problem = VT_1DProblem::New();
        mApplication->setModel(*problem);
        problem->Delete();
    }
    save();
    // A project that could not be made leaves the open one as it was, model included.
    if (mSaveFailed) {
        mSavingPath = oldPath;
        mSavingFile = oldFile;
        mPlotListComplete = oldListComplete;
        if (mApplication != nullptr)
            mApplication->setModel(oldModel);
    }
    if (oldModel != nullptr)
        oldModel->subReference(this);
}

void VTG_MainWindow::saveModelFile(const std::string& fileName) const {
    writeModelFile(fileName);
}

bool VTG_MainWindow::writeModelFile(const std::string& fileName) const {
    VT_LoaderWriter* writer = VT_LoaderWriter::New();
    COM_Object* model = mApplication != nullptr ? mApplication->getModel() : nullptr;
    bool written = false;
    if (model != nullptr && model->instanceOf("VT_Problem")) {
        if (auto* problem = dynamic_cast<VT_Problem*>(model)) {
            writer->setProblem(*problem);
            written = writer->save(fileName);
        }
    }
    writer->Delete();
    return written;
}

bool VTG_MainWindow::loadModelFile(const std::string& fileName) {
    MM_Parser::Reading reading;
    return readModelFile(fileName, reading);
}

bool VTG_MainWindow::readModelFile(const std::string& fileName, MM_Parser::Reading& reading) {
    VT_LoaderWriter* loader = VT_LoaderWriter::New();
    reading = loader->load(fileName);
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
    saveProject(std::string());
}

void VTG_MainWindow::showSaveFailure(const std::string& file, const std::string& reason) const {
    mSaveFailed = true;
    print("saving failed.\n");
    GUI_Message::printSaveFailure(const_cast<VTG_MainWindow*>(this), file, reason);
}

bool VTG_MainWindow::finishPendingSave(bool saving) const {
    VTG_ProjectCommit::Failure failure;
    const VTG_ProjectCommit::Pending pending =
        VTG_ProjectCommit::finishPending(mSavingPath, failure);
    const std::string reason = failure.reasonKey.empty() ? GUI_File::failureReason(failure.error)
                                                         : translate(failure.reasonKey);
    switch (pending) {
    case VTG_ProjectCommit::REFUSED:
        GUI_Message::printFailure(
            translate("Warning") + "!",
            failure.file + ": " + translate("The record of an unfinished save was not followed") +
                ": " + reason + ".");
        return true;
    case VTG_ProjectCommit::UNDONE:
        GUI_Message::printFailure(translate("Warning") + "!",
                                  translate("The last save of this project could not be finished: "
                                            "the project saved before it is kept") +
                                      ".\n" + failure.file + ": " + reason + ".");
        return true;
    case VTG_ProjectCommit::UNFINISHED:
        if (saving)
            showSaveFailure(failure.file, reason + ".\n" + translate(LAST_SAVE_UNFINISHED));
        else
            GUI_Message::printFailure(translate("Warning") + "!", translate(LAST_SAVE_UNFINISHED) +
                                                                      ".\n" + failure.file + ": " +
                                                                      reason + ".");
        return false;
    default:
        return true;
    }
}

void VTG_MainWindow::saveProject(const std::string& copiedFrom) const {
    mSaveFailed = false;
    // Two copies of the program never save one folder at once: the second one is told why.
    const VTG_ProjectLock lock(mSavingPath);
    if (lock.isHeldElsewhere()) {
        showSaveFailure(mSavingPath + mSavingFile, translate(FOLDER_BUSY));
        return;
    }
    // What an earlier save recorded is finished first, and what one killed before its record
    // left behind is never part of the project.
    if (!finishPendingSave(true))
        return;
    VTG_ProjectFiles::removeTemporaries(mSavingPath);
    StagedFiles staged(mSavingPath);
    COM_Array<GUI_ChildWindow>* windows = COM_Array<GUI_ChildWindow>::New();
    getAllDescents(*windows);

    print("save the model file " + mSavingPath + mModelFileName + "...\n");
    bool saved = staged.write(mModelFileName,
                              [this](const std::string& file) { return writeModelFile(file); });
    if (saved && !copiedFrom.empty())
        saved = copyProjectFiles(copiedFrom, staged);
    std::set<std::string> plotFiles;
    std::vector<GUI_ChildWindow*> texts;
    saved = saved && saveChildWindows(*windows, staged, plotFiles, texts);
    if (saved) {
        print("save the project file..\n");
        saved = staged.write(mSavingFile, [this](const std::string& file) {
            VTG_ClassFactory* factory = VTG_ClassFactory::New();
            const int status = factory->save(file, *this);
            factory->Delete();
            return status == 0;
        });
    }
    // Read before the new list replaces it: which old plot files it accounts for. The plot
    // files it no longer names go with the commit, once the new files have their names.
    std::set<std::string> accounted;
    const bool listComplete = saved && readOldPlotList(accounted);
    saved = saved && staged.commit(oldPlotFiles(plotFiles, accounted, listComplete));
    if (!saved) {
        windows->Delete();
        std::string reason = staged.reasonKey.empty() ? GUI_File::failureReason(staged.error)
                                                      : translate(staged.reasonKey);
        if (!staged.restored)
            reason += ".\n" + translate(NOT_RESTORED);
        showSaveFailure(staged.failedFile, reason);
        return;
    }
    // The description follows the project: after a Save As it is written into the new folder,
    // not into the one it was opened from.
    for (GUI_ChildWindow* window : texts) {
        window->setSavingPath(mSavingPath);
        if (auto* text = dynamic_cast<GUI_TextWindow*>(window))
            if (GUI_TextEdit* edit = text->getTextEdit())
                edit->document()->setModified(false);
    }
    // A text window whose file is not a plain name of the folder writes it itself.
    for (unsigned long i = 0; i < windows->size(); ++i) {
        GUI_ChildWindow* window = windows->get(i);
        if (window->instanceOf("GUI_TextWindow") &&
            !VTG_ProjectFiles::isPlainFileName(window->getSavingFile())) {
            window->setSavingPath(mSavingPath);
            window->save();
        }
    }
    windows->Delete();
    print("saving finished.\n");
}

bool VTG_MainWindow::copyProjectFiles(const std::string& from, StagedFiles& staged) const {
    // The description goes with the project; an open description window then writes its own
    // text in place of the copy.
    std::vector<std::string> names;
    GUI_File::getFiles(from, VT_ResultFiles::resultsPattern(), names);
    std::vector<std::string> description;
    GUI_File::getFiles(from, VTG_ActionEditProject::DESCRIPTION_FILE, description);
    names.insert(names.end(), description.begin(), description.end());
    for (const std::string& name : names) {
        const bool copied = staged.write(name, [&from, &name](const std::string& file) {
            int error = 0;
            const bool written = VTG_ProjectFiles::copyToNewFile(from + name, file, error);
            errno = error;
            return written;
        });
        if (!copied)
            return false;
    }
    return true;
}

bool VTG_MainWindow::saveChildWindows(const COM_Array<GUI_ChildWindow>& windows,
                                      StagedFiles& staged, std::set<std::string>& plotFiles,
                                      std::vector<GUI_ChildWindow*>& texts) const {
    std::string list;
    for (const VTG_ProjectFiles::PlotterPlace& kept : mKeptPlotWindows)
        plotFiles.insert(kept.name);
    for (unsigned long i = 0; i < windows.size(); ++i) {
        GUI_ChildWindow* window = windows.get(i);
        print(window->getIdentityString() + "\n");
        const std::vector<std::string> types = window->getTypes();
        for (std::size_t t = 0; t < types.size(); ++t)
            print("Types[" + std::to_string(t) + "]=" + types[t] + "\n");

        if (window->instanceOf("GUI_TextWindow")) {
            // The description is a file of the project like the others, renamed into place
            // with them.
            const std::string name = window->getSavingFile();
            if (!VTG_ProjectFiles::isPlainFileName(name))
                continue;
            const bool written = staged.write(name, [window, &name, this](const std::string& file) {
                if (auto* text = dynamic_cast<const GUI_TextWindow*>(window))
                    return text->writeText(file);
                window->setSavingPath(mSavingPath);
                window->setSavingFile(file.substr(mSavingPath.size()));
                window->save();
                window->setSavingFile(name);
                return !window->saveFailed();
            });
            if (!written)
                return false;
            texts.push_back(window);
            continue;
        }
        if (!window->instanceOf("GUI2D_PlotterWindow"))
            continue;
        // A window holding part of its file leaves the file, and its line, as they were.
        if (!window->getLoadReport().empty())
            continue;
        window->setSavingPath(mSavingPath);
        const std::string name = freePlotterFileName(getId(window), plotFiles);
        print("save the plotter window in " + mSavingPath + name + "...\n");
        const bool written = staged.write(name, [window, this](const std::string& file) {
            window->setSavingFile(file.substr(mSavingPath.size()));
            window->save();
            return !window->saveFailed();
        });
        window->setSavingFile(name);
        if (!written)
            return false;
        plotFiles.insert(name);
        const QPoint place = window->pos();
        list += VTG_ProjectFiles::plotterListLine(
            {name, place.x(), place.y(), window->width(), window->height()});
    }
    for (const VTG_ProjectFiles::PlotterPlace& kept : mKeptPlotWindows)
        list += VTG_ProjectFiles::plotterListLine(kept);
    return staged.write(mPlotterWindowsFileName, [&list](const std::string& file) {
        int error = 0;
        const bool written = VTG_ProjectFiles::writeNewFile(file, list, error);
        errno = error;
        return written;
    });
}

std::string VTG_MainWindow::freePlotterFileName(unsigned long id,
                                                const std::set<std::string>& taken) const {
    // Identity numbers are below 2^32: the names above them are free for the windows whose
    // own name a kept file holds.
    std::uint64_t number = id;
    while (taken.count(VTG_ProjectFiles::plotterFileName(number)) != 0)
        number += std::uint64_t(1) << 32;
    return VTG_ProjectFiles::plotterFileName(number);
}

bool VTG_MainWindow::readOldPlotList(std::set<std::string>& accounted) const {
    const std::string file = mSavingPath + mPlotterWindowsFileName;
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return mPlotListComplete; // no list: nothing is kept for one
    COM_InputFile input(file, VTG_ProjectFiles::MAX_PLOTTER_LIST_SIZE);
    if (!input.isOpen())
        return false; // a list that cannot be read accounts for no plot file
    std::istream list(&input);
    std::vector<unsigned long> skippedLines;
    for (const VTG_ProjectFiles::PlotterPlace& place :
         VTG_ProjectFiles::readPlotterList(list, skippedLines))
        accounted.insert(place.name);
    return mPlotListComplete && skippedLines.empty();
}

std::vector<std::string> VTG_MainWindow::oldPlotFiles(const std::set<std::string>& kept,
                                                      const std::set<std::string>& accounted,
                                                      bool listComplete) const {
    std::vector<std::string> names;
    GUI_File::getFiles(mSavingPath, "plotter_window_saving_*.xml", names);
    std::vector<std::string> removed;
    for (const std::string& name : names) {
        if (kept.count(name) != 0 || !VTG_ProjectFiles::isPlotterFileName(name))
            continue;
        // A plot file that a damaged list may have named stays: it can still be reopened.
        if (!listComplete && accounted.count(name) == 0)
            continue;
        removed.push_back(name);
    }
    return removed;
}

void VTG_MainWindow::load() {
    print("close all opening child windows...\n");
    COM_Array<GUI_ChildWindow>* children = COM_Array<GUI_ChildWindow>::New();
    getChildren(*children);
    for (unsigned long i = 0; i < children->size(); ++i)
        children->get(i)->close(false);
    resetChildren();
    children->Delete();

    // A save of another copy of the program is let finish; then what a save stopped before its
    // end recorded is finished before anything is read.
    const VTG_ProjectLock lock(mSavingPath, LOAD_LOCK_WAIT_MS);
    if (lock.isHeldElsewhere())
        GUI_Message::printFailure(translate("Warning") + "!",
                                  mSavingPath + ": " + translate(FOLDER_BUSY) + ".");
    else if (finishPendingSave(false))
        VTG_ProjectFiles::removeTemporaries(mSavingPath);
    print(" loading project file name " + mSavingPath + mSavingFile + "\n");
    readProjectFile();

    print("load the model file:" + mSavingPath + mModelFileName + "\n");
    MM_Parser::Reading model;
    if (!readModelFile(mSavingPath + mModelFileName, model) &&
        model.outcome != MM_Parser::Reading::MISSING)
        setAsideModelFile(model);

    if (mMenu != nullptr)
        mMenu->updateStateMenus();
    runParametersCommand();
    reopenPlotterWindows();
    print("loading finished.\n");
}

void VTG_MainWindow::readProjectFile() {
    const std::string file = mSavingPath + mSavingFile;
    VTG_ClassFactory* factory = VTG_ClassFactory::New();
    factory->read(file);
    const MM_Parser::Reading reading = factory->getReading();
    // Only a whole document of this window's class is taken; the load goes on with the
    // names the window has.
    const bool taken = reading.isWhole() && factory->holdsRootOf(*this);
    if (taken)
        factory->fill(*this);
    factory->Delete();
    if (taken || reading.outcome == MM_Parser::Reading::MISSING)
        return;
    const bool foreign = reading.isWhole();
    print("the project file " + file + " is not read: " +
          (foreign ? std::string("it holds another kind of document") : reading.reason()) + ".\n");
    GUI_Message::printFailure("projectFileNotRead",
                              translate("The project file could not be read whole") + ":\n" + file +
                                  ": " +
                                  (foreign ? translate("it holds another kind of document")
                                           : GUI_File::readingReport(reading)) +
                                  ".");
}

void VTG_MainWindow::setAsideModelFile(const MM_Parser::Reading& reading) {
    const std::string file = mSavingPath + mModelFileName;
    std::string text = translate("The model file could not be read whole") + ":\n" + file + ": " +
                       (reading.isWhole() ? translate("it holds another kind of document")
                                          : GUI_File::readingReport(reading)) +
                       ".";
    // What could not be read is kept under a name that says so, before any save writes a new
    // model in its place; a FIFO or a device holds nothing to keep.
    if (reading.outcome != MM_Parser::Reading::NOT_REGULAR) {
        const bool tooLarge = reading.outcome == MM_Parser::Reading::TOO_LARGE ||
                              reading.outcome == MM_Parser::Reading::OVER_MEMORY;
        int error = 0;
        const std::string aside = VTG_ProjectFiles::setAside(
            mSavingPath, mModelFileName, tooLarge ? ".unread" : ".damaged", error);
        if (!aside.empty()) {
            print("the model file " + file + " is set aside as " + mSavingPath + aside + ".\n");
            text += "\n" + translate("It is kept as") + " " + mSavingPath + aside + ".";
        } else {
            print("the model file " + file + " could not be set aside.\n");
            text += "\n" + translate("It could not be set aside") + ": " +
                    GUI_File::failureReason(error) + ".";
        }
    }
    text += "\n" + translate("The project has a default model") + ".";
    GUI_Message::printFailure("modelFileNotRead", text);
}

void VTG_MainWindow::runParametersCommand() {
    if (mMenu == nullptr)
        return;
    // Found by what it is: the menu's title and the command's label stay in the language the
    // menus were built in.
    GUI_RootMenu* edit = mMenu->getMenuByKey("&Edit");
    if (edit == nullptr)
        return;
    COM_Array<GUI_Action>* actions = edit->getActions();
    for (unsigned long i = 0; actions != nullptr && i < actions->size(); ++i) {
        GUI_Action* action = actions->get(i);
        if (action->instanceOf("VTG_ActionEditParameters")) {
            action->toDo();
            return;
        }
    }
}

GUI_ChildWindow* VTG_MainWindow::newPlotterWindow(const std::string& name) {
    return GUI2D_PlotterWindow::New(*this, name, false);
}

void VTG_MainWindow::reopenPlotterWindows() {
    mPlotListComplete = true;
    mKeptPlotWindows.clear();
    const std::string listName = mSavingPath + mPlotterWindowsFileName;
    COM_InputFile file(listName, VTG_ProjectFiles::MAX_PLOTTER_LIST_SIZE);
    if (!file.isOpen()) {
        // A FIFO, a device or a huge file is refused before it is read; a missing one is
        // only missing. A list that is there but cannot be read accounts for none of the plot
        // files.
        if (file.getStatus() != COM_InputFile::MISSING) {
            mPlotListComplete = false;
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
    std::vector<unsigned long> skippedLines;
    const std::vector<VTG_ProjectFiles::PlotterPlace> places =
        VTG_ProjectFiles::readPlotterList(list, skippedLines);
    // The windows whose file could not be taken whole, as "file: why".
    std::vector<std::string> unread;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const VTG_ProjectFiles::PlotterPlace& place = places[i];
        if (i >= VTG_ProjectFiles::MAX_PLOT_WINDOWS) {
            mKeptPlotWindows.push_back(place);
            continue;
        }
        print("create the plotter window corresponding to file " + mSavingPath + place.name +
              "...\n");
        GUI_ChildWindow* window = newPlotterWindow(translate("Veltrane Visualization"));
        window->setSavingPath(mSavingPath);
        window->setSavingFile(place.name);
        window->load();
        if (!window->getLoadReport().empty()) {
            unread.push_back(place.name + ": " + window->getLoadReport());
            // A file that is missing, or no regular file, holds nothing to keep: its line goes.
            struct stat status {};
            if (::lstat((mSavingPath + place.name).c_str(), &status) == 0 &&
                S_ISREG(status.st_mode))
                mKeptPlotWindows.push_back(place);
        }
        if (window->loadRefused()) {
            window->close(false);
            window->Delete();
            continue;
        }
        window->move(place.x, place.y);
        window->resize(place.width, place.height);
        window->show();
        window->Delete(); // the children registry holds it
    }
    if (places.size() > VTG_ProjectFiles::MAX_PLOT_WINDOWS)
        print("the plot window list names " + std::to_string(places.size()) +
              " windows: the first " + std::to_string(VTG_ProjectFiles::MAX_PLOT_WINDOWS) +
              " are reopened and the others left out.\n");
    if (!unread.empty() || places.size() > VTG_ProjectFiles::MAX_PLOT_WINDOWS) {
        // A box of reasonable size: the first files are named, within the project folder named
        // once, and the others counted.
        constexpr std::size_t NAMED = 10;
        std::string text = translate("Plot windows of the project could not be reopened whole") +
                           " (" + mSavingPath + "):";
        for (std::size_t i = 0; i < unread.size() && i < NAMED; ++i)
            text += "\n" + unread[i] + ".";
        if (unread.size() > NAMED)
            text += "\n" + translate("and others") + " (" + std::to_string(unread.size() - NAMED) +
                    ").";
        if (places.size() > VTG_ProjectFiles::MAX_PLOT_WINDOWS)
            text += "\n" + mPlotterWindowsFileName + ": " +
                    translate("the list names more windows than a project reopens, the first "
                              "ones are reopened") +
                    " (" + std::to_string(VTG_ProjectFiles::MAX_PLOT_WINDOWS) + " / " +
                    std::to_string(places.size()) + ").";
        text += "\n\n" + translate("Their files are kept in the project folder") + ".";
        GUI_Message::printFailure("plotWindowsNotReopened", text);
    }
    if (!skippedLines.empty()) {
        mPlotListComplete = false;
        std::string numbers;
        for (unsigned long number : skippedLines)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
        GUI_Message::printMessage(
            translate("Warning") + "!",
            translate("Lines of the plot window list could not be read and were skipped") + ": " +
                listName + " (" + translate("lines") + " " + numbers + ").");
    }
}

void VTG_MainWindow::saveAs(const std::string& path, const std::string& fileName) {
    print("copy the files \n");
    const std::string oldPath = mSavingPath;
    const std::string oldFile = mSavingFile;
    print("saving the other files \n");
    // The plot files kept unread stay in the folder they were read from, which keeps them.
    const std::vector<VTG_ProjectFiles::PlotterPlace> kept = mKeptPlotWindows;
    if (!VTG_ProjectFiles::isSameFolder(oldPath, path))
        mKeptPlotWindows.clear();
    mSavingPath = path;
    mSavingFile = fileName;
    // The run's results and the description are copied with the project's own files, all or
    // nothing; copying a folder's files onto themselves would only risk them.
    saveProject(VTG_ProjectFiles::isSameFolder(oldPath, path) ? std::string() : oldPath);
    // The project stays where it was saved last: a folder it could not be saved into holds none.
    if (mSaveFailed) {
        mSavingPath = oldPath;
        mSavingFile = oldFile;
        mKeptPlotWindows = kept;
    }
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
