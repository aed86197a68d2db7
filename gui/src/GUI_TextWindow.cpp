// GUI_TextWindow: construction, the text file (written and read as UTF-8 rich-text markup),
// printing and the editing operations that the text commands call.
#include "GUI_TextWindow.h"

#include "COM_Array.h"
#include "COM_InputFile.h"
#include "GUI_Action.h"
#include "GUI_DocumentPrinter.h"
#include "GUI_File.h"
#include "GUI_MenuPanel.h"
#include "GUI_Message.h"
#include "GUI_RootMenu.h"
#include "GUI_TextEdit.h"
#include "GUI_TextMenu.h"
#include "GUI_TextPanel.h"
#include "MM_Parser.h"

#include <QByteArray>
#include <QFont>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// bytes replace fileName through a temporary file of its folder, on disk before the rename: a
// failure at any step leaves the old file whole. The rename replaces whatever entry has the
// name, a symbolic link included, and the file a link pointed to is never written. False with
// errno set.
bool replaceFile(const std::string& fileName, const QByteArray& bytes) {
    struct stat status {};
    const bool exists = ::lstat(fileName.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    const std::size_t slash = fileName.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : fileName.substr(0, slash);
    // The document writer's temporary prefix: a project's save sweeps what a stop leaves.
    std::string temporary = folder + "/" + MM_Parser::TEMPORARY_PREFIX + "XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    temporary = name.data();
    // A replaced file keeps its permissions; a new one gets those of an ordinary creation.
    mode_t mode = 0;
    if (exists && S_ISREG(status.st_mode)) {
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 &&
              GUI_File::writeAll(fd, bytes.constData(), std::size_t(bytes.size())) &&
              ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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

bool GUI_TextWindow::writeText(const std::string& fileName) const {
    GUI_TextEdit* edit = getTextEdit();
    if (edit == nullptr) {
        errno = 0;
        return false;
    }
    return replaceFile(fileName, edit->toHtml().toUtf8());
}

void GUI_TextWindow::save() const {
    GUI_TextEdit* edit = getTextEdit();
    if (edit == nullptr)
        return;
    // No separator is inserted: every saving path ends with its own.
    const std::string fileName = mSavingPath + mSavingFile;
    const bool written = writeText(fileName);
    const int error = errno;
    mSaveFailed = !written;
    if (!written) {
        std::cout << "ERROR: " << fileName << " can not be written: " << std::strerror(error)
                  << std::endl;
        // The text stays modified: the user can save it elsewhere.
        GUI_Message::printSaveFailure(const_cast<GUI_TextWindow*>(this), fileName,
                                      GUI_File::failureReason(error));
        return;
    }
    edit->document()->setModified(false);
}

void GUI_TextWindow::load() {
    GUI_TextEdit* edit = getTextEdit();
    if (edit == nullptr)
        return;
    const std::string fileName = mSavingPath + mSavingFile;
    // A FIFO would block the program and a link to a device would fill the memory: such a file
    // is refused before anything is read, and the text goes only once the new one is read.
    COM_InputFile file(fileName, MAX_TEXT_SIZE);
    mLoadRefused = !file.isOpen();
    if (mLoadRefused) {
        std::cout << "ERROR: " << COM_InputFile::refusal(fileName, file.getStatus(), MAX_TEXT_SIZE)
                  << std::endl;
        if (file.getStatus() != COM_InputFile::MISSING)
            GUI_Message::printFailure(translate("Text File Not Read") + ":",
                                      fileName + ": " +
                                          translate(COM_InputFile::reason(file.getStatus())) + ".");
        return;
    }
    std::string bytes;
    file.readAll(bytes);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    // Bytes that are not UTF-8 would come back as replacement characters, and the next save
    // would write them over the file: such a text is not shown. The first byte that does not
    // come back unchanged is where the reading stopped.
    const QByteArray back = text.toUtf8();
    // A leading byte order mark is dropped by the decoding, and is no text.
    const std::size_t start =
        bytes.compare(0, 3, "\xef\xbb\xbf") == 0 && !back.startsWith("\xef\xbb\xbf") ? 3 : 0;
    std::size_t same = start;
    while (same < bytes.size() && same - start < std::size_t(back.size()) &&
           bytes[same] == back[qsizetype(same - start)])
        ++same;
    if (same < bytes.size() || std::size_t(back.size()) != bytes.size() - start) {
        mLoadRefused = true;
        const auto line = 1 + std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(same), '\n');
        std::cout << "ERROR: " << fileName << " is not read: the byte at offset " << same
                  << " (line " << line << ") is not UTF-8 text" << std::endl;
        GUI_Message::printFailure(
            translate("Text File Not Read") + ":",
            fileName + ": " + translate("it holds bytes that are not UTF-8 text") + " (" +
                translate("reading stopped at line") + " " + std::to_string(line) + ").");
        return;
    }
    edit->setHtml(text);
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
