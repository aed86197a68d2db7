// VTG_ProjectFiles: name rules, folder identity and the plot-window list lines.
#include "VTG_ProjectFiles.h"

#include "COM_Integer.h"
#include "GUI_File.h"
#include "MM_Parser.h"
#include "VTG_ProjectCommit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Holds the file rules that saving and loading a project rely on: which names are accepted, how
// the place of a plot window becomes a line of text and back, and how files are created, copied
// and moved aside. New content is meant to be written under temporaryName and then renamed to its
// target by VTG_ProjectCommit. The two writers refuse a name that already exists and remove their
// own file when they fail. Failures of these steps come back as a system error number in error.
const std::string PLOTTER_PREFIX = "plotter_window_saving_";
const std::string PLOTTER_SUFFIX = ".xml";
const std::string TEMPORARY_PREFIX = ".vtg-saving-";
// A list line the program writes is a name of about forty characters and four integers.
const std::size_t MAX_LINE = 4096;

// An empty folder name means the current directory.
QString resolvedFolder(const std::string& folder) {
    // The toolkit's file-name encoding, as every file name of the program goes.
    const std::string name = folder.empty() ? "." : folder;
    const QFileInfo info(QFile::decodeName(QByteArray(name.data(), qsizetype(name.size()))));
    // Qt gives an empty canonical path for a folder that does not exist; the cleaned absolute path
    // then stands in, so such folders can still be compared.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

int clamp(long value, int low, int high) {
    return int(std::clamp<long>(value, low, high));
}

// A decimal integer token, whole: "12x" is not one.
bool readInteger(std::istream& in, long& value) {
    std::string token;
    if (!(in >> token))
        return false;
    // Skips one sign: "-12" has its digits checked from index 1, and a lone "+" fails below
    // because no digit follows it.
    std::size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
    // Nine digits at most: the value then fits the 32-bit reader whatever it is.
    if (i == token.size() || token.size() - i > 9)
        return false;
    for (std::size_t k = i; k < token.size(); ++k)
        if (token[k] < '0' || token[k] > '9')
            return false;
    value = COM_Integer::parseInt(token);
    return true;
}
// The next line without its "\n", kept to MAX_LINE characters (tooLong tells that more were
// passed over); false at the end of the stream.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Tells an empty line from the end of the stream: "\n" gives true with an empty line, and a
    // last line without "\n" is still returned.
    bool any = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        any = true;
        if (c == '\n')
            return true;
        // The rest of an overlong line is still consumed, so the next call starts on a fresh line
        // and memory stays bounded.
        if (line.size() < MAX_LINE)
            line += char(c);
        else
            tooLong = true;
    }
    return any;
}
} // namespace

