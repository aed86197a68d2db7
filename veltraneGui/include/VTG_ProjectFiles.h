// VTG_ProjectFiles: the rules that keep a project inside its folder: which names read from a
// project may be used, whether two folder texts are one folder, and the plot-window list
// file's lines, read and written without any window.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class VTG_ProjectFiles {
public:
    /// One line of the plot-window list file: the plot file's name, the window's place on the
    /// screen (frame included) and its size (frame excluded).
    struct PlotterPlace {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    /// Largest width or height, and largest distance of a corner from the origin, given back
    /// to a reopened window: a damaged list must not build windows the screen cannot hold.
    static constexpr int MAX_EXTENT = 16384;

    /// A name that stays inside the folder it is joined to: not empty, no separator ('/' or
    /// '\\'), no zero byte, not "." or "..".
    static bool isPlainFileName(const std::string& name);
    /// "plotter_window_saving_" + decimal digits + ".xml", the only plot file names a project
    /// writes or reads.
    static bool isPlotterFileName(const std::string& name);
    static std::string plotterFileName(unsigned long id);
    /// Whether two folder texts name one folder ("./p/" and "p/" do), by their resolved paths
    /// when both exist, else by their cleaned absolute forms.
    static bool isSameFolder(const std::string& first, const std::string& second);

    /// Largest plot list read, in bytes: thousands of plot windows. A larger list is refused
    /// whole.
    static constexpr std::uint64_t MAX_PLOTTER_LIST_SIZE = std::uint64_t(1) << 20;
    /// Most plot windows a project reopens: a few hundred windows cover any screen, and each
    /// costs its menus, its tool bar and its curves. The lines after them are left out and
    /// kept.
    static constexpr unsigned long MAX_PLOT_WINDOWS = 256;

    /// The line written for one plot window: name, x, y, width and height separated by one
    /// blank, ended by "\n".
    static std::string plotterListLine(const PlotterPlace& place);
    /// One record per line of five blank-separated fields (a last line without "\n" is used);
    /// sizes are clamped to 1 … MAX_EXTENT and places to -MAX_EXTENT … MAX_EXTENT.
    static std::vector<PlotterPlace> readPlotterList(std::istream& in);
    /// The list read line by line: a line that cannot be read whole (a field missing, not a
    /// decimal integer, or more than five fields) or that names no plot file is skipped, with
    /// a line on standard output and its number (from 1) added to skippedLines; the lines
    /// after it are read. Blank lines are passed over.
    static std::vector<PlotterPlace> readPlotterList(std::istream& in,
                                                     std::vector<unsigned long>& skippedLines);

    /// The name under which a save writes the project file name before the file takes its
    /// place: a hidden file of the same folder.
    static std::string temporaryName(const std::string& name);
    /// Removes from folder the temporary files that an interrupted save left there: the
    /// project's own, the document writer's and the old files a commit kept aside. Only once no
    /// commit record is pending: a recorded commit still needs them.
    static void removeTemporaries(const std::string& folder);
    /// Writes content into fileName, which must not exist (an entry there, a symbolic link
    /// included, fails the write), and has it on disk before returning true; false with error
    /// set to the system's error number, the partial file removed.
    static bool writeNewFile(const std::string& fileName, const std::string& content, int& error);
    /// The same with the bytes of source, which must be a regular file (not a link).
    static bool copyToNewFile(const std::string& source, const std::string& fileName, int& error);
    /// Has the entries of folder (renames, removals) on disk.
    static void syncFolder(const std::string& folder);
    /// Renames the file name of folder to name + mark or, when that name is taken, to the first
    /// free one of name + mark + "-2", "-3", ...: a file set aside never replaces another. The
    /// new name, or "" with error set to the system's error number.
    static std::string setAside(const std::string& folder, const std::string& name,
                                const std::string& mark, int& error);
};
