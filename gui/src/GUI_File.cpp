// GUI_File: wildcard folder operations and the file dialogs, run through the modal seam.
#include "GUI_File.h"

#include "GUI_Message.h"
#include "GUI_ParentWindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace {
// Gives the bare names, without the folder, of the regular files in path that match filter, sorted
// without regard to case. The filter may hold several patterns, such as "*.txt *.dat"; a blank one
// sets no name filter, so every regular file matches. Symbolic links are left out.
QStringList matchingFiles(const std::string& path, const std::string& filter) {
    QDir dir(GUI_Object::toQFileName(path));
    const QString patterns = GUI_Object::toQString(filter).trimmed();
    if (!patterns.isEmpty())
        dir.setNameFilters(QDir::nameFiltersFromString(patterns));
    dir.setFilter(QDir::Files | QDir::NoSymLinks);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QString& name : dir.entryList()) {
        if (name.isEmpty() || name == "." || name == ".." || name.contains('/'))
            continue;
        names << name;
    }
    return names;
}

// The caller owns the dialog and deletes it after reading the selection. The caption shown is
// text; title becomes only the object name.
QFileDialog* makeDialog(GUI_ParentWindow* parent, const std::string& startFolder,
                        const std::string& title, const std::string& text) {
    auto* dialog =
        new QFileDialog(parent, GUI_Object::toQString(text), GUI_Object::toQFileName(startFolder));
    // The toolkit's own dialog everywhere: it takes the framework font and answers the seam.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setObjectName(GUI_Object::toQString(title));
    GUI_Object::applyDefaultFont(*dialog);
    return dialog;
}

std::string firstSelection(const QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : GUI_Object::toTFileName(files.front());
}
} // namespace

// Replaces what files held before, and leaves it empty when nothing matches.
void GUI_File::getFiles(const std::string& path, const std::string& filter,
                        std::vector<std::string>& files) {
    files.clear();
    for (const QString& name : matchingFiles(path, filter))
        files.push_back(toTFileName(name));
}

void GUI_File::removeFiles(const std::string& path, const std::string& filter) {
    QDir dir(toQFileName(path));
    // The list of names is complete before the first removal, so deleting does not disturb the
    // walk. A file that cannot be removed is passed over.
    for (const QString& name : matchingFiles(path, filter))
        dir.remove(name);
}

// Folder and name are joined as they stand, so both paths must end with a slash: "/tmp/a/" and
// "x.txt" give "/tmp/a/x.txt". selectPath returns its folder in this form.
void GUI_File::copyFiles(const std::string& srcPath, const std::string& filter,
                         const std::string& destPath) {
    for (const QString& qname : matchingFiles(srcPath, filter)) {
        const std::string name = toTFileName(qname);
        QFile source(toQFileName(srcPath + name));
        const QFileInfo sourceInfo(source);
        const QFileInfo destinationInfo(toQFileName(destPath + name));
        // Truncating the destination would empty the source when both are the same file.
        if (destinationInfo.exists() &&
            destinationInfo.canonicalFilePath() == sourceInfo.canonicalFilePath())
            continue;
        // The source is opened first, so an unreadable one is skipped before its destination is
        // truncated.
        if (!source.open(QIODevice::ReadOnly))
            continue;
        QFile destination(destinationInfo.filePath());
        if (!destination.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        char buffer[65536];
        qint64 n;
        while ((n = source.read(buffer, sizeof buffer)) > 0)
            if (destination.write(buffer, n) != n)
                break;
    }
}

// A single write may take fewer bytes than it was offered: if the first call takes 4096 of 10000,
// the loop offers the other 5904 from that offset. When the result is false, errno holds a cause
// that failureReason can put into words. A size of 0 succeeds without any write.
bool GUI_File::writeAll(int fd, const char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        // A signal came before any byte was written; nothing is lost, and the same part is offered
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 reports no error, so errno could still hold an older,
            // unrelated value; EIO takes its place.
            if (n == 0)
                errno = EIO;
            return false;
        }
        written += std::size_t(n);
    }
    return true;
}

std::string GUI_File::failureReason(int error) {
    switch (error) {
    // No error was recorded; the system's text for 0 would speak of success.
    case 0:
        return translate("Unknown Reason");
    case ENOSPC:
    // An exhausted quota is reported like a full disk, since to the user both mean that there is
    // no room.
    case EDQUOT:
        return translate("No space left on the device");
    case EFBIG:
        return translate("The file would exceed the size allowed");
    case EACCES:
    case EPERM:
        return translate("Permission denied");
    case EROFS:
        return translate("The file system is read-only");
    case ENOENT:
    case ENOTDIR:
        return translate("The folder does not exist");
    case EISDIR:
        return translate("A folder has this name");
    default:
        // The system's own words for the rarer errors.
        return std::strerror(error);
    }
}

