// VTG_ProjectCommit: the record of a commit, carried out forwards or undone, and the finishing
// of what an earlier save left recorded.
#include "VTG_ProjectCommit.h"

#include "COM_InputFile.h"
#include "VTG_ProjectFiles.h"

#include <cerrno>
#include <cstdio>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
const std::string FIRST_LINE = "veltrane project commit 1";
const std::string LAST_LINE = "end";
const std::string REPLACE = "replace ";
const std::string CREATE = "create ";
const std::string REMOVE = "remove ";

VTG_ProjectCommit::StepHook& stepHook() {
    static VTG_ProjectCommit::StepHook hook;
    return hook;
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// A rename (to not empty) or a removal, through the test seam; 0 or the system's error number.
// With from empty only the seam is asked: the writing of the record is its caller's.
int step(const std::string& from, const std::string& to) {
    if (const VTG_ProjectCommit::StepHook& hook = stepHook())
        if (const int error = hook(from, to); error != 0)
            return error;
    if (from.empty())
        return 0;
    const int result = to.empty() ? ::unlink(from.c_str()) : std::rename(from.c_str(), to.c_str());
    return result == 0 ? 0 : errno;
}

bool fail(VTG_ProjectCommit::Failure& failure, const std::string& file, int error) {
    failure.file = file;
    failure.error = error;
    failure.reasonKey.clear();
    return false;
}

// A name the project keeps in its own folder, on one line of the record, and that no step of a
// save uses for itself (the temporaries, the files kept aside and the records all begin with
// ".vtg-").
bool isProjectName(const std::string& name) {
    return VTG_ProjectFiles::isPlainFileName(name) && name.rfind(".vtg-", 0) != 0 &&
           name.find_first_of("\n\r") == std::string::npos;
}

class Paths {
public:
    Paths(const std::string& folder, const std::string& name)
        : target(folder + name), temporary(folder + VTG_ProjectFiles::temporaryName(name)),
          aside(folder + VTG_ProjectCommit::ASIDE_PREFIX + name) {}
    std::string target;
    std::string temporary;
    std::string aside;
};

// Every file takes its new content, the removals are made, and the files kept aside and the
// record go. False, with failure set, when a rename fails: each file is then wholly old or
// wholly new, and undoing puts the old ones back.
bool forwards(const std::string& folder, const VTG_ProjectCommit::Record& record,
              const std::string& recordFile, VTG_ProjectCommit::Failure& failure) {
    for (const auto& rename : record.renames) {
        const Paths paths(folder, rename.name);
        if (!exists(paths.temporary))
            continue; // renamed already
        if (rename.replaces && exists(paths.target) && !exists(paths.aside))
            if (const int error = step(paths.target, paths.aside))
                return fail(failure, paths.target, error);
        if (const int error = step(paths.temporary, paths.target))
            return fail(failure, paths.target, error);
    }
    VTG_ProjectFiles::syncFolder(folder);
    // Past the renames the new project is whole: a file that stays only costs room, and the
    // next save, which no longer names it either, removes it.
    for (const std::string& name : record.removals)
        if (const int error = step(folder + name, ""); error != 0 && error != ENOENT)
            std::printf("the plot file %s%s can not be removed: it is left.\n", folder.c_str(),
                        name.c_str());
    for (const auto& rename : record.renames)
        if (rename.replaces)
            step(Paths(folder, rename.name).aside, "");
    VTG_ProjectFiles::syncFolder(folder);
    if (const int error = step(recordFile, ""); error != 0 && error != ENOENT)
        std::printf("the save record %s can not be removed: the next save or load removes it.\n",
                    recordFile.c_str());
    VTG_ProjectFiles::syncFolder(folder);
    return true;
}

// Every file gets its old content back: a new file returns to its temporary name, an old one
// comes back from aside. The record goes once all are back, and the temporaries after it.
bool backwards(const std::string& folder, const VTG_ProjectCommit::Record& record,
               std::string recordFile, VTG_ProjectCommit::Failure& failure) {
    if (recordFile == folder + VTG_ProjectCommit::RECORD_NAME) {
        const std::string rollback = folder + VTG_ProjectCommit::ROLLBACK_NAME;
        // Unmarked, a stop from here on finishes the commit forwards instead: whole as well.
        if (step(recordFile, rollback) == 0)
            recordFile = rollback;
    }
    for (auto rename = record.renames.rbegin(); rename != record.renames.rend(); ++rename) {
        const Paths paths(folder, rename->name);
        if (!exists(paths.temporary) && exists(paths.target))
            if (const int error = step(paths.target, paths.temporary)) {
                failure.restored = false;
                return fail(failure, paths.target, error);
            }
        if (rename->replaces && exists(paths.aside))
            if (const int error = step(paths.aside, paths.target)) {
                failure.restored = false;
                return fail(failure, paths.target, error);
            }
    }
    VTG_ProjectFiles::syncFolder(folder);
    if (const int error = step(recordFile, ""); error != 0 && error != ENOENT) {
        failure.restored = false;
        return fail(failure, recordFile, error);
    }
    VTG_ProjectFiles::syncFolder(folder);
    for (const auto& rename : record.renames)
        ::unlink(Paths(folder, rename.name).temporary.c_str());
    return true;
}

bool readRecord(const std::string& file, std::string& text, std::string& reasonKey) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        reasonKey = COM_InputFile::reason(COM_InputFile::NOT_REGULAR);
        return false;
    }
    COM_InputFile input(file, VTG_ProjectCommit::MAX_RECORD_SIZE);
    if (!input.isOpen()) {
        reasonKey = COM_InputFile::reason(input.getStatus());
        return false;
    }
    input.readAll(text);
    return true;
}
} // namespace

