// VTG_MainWindow: the program's root window and the owner of the project: a folder (the saving
// path) holding the project file (the saving file), the model file, the plot-window list and
// plot files, the description and the run's result files. The model is the application's.
#pragma once

#include "GUI_RootWindow.h"
#include "MM_Object.h"

#include "COM_Array.h"
#include "MM_Parser.h"
#include "VTG_ProjectFiles.h"

#include <set>
#include <string>
#include <vector>

class GUI_ChildWindow;

class VTG_MainWindow : public GUI_RootWindow, public MM_Object {
    Q_OBJECT

public:
    static VTG_MainWindow* New(const std::string& name, bool isContainerWindow) {
        return new VTG_MainWindow(name, isContainerWindow);
    }

    /// As the parent window: children, root panel, menu.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    using GUI_RootWindow::createFile;
    using GUI_RootWindow::load;
    using GUI_RootWindow::save;
    using GUI_RootWindow::saveAs;

    /// A new project in path with a default model, saved at once; open child windows stay. When
    /// that save fails the open project stays as it was, its model and folder included.
    void createFile(const std::string& path, const std::string& projectFileName) override;
    /// Closes the child windows and reloads the project file, the model and the plot windows
    /// from the saving path and file, then opens the parameters window.
    void load() override;
    /// Model file, plot files with the plot-window list, the description, and last the project
    /// file, all or nothing up to the last rename (VTG_ProjectCommit): a failure leaves the
    /// previous project as it was, is shown to the user and is recorded for saveFailed.
    void save() const override;
    /// Saves the project into path with copies of the result files and the description (unless
    /// path is the project folder itself); a save that fails there leaves nothing of its own in
    /// path and the project where it was.
    void saveAs(const std::string& path, const std::string& fileName) override;

    /// Writes the application's model to fileName (a full path) when it is a problem.
    virtual void saveModelFile(const std::string& fileName) const;
    /// The problem read from fileName becomes the application's model (true); otherwise a
    /// default one-dimensional problem does (false).
    virtual bool loadModelFile(const std::string& fileName);

    /// Names read from a project file are used only when they are plain file names: nothing
    /// read from a project may lead the program to write outside its folder.
    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

    void setModelFileName(const std::string& name) { mModelFileName = name; }
    void setPlotterWindowsFileName(const std::string& name) { mPlotterWindowsFileName = name; }
    std::string getModelFileName() const { return mModelFileName; }
    std::string getPlotterWindowsFileName() const { return mPlotterWindowsFileName; }

protected:
    VTG_MainWindow(const std::string& name, bool isContainerWindow);
    ~VTG_MainWindow() override;

    void initComponents();

    /// A plot window, child of this window, captioned name and not shown.
    virtual GUI_ChildWindow* newPlotterWindow(const std::string& name);

    std::string mModelFileName;
    std::string mPlotterWindowsFileName;
    /// False once a plot-window list read from this project had lines that could not be read:
    /// a plot file that such a list does not name is then never removed by a save.
    bool mPlotListComplete = true;
    /// The list lines of the plot windows that the last load did not reopen whole: refused,
    /// left out, or holding only part of their file (a regular file: a missing one, a FIFO or
    /// a device holds nothing to keep). Each save lists them again and keeps their files as
    /// they are, so that nothing the program could not read is ever written over.
    std::vector<VTG_ProjectFiles::PlotterPlace> mKeptPlotWindows;

private:
    class StagedFiles;

    bool writeModelFile(const std::string& fileName) const;
    /// loadModelFile, telling how far the document was read.
    bool readModelFile(const std::string& fileName, MM_Parser::Reading& reading);
    /// The project file read into this window when it reads whole; a box otherwise.
    void readProjectFile();
    /// The model file that gave no model is set aside (unless it is no regular file) and the
    /// user told where it went.
    void setAsideModelFile(const MM_Parser::Reading& reading);
    /// The name of the plot file of the window of identity number id, unless taken: then a
    /// free one.
    std::string freePlotterFileName(unsigned long id, const std::set<std::string>& taken) const;
    /// The save, with copies of the result files and the description of the folder copiedFrom
    /// when it is not empty.
    void saveProject(const std::string& copiedFrom) const;
    /// Finishes what an earlier save of the folder recorded, telling the user what could not
    /// be; false when a save must not go on (saving) or the folder may not be whole.
    bool finishPendingSave(bool saving) const;
    void showSaveFailure(const std::string& file, const std::string& reason) const;
    bool copyProjectFiles(const std::string& from, StagedFiles& staged) const;
    bool saveChildWindows(const COM_Array<GUI_ChildWindow>& windows, StagedFiles& staged,
                          std::set<std::string>& plotFiles,
                          std::vector<GUI_ChildWindow*>& texts) const;
    bool readOldPlotList(std::set<std::string>& accounted) const;
    /// The plot files of the folder that the new list no longer names and the old one
    /// accounted for.
    std::vector<std::string> oldPlotFiles(const std::set<std::string>& kept,
                                          const std::set<std::string>& accounted,
                                          bool listComplete) const;
    void reopenPlotterWindows();
    void runParametersCommand();
};
