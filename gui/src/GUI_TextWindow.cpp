// GUI_TextWindow: construction, the text file (written and read as UTF-8 rich-text markup),
// printing and the editing operations that the text commands call.
#include "GUI_TextWindow.h"

#include "COM_Array.h"
#include "GUI_Action.h"
#include "GUI_DocumentPrinter.h"
#include "GUI_File.h"
#include "GUI_MenuPanel.h"
#include "GUI_Message.h"
#include "GUI_RootMenu.h"
#include "GUI_TextEdit.h"
#include "GUI_TextMenu.h"
#include "GUI_TextPanel.h"

#include <QFile>
#include <QFont>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

#include <cerrno>
#include <iostream>

namespace {
// The system's error number of a failed save when the toolkit left it, else one close to the
// toolkit's own kind of error.
int saveError(const QSaveFile& file) {
    if (errno != 0)
        return errno;
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return EACCES;
    case QFileDevice::ResourceError:
        return ENOSPC;
    default:
        return 0;
    }
}
} // namespace

GUI_TextWindow::GUI_TextWindow() {
    initComponents("Text Window", true);
}

GUI_TextWindow::GUI_TextWindow(GUI_ParentWindow& parent, bool isExternalWindow,
                               const std::string& name, bool isEditable, bool isLoadFileShown)
    : GUI_ChildWindow(parent, isExternalWindow), mIsEditable(isEditable) {
    initComponents(name, isLoadFileShown);
}

void GUI_TextWindow::initComponents(const std::string& name, bool isLoadFileShown) {
    setType("GUI_TextWindow");
    setName(translate(name));
    mSavingPath = "./";
    mSavingFile = "textWindow.txt";

    GUI_TextMenu* menu = GUI_TextMenu::New(*this, isLoadFileShown);
    menu->Delete(); // the window holds it
    GUI_TextPanel* panel = GUI_TextPanel::New(*this);
    if (!mIsEditable)
        panel->setEnabled(false);
    panel->Delete(); // the window holds it
    setSize(500, 300);
}

GUI_TextEdit* GUI_TextWindow::getTextEdit() const {
    auto* panel = dynamic_cast<GUI_TextPanel*>(mPanel);
    return panel != nullptr ? panel->getTextEdit() : nullptr;
}

void GUI_TextWindow::createFile(const std::string& fileName) {
    std::string path;
    std::string name;
    getPathAndFileName(fileName, path, name);
    GUI_ChildWindow::createFile(path, name);
}

void GUI_TextWindow::save(const std::string& fileName) {
    std::string path;
    std::string name;
    getPathAndFileName(fileName, path, name);
    GUI_ChildWindow::save(path, name);
}

void GUI_TextWindow::load(const std::string& path, const std::string& fileName) {
    mSavingPath = path;
    mSavingFile = fileName;
    load();
}

void GUI_TextWindow::load(const std::string& fileName) {
    std::string path;
    std::string name;
    getPathAndFileName(fileName, path, name);
    load(path, name);
}

void GUI_TextWindow::save() const {
    GUI_TextEdit* edit = getTextEdit();
    if (edit == nullptr)
        return;
    // No separator is inserted: every saving path ends with its own.
    const std::string fileName = mSavingPath + mSavingFile;
    QSaveFile file(toQFileName(fileName));
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        out << edit->toHtml();
        out.flush();
        written = out.status() == QTextStream::Ok && file.commit();
    }
    mSaveFailed = !written;
    if (!written) {
        std::cout << "ERROR: " << fileName
                  << " can not be written: " << file.errorString().toStdString() << std::endl;
        // The text stays modified: the user can save it elsewhere.
        GUI_Message::printSaveFailure(const_cast<GUI_TextWindow*>(this), fileName,
                                      GUI_File::failureReason(saveError(file)));
        return;
    }
    edit->document()->setModified(false);
}

void GUI_TextWindow::load() {
    GUI_TextEdit* edit = getTextEdit();
    if (edit == nullptr)
        return;
    const std::string fileName = mSavingPath + mSavingFile;
    QFile file(toQFileName(fileName));
    // The text goes only once the new one can be read.
    if (!file.open(QIODevice::ReadOnly)) {
        std::cout << "ERROR: " << fileName
                  << " can not be read: " << file.errorString().toStdString() << std::endl;
        return;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    edit->setHtml(in.readAll());
}

void GUI_TextWindow::print() {
    GUI_TextEdit* edit = getTextEdit();
    if (edit == nullptr)
        return;
    GUI_DocumentPrinter::printWithDialog(*edit->document(), this);
}

void GUI_TextWindow::undo() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->undo();
}

void GUI_TextWindow::redo() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->redo();
}

void GUI_TextWindow::cut() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->cut();
}

void GUI_TextWindow::copy() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->copy();
}

void GUI_TextWindow::paste() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->paste();
}

bool GUI_TextWindow::isCommandOn(const std::string& commandType) const {
    if (mMenu == nullptr)
        return false;
    // Found by its type rather than by its place in the Format menu, whose title is looked up
    // in the current language: the command is found after a change of language too.
    COM_Array<GUI_RootMenu>* menus = mMenu->getMenus();
    for (unsigned long m = 0; m < menus->size(); ++m) {
        COM_Array<GUI_Action>* actions = menus->get(m)->getActions();
        for (unsigned long a = 0; a < actions->size(); ++a) {
            GUI_Action* action = actions->get(a);
            if (action != nullptr && action->instanceOf(commandType))
                return action->isChecked();
        }
    }
    return false;
}

void GUI_TextWindow::bold() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->setFontWeight(isCommandOn("GUI_ActionTextBold") ? QFont::Bold : QFont::Normal);
}

void GUI_TextWindow::italic() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->setFontItalic(isCommandOn("GUI_ActionTextItalic"));
}

void GUI_TextWindow::underline() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->setFontUnderline(isCommandOn("GUI_ActionTextUnderline"));
}

void GUI_TextWindow::leftAlign() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->setAlignment(Qt::AlignLeft);
}

void GUI_TextWindow::rightAlign() {
    if (GUI_TextEdit* edit = getTextEdit())
        edit->setAlignment(Qt::AlignRight);
}

void GUI_TextWindow::centerAlign() {
    // Horizontal and vertical centring together, as the command has always asked.
    if (GUI_TextEdit* edit = getTextEdit())
        edit->setAlignment(Qt::AlignCenter);
}
