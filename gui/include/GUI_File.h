// GUI_File: folder listing, deletion and copy by wildcard, and the three file dialogs of the
// program (a file to save into, an existing file, a folder).
#pragma once

#include "GUI_Object.h"
#include "MM_Parser.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class GUI_ParentWindow;

class GUI_File : public GUI_Object {
public:
    static GUI_File* New() { return new GUI_File(); }

    // The folder operations act on the plain files of path whose names match filter, a
    // wildcard filter of the toolkit ('*' and '?', several patterns separated by ';' or blanks);
    // folders, symbolic links and names leading out of the folder are passed over. Names are
    // sorted ignoring case. A missing folder has no entries.

    /// Replaces files by the matching names (names only).
    static void getFiles(const std::string& path, const std::string& filter,
                         std::vector<std::string>& files);
    /// Deletes each matching file; failures pass silently.
    static void removeFiles(const std::string& path, const std::string& filter);
    /// Copies each matching file of srcPath to destPath under the same name, both paths ending
    /// with a separator; a file is never copied onto itself.
    static void copyFiles(const std::string& srcPath, const std::string& filter,
                          const std::string& destPath);

    /// Writes size bytes to the file descriptor fd, going on after interrupted and partial
    /// writes; false with errno set (EIO for a write that took nothing) when they do not all go.
    static bool writeAll(int fd, const char* bytes, std::size_t size);
    /// Why a file could not be written, from the system's error number, in the user's language;
    /// an error number of 0 gives the translated "Unknown Reason".
    static std::string failureReason(int error);
    /// Why a document was not read whole, in the user's language, with the line where the
    /// reading stopped when it started: "reason (reading stopped at line n)". Every reader of a
    /// document that tells the user says it so.
    static std::string readingReport(const MM_Parser::Reading& reading);

    /// A file to save into, from oldP (or "."); an existing file is returned only after the
    /// overwrite question is answered Yes. "" when cancelled.
    static std::string selectSavingFile(GUI_ParentWindow* parent, std::string oldP,
                                        std::string filter, std::string title, std::string text);
    /// The same for a caller that completes the chosen name (an extension added), given the
    /// name and the filter in use (one of those of filter): the name field shows the completed
    /// name once the user has typed one, and the overwrite question and the result concern it.
    static std::string selectSavingFile(
        GUI_ParentWindow* parent, std::string oldP, std::string filter, std::string title,
        std::string text,
        const std::function<std::string(const std::string& name, const std::string& filter)>&
            written);
    /// An existing file, from oldP (or the current folder); "" when cancelled or missing.
    static std::string selectFile(GUI_ParentWindow* parent, std::string oldP, std::string filter,
                                  std::string title, std::string text);
    /// A folder as an absolute path ending with '/'; "" when cancelled.
    static std::string selectPath(GUI_ParentWindow* parent, std::string oldPath, std::string title,
                                  std::string text);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

protected:
    GUI_File() { setType("GUI_File"); }
    ~GUI_File() override = default;
};