std::string GUI_File::readingReport(const MM_Parser::Reading& reading) {
    std::string text = translate(reading.reason());
    if (reading.line > 0)
        text +=
            " (" + translate("reading stopped at line") + " " + std::to_string(reading.line) + ")";
    return text;
}

std::string GUI_File::selectSavingFile(GUI_ParentWindow* parent, std::string oldP,
                                       std::string filter, std::string title, std::string text) {
    // The null pointer becomes an empty std::function, so the name is neither completed in the
    // dialog nor changed after it.
    return selectSavingFile(parent, std::move(oldP), std::move(filter), std::move(title),
                            std::move(text), nullptr);
}

// Returns the name to save under, or "" when the user cancels or declines to overwrite. The
// callback written turns a typed name and the selected name filter into the name that will really
// be used. It is applied in the name field and again to the result, so it must leave its own
// output alone: if "a" becomes "a.txt", then "a.txt" must stay "a.txt".
std::string GUI_File::selectSavingFile(
    GUI_ParentWindow* parent, std::string oldP, std::string filter, std::string title,
    std::string text,
    const std::function<std::string(const std::string& name, const std::string& filter)>& written) {
    QFileDialog* dialog = makeDialog(parent, oldP.empty() ? "." : oldP, title, text);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The overwrite question is ours, below.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (!filter.empty())
        dialog->setNameFilter(toQString(filter));
    if (written) {
        // The toolkit's dialog names its name field so.
        if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            // Holding written by reference is sound because the dialog, and the field with its
            // connection, are deleted before this function returns.
            QObject::connect(field, &QLineEdit::editingFinished, field, [field, dialog, &written] {
                const QString typed = field->text();
                if (typed.isEmpty())
                    return;
                const QString completed = toQFileName(
                    written(toTFileName(typed), toTString(dialog->selectedNameFilter())));
                // The field is touched only when the name really changes, which leaves an already
                // complete name and its cursor position alone.
                if (completed != typed)
                    field->setText(completed);
            });
        }
    }
    const int result = execDialog(*dialog);
    // The selection and the filter are copied out here because the dialog is deleted before they
    // are used.
    std::string name = firstSelection(*dialog);
    const std::string chosenFilter = toTString(dialog->selectedNameFilter());
    delete dialog;
    if (result != QDialog::Accepted || name.empty())
        return "";
    // Must come before the existence test: if "a" is going to be written as "a.txt", the question
    // has to be about "a.txt".
    if (written)
        name = written(name, chosenFilter);
    if (!QFileInfo::exists(toQFileName(name)))
        return name;
    const int answer = GUI_Message::printWarning(parent, translate("The file already exits."),
                                                 translate("Do you want to erase it ?"),
                                                 translate("Yes"), translate("No"));
    // Only answer 0, the first button, keeps the name. Any other answer gives the same "" as a
    // cancelled dialog, so callers have one case to handle.
    return answer == 0 ? name : "";
}

// Returns the name of an existing file, or "" when the dialog is cancelled, nothing is selected or
// the file is not there. An empty start folder means the current one.
std::string GUI_File::selectFile(GUI_ParentWindow* parent, std::string oldP, std::string filter,
                                 std::string title, std::string text) {
    QFileDialog* dialog = makeDialog(parent, oldP.empty() ? "." : oldP, title, text);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!filter.empty())
        dialog->setNameFilter(toQString(filter));
    const int result = execDialog(*dialog);
    const std::string name = firstSelection(*dialog);
    delete dialog;
    if (result != QDialog::Accepted)
        return "";
    if (name.empty()) {
        // Reported only after an accepted dialog; a cancel returns "" without a message.
        std::fputs("no file selected \n", stdout);
        return "";
    }
    return QFileInfo::exists(toQFileName(name)) ? name : "";
}

// Returns the chosen folder with links resolved and a slash at the end, ready for a file name to
// be appended, or "" on cancel.
std::string GUI_File::selectPath(GUI_ParentWindow* parent, std::string oldPath, std::string title,
                                 std::string text) {
    QFileDialog* dialog = makeDialog(parent, oldPath, title, text);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    const int result = execDialog(*dialog);
    const std::string chosen = firstSelection(*dialog);
    delete dialog;
    if (result != QDialog::Accepted || chosen.empty())
        return "";
    const QFileInfo info(toQFileName(chosen));
    QString path = info.canonicalFilePath();
    // The canonical path is empty for a folder that does not exist; the absolute path, with links
    // unresolved, then stands in.
    if (path.isEmpty())
        path = info.absoluteFilePath();
    // "/tmp/data" becomes "/tmp/data/", while the root "/" stays as it is and does not become
    // "//".
    if (!path.endsWith('/'))
        path += '/';
    return toTFileName(path);
}
