// GUI_TextWindow: a child window that edits one rich text and keeps it in one text file (the
// saving path followed directly by the saving file). Its menu panel GUI_TextMenu holds the
// commands, which call the document and editing operations here.
#pragma once

#include "GUI_ChildWindow.h"

#include <cstdint>
#include <string>

class GUI_TextEdit;

class GUI_TextWindow : public GUI_ChildWindow {
    Q_OBJECT

public:
    /// A parentless, editable window named "Text Window" with the file-loading commands.
    static GUI_TextWindow* New() { return new GUI_TextWindow(); }
    static GUI_TextWindow* New(GUI_ParentWindow& parent, bool isExternalWindow,
                               const std::string& name, bool isEditable, bool isLoadFileShown) {
        return new GUI_TextWindow(parent, isExternalWindow, name, isEditable, isLoadFileShown);
    }
    /// Without the file-loading commands.
    static GUI_TextWindow* New(GUI_ParentWindow& parent, bool isExternalWindow,
                               const std::string& name, bool isEditable) {
        return new GUI_TextWindow(parent, isExternalWindow, name, isEditable, false);
    }
    /// Editable, named "Text Window", without the file-loading commands.
    static GUI_TextWindow* New(GUI_ParentWindow& parent, bool isExternalWindow) {
        return new GUI_TextWindow(parent, isExternalWindow, "Text Window", true, false);
    }

    unsigned long getInverseAgregatedObjectsCount() const override {
        return GUI_ChildWindow::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override {
        GUI_ChildWindow::resetInverseAgregatedObjects();
    }

    /// Whether the user may change the text; fixed at construction.
    bool isEditable() const { return mIsEditable; }
    /// The edit of the window's panel; null once the window has closed.
    GUI_TextEdit* getTextEdit() const;

    using GUI_ChildWindow::createFile;
    using GUI_ChildWindow::load;
    using GUI_ChildWindow::save;

    /// Re-targets the window on fileName (split at its last separator); nothing is written
    /// and the text stays: the next save() writes it there.
    void createFile(const std::string& fileName) override;
    /// Largest text file read, in bytes.
    static constexpr std::uint64_t MAX_TEXT_SIZE = std::uint64_t(16) << 20;

    /// Replaces the text with the content of the text file, read as UTF-8 rich-text markup. A
    /// file that cannot be opened keeps the text and prints a line; one that is no regular file
    /// (a FIFO, a device, a folder) or is larger than MAX_TEXT_SIZE is refused before anything
    /// is read, and a message box says so; so is a file that is not UTF-8, whose text would
    /// not come back whole at the next save. loadRefused tells the caller.
    void load() override;
    void load(const std::string& path, const std::string& fileName) override;
    void load(const std::string& fileName) override;
    /// Writes the whole text as rich-text markup in UTF-8 through a temporary file renamed over
    /// the text file, so that a failed save leaves the old file whole; it then prints a line,
    /// shows the file and the reason in a message box, and the text stays marked as modified.
    /// The rename replaces a symbolic link of that name: the file it pointed to is left as it
    /// was.
    void save() const override;
    void save(const std::string& fileName) override;
    /// The text written into fileName as save writes it, with no message and the modified flag
    /// left as it is; false, with errno set, when it could not be.
    bool writeText(const std::string& fileName) const;

    // Editing operations of the commands; none refreshes the menus.
    virtual void undo();
    virtual void redo();
    /// Asks for a printer through the print dialog, then prints the text on numbered pages.
    virtual void print();
    virtual void cut();
    virtual void copy();
    virtual void paste();
    /// Bold, italic and underline set the character format to the on-state of their command
    /// (for the selection, or for the text typed next); they never invert it.
    virtual void bold();
    virtual void italic();
    virtual void underline();
    /// The current paragraph's alignment.
    virtual void rightAlign();
    virtual void leftAlign();
    virtual void centerAlign();

protected:
    GUI_TextWindow();
    GUI_TextWindow(GUI_ParentWindow& parent, bool isExternalWindow, const std::string& name,
                   bool isEditable, bool isLoadFileShown);
    ~GUI_TextWindow() override = default;

    void initComponents(const std::string& name, bool isLoadFileShown);

    bool mIsEditable = true;

private:
    /// The on-state of the window's command of that type; false when there is none.
    bool isCommandOn(const std::string& commandType) const;
};