void VTG_ProjectCommit::setStepHook(StepHook hook) {
    stepHook() = std::move(hook);
}

void VTG_ProjectCommit::addRename(const std::string& name) {
    mRecord.renames.push_back({name, false});
}

void VTG_ProjectCommit::addRemoval(const std::string& name) {
    mRecord.removals.push_back(name);
}

bool VTG_ProjectCommit::run(Failure& failure) {
    failure = Failure();
    for (Record::Rename& rename : mRecord.renames) {
        const Paths paths(mFolder, rename.name);
        rename.replaces = exists(paths.target);
        // An old file kept aside by another save must not be taken for this one's.
        ::unlink(paths.aside.c_str());
    }
    const std::string recordFile = mFolder + RECORD_NAME;
    const std::string text = recordText(mRecord);
    // Only a record that the next load would follow is written.
    Record check;
    int error = parseRecord(text, check) == PARSED ? step("", recordFile) : EINVAL;
    if (error == 0 && !VTG_ProjectFiles::writeNewFile(recordFile, text, error))
        error = error != 0 ? error : EIO;
    if (error != 0) {
        // Nothing was renamed: the files of this save go, the previous project stays.
        for (const Record::Rename& rename : mRecord.renames)
            ::unlink(Paths(mFolder, rename.name).temporary.c_str());
        return fail(failure, recordFile, error);
    }
    VTG_ProjectFiles::syncFolder(mFolder);

    if (forwards(mFolder, mRecord, recordFile, failure))
        return true;
    const Failure cause = failure;
    Failure undoing;
    backwards(mFolder, mRecord, recordFile, undoing);
    failure = cause;
    failure.restored = undoing.restored;
    return false;
}