bool VTG_ProjectFiles::isPlainFileName(const std::string& name) {
    // The explicit length 3 keeps the null character in the set; without it the string would end
    // after the backslash.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool VTG_ProjectFiles::isPlotterFileName(const std::string& name) {
    // The prefix and suffix take 26 characters, so a name needs at least 27, as
    // "plotter_window_saving_7.xml" has. This guarantees one digit or more, since all_of would
    // accept an empty run, and keeps the subtractions below from wrapping.
    if (name.size() <= PLOTTER_PREFIX.size() + PLOTTER_SUFFIX.size() ||
        name.compare(0, PLOTTER_PREFIX.size(), PLOTTER_PREFIX) != 0 ||
        name.compare(name.size() - PLOTTER_SUFFIX.size(), PLOTTER_SUFFIX.size(), PLOTTER_SUFFIX) !=
            0)
        return false;
    const std::string digits = name.substr(
        PLOTTER_PREFIX.size(), name.size() - PLOTTER_PREFIX.size() - PLOTTER_SUFFIX.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string VTG_ProjectFiles::plotterFileName(unsigned long id) {
    return PLOTTER_PREFIX + std::to_string(id) + PLOTTER_SUFFIX;
}

// Compares resolved paths, so an existing folder matches itself when reached through a symbolic
// link or written with a trailing slash.
bool VTG_ProjectFiles::isSameFolder(const std::string& first, const std::string& second) {
    return resolvedFolder(first) == resolvedFolder(second);
}

// Gives, for example, "plotter_window_saving_7.xml 10 20 640 480". The reader splits on blanks, so
// the name must contain none.
std::string VTG_ProjectFiles::plotterListLine(const PlotterPlace& place) {
    return place.name + " " + COM_Integer::toString(std::int32_t(place.x)) + " " +
           COM_Integer::toString(std::int32_t(place.y)) + " " +
           COM_Integer::toString(std::int32_t(place.width)) + " " +
           COM_Integer::toString(std::int32_t(place.height)) + "\n";
}

std::vector<VTG_ProjectFiles::PlotterPlace> VTG_ProjectFiles::readPlotterList(std::istream& in) {
    std::vector<unsigned long> skippedLines;
    return readPlotterList(in, skippedLines);
}

std::vector<VTG_ProjectFiles::PlotterPlace>
VTG_ProjectFiles::readPlotterList(std::istream& in, std::vector<unsigned long>& skippedLines) {
    std::vector<PlotterPlace> places;
    std::string line;
    bool tooLong = false;
    // Blank lines are counted too, so the numbers in skippedLines are those of the text itself,
    // starting at 1.
    for (unsigned long number = 1; readLine(in, line, tooLong); ++number) {
        std::istringstream fields(line);
        std::string name, extra;
        long x = 0, y = 0, width = 0, height = 0;
        // An overlong line is never taken for a blank one, even if its kept part is all spaces: it
        // goes on to be reported.
        if (!tooLong && !(fields >> name))
            continue; // a blank line
        // Exactly four integers must follow the name; a missing one or a further word rejects the
        // whole line.
        if (tooLong || !readInteger(fields, x) || !readInteger(fields, y) ||
            !readInteger(fields, width) || !readInteger(fields, height) || (fields >> extra)) {
            std::printf("the line %lu of the plot window list can not be read: it is skipped.\n",
                        number);
            skippedLines.push_back(number);
            continue;
        }
        if (!isPlotterFileName(name)) {
            std::printf("the plot window list names no plot file: %s is skipped.\n", name.c_str());
            skippedLines.push_back(number);
            continue;
        }
        // Numbers out of range are pulled in rather than refused: a width of 0 becomes 1, while x
        // and y may be negative down to -MAX_EXTENT.
        places.push_back({name, clamp(x, -MAX_EXTENT, MAX_EXTENT),
                          clamp(y, -MAX_EXTENT, MAX_EXTENT), clamp(width, 1, MAX_EXTENT),
                          clamp(height, 1, MAX_EXTENT)});
    }
    return places;
}

std::string VTG_ProjectFiles::temporaryName(const std::string& name) {
    return TEMPORARY_PREFIX + name;
}

// Also deletes the files kept aside by a commit, which undoing it would need. A recorded commit
// therefore has to be finished or undone before this is called.
void VTG_ProjectFiles::removeTemporaries(const std::string& folder) {
    QDir dir(QFile::decodeName(QByteArray(folder.data(), qsizetype(folder.size()))));
    const QString own = QString::fromStdString(TEMPORARY_PREFIX);
    const QString writer = QString::fromLatin1(MM_Parser::TEMPORARY_PREFIX);
    const QString aside = QString::fromLatin1(VTG_ProjectCommit::ASIDE_PREFIX);
    // Hidden and System: a temporary may be a dangling symbolic link, which goes as a link.
    for (const QString& name : dir.entryList({own + "*", writer + "*", aside + "*"},
                                             QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

bool VTG_ProjectFiles::writeNewFile(const std::string& fileName, const std::string& content,
                                    int& error) {
    // O_EXCL makes the call fail with EEXIST when the name is taken, even by a symbolic link, so
    // no existing file is overwritten.
    const int fd =
        ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    // The content is forced to disk before success is reported, so that a later rename does not
    // put a name on data still unwritten.
    bool ok = GUI_File::writeAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    // errno is read at once, because close and unlink below may change it.
    error = ok ? 0 : errno;
    // close can still report a failed write; it counts only when no earlier error has to be kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // A partial file is removed, which also frees the name for another try under O_EXCL.
    if (!ok)
        ::unlink(fileName.c_str());
    return ok;
}

bool VTG_ProjectFiles::copyToNewFile(const std::string& source, const std::string& fileName,
                                     int& error) {
    // Without O_NONBLOCK a FIFO put in the file's place would block the program.
    const int in = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        error = errno;
        return false;
    }
    struct stat status {};
    // The check is made on the open descriptor, so it concerns the very file that is read,
    // whatever happens to the path meanwhile.
    if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISREG(status.st_mode) ? errno : EINVAL;
        ::close(in);
        return false;
    }
    const int out =
        ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (out < 0) {
        error = errno;
        ::close(in);
        return false;
    }
    std::vector<char> buffer(std::size_t(1) << 16);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the source and a success; a negative count other than an interrupted
        // read ends the copy as a failure.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!GUI_File::writeAll(out, buffer.data(), std::size_t(n))) {
            ok = false;
            break;
        }
    }
    // After a failed read or write fsync is not called, so errno still belongs to that failure on
    // the next line.
    ok = ok && ::fsync(out) == 0;
    error = ok ? 0 : errno;
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        ::unlink(fileName.c_str());
    return ok;
}

// Makes renames, creations and removals in the folder last through a power cut, which syncing a
// file alone does not ensure. It is a best effort: callers are told of no failure.
void VTG_ProjectFiles::syncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Renames a file within its folder and returns the new name without the folder, or an empty string
// with error set.
std::string VTG_ProjectFiles::setAside(const std::string& folder, const std::string& name,
                                       const std::string& mark, int& error) {
    const std::string from = folder + name;
    // A hundred names taken by earlier damage is already more than anyone keeps.
    for (int k = 1; k <= 100; ++k) {
        // With name "a.xml" and mark ".bad", the tries are "a.xml.bad", then "a.xml.bad-2", up to
        // "a.xml.bad-100".
        const std::string aside = name + mark + (k == 1 ? "" : "-" + std::to_string(k));
        const std::string to = folder + aside;
        // RENAME_NOREPLACE tests the new name and renames in one step, so a file set aside earlier
        // is not overwritten.
        int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot rename without replacing: the name is looked at first.
            struct stat status {};
            if (::lstat(to.c_str(), &status) == 0) {
                // Set by hand so that the test after the fallback sees a taken name and goes on to
                // the next number.
                errno = EEXIST;
            } else {
                result = std::rename(from.c_str(), to.c_str());
            }
        }
        if (result == 0) {
            syncFolder(folder);
            return aside;
        }
        // Only a taken name is worth another try; any other error, such as a missing source, would
        // recur under each name.
        if (errno != EEXIST) {
            error = errno;
            return {};
        }
    }
    error = EEXIST;
    return {};
}