VTG_ProjectCommit::Pending VTG_ProjectCommit::finishPending(const std::string& folder,
                                                            Failure& failure) {
    failure = Failure();
    Pending outcome = NONE;
    // A commit being undone first: its record has the last word on the files it names.
    for (const char* name : {ROLLBACK_NAME, RECORD_NAME}) {
        const std::string file = folder + name;
        if (!exists(file))
            continue;
        const bool forward = std::string(name) == RECORD_NAME;
        std::string text;
        std::string reasonKey;
        Record record;
        Parse parse = DAMAGED;
        if (readRecord(file, text, reasonKey)) {
            parse = parseRecord(text, record);
            if (parse == DAMAGED)
                reasonKey = "its content is not a save record";
        }
        if (parse != PARSED) {
            // An incomplete record was cut short before any rename: nothing to finish.
            std::printf("the save record %s is %s: it is removed.\n", file.c_str(),
                        parse == INCOMPLETE ? "incomplete" : "not followed");
            // A folder under the record's name goes if it is empty; what cannot go stays, and
            // the next save's own record then cannot be written.
            if (const int error = step(file, "");
                error != 0 && error != ENOENT && ::rmdir(file.c_str()) != 0)
                std::printf("the save record %s can not be removed.\n", file.c_str());
            if (parse == INCOMPLETE) {
                outcome = outcome == NONE ? DISCARDED : outcome;
            } else {
                failure.file = file;
                failure.error = 0;
                failure.reasonKey = reasonKey;
                outcome = REFUSED;
            }
            continue;
        }
        std::printf("the save recorded in %s is finished %s.\n", file.c_str(),
                    forward ? "forwards" : "backwards");
        if (!forward) {
            if (!backwards(folder, record, file, failure))
                return UNFINISHED;
            outcome = outcome == NONE || outcome == DISCARDED ? FINISHED : outcome;
            continue;
        }
        if (forwards(folder, record, file, failure)) {
            outcome = outcome == NONE || outcome == DISCARDED ? FINISHED : outcome;
            continue;
        }
        const Failure cause = failure;
        Failure undoing;
        if (!backwards(folder, record, file, undoing)) {
            failure = undoing;
            return UNFINISHED;
        }
        failure = cause;
        outcome = UNDONE;
    }
    return outcome;
}

std::string VTG_ProjectCommit::recordText(const Record& record) {
    std::string text = FIRST_LINE + "\n";
    for (const auto& rename : record.renames)
        text += (rename.replaces ? REPLACE : CREATE) + rename.name + "\n";
    for (const std::string& name : record.removals)
        text += REMOVE + name + "\n";
    return text + LAST_LINE + "\n";
}

VTG_ProjectCommit::Parse VTG_ProjectCommit::parseRecord(const std::string& text, Record& record) {
    record = Record();
    const std::string ending = "\n" + LAST_LINE + "\n";
    if (text.size() < ending.size() ||
        text.compare(text.size() - ending.size(), ending.size(), ending) != 0)
        return INCOMPLETE;
    std::istringstream lines(text.substr(0, text.size() - ending.size() + 1));
    std::string line;
    if (!std::getline(lines, line) || line != FIRST_LINE)
        return DAMAGED;
    std::set<std::string> renamed;
    std::set<std::string> removed;
    while (std::getline(lines, line)) {
        const auto starts = [&line](const std::string& word) { return line.rfind(word, 0) == 0; };
        if (starts(REPLACE) || starts(CREATE)) {
            const bool replaces = starts(REPLACE);
            std::string name = line.substr((replaces ? REPLACE : CREATE).size());
            if (!isProjectName(name) || removed.count(name) != 0 || !renamed.insert(name).second)
                return DAMAGED;
            record.renames.push_back({std::move(name), replaces});
        } else if (starts(REMOVE)) {
            std::string name = line.substr(REMOVE.size());
            // A commit removes only plot files, and never one it has just written.
            if (!VTG_ProjectFiles::isPlotterFileName(name) || renamed.count(name) != 0 ||
                !removed.insert(name).second)
                return DAMAGED;
            record.removals.push_back(std::move(name));
        } else {
            return DAMAGED;
        }
    }
    return PARSED;
}
