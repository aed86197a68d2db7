// VTG_ProjectCommit: the last step of a project save, all or nothing. The save has written each
// file whole and on disk under its temporary name (VTG_ProjectFiles::temporaryName); the commit
// writes and syncs a record naming every rename and removal, then carries it out: a file it
// replaces is first kept aside, the new one takes its name, the plot files that the new list no
// longer names are removed, and the files kept aside and the record go last. A save stopped at
// any moment leaves either no record (the previous project, whose temporaries the next save or
// load sweeps) or a whole record, which the next save or load finishes before it reads anything.
// A rename that fails puts back every file already replaced: the new files go back to their
// temporary names and the old ones come back from aside, so that at every moment each file is
// wholly old or wholly new and the record can be finished either way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VTG_ProjectCommit {
public:
    /// The record of a commit under way, in the project folder: finished forwards.
    static constexpr const char* RECORD_NAME = ".vtg-commit";
    /// The record of a commit being undone: finished backwards.
    static constexpr const char* ROLLBACK_NAME = ".vtg-rollback";
    /// The name under which a replaced file is kept aside until the commit ends: this prefix
    /// and its name.
    static constexpr const char* ASIDE_PREFIX = ".vtg-old-";
    /// Largest record read, in bytes: hundreds of thousands of names.
    static constexpr std::uint64_t MAX_RECORD_SIZE = std::uint64_t(16) << 20;

    /// What a commit does, in order.
    struct Record {
        struct Rename {
            std::string name;
            /// Some entry had the name when the record was written: it is kept aside.
            bool replaces = false;
        };
        std::vector<Rename> renames;
        /// Plot files removed once every rename is made.
        std::vector<std::string> removals;
    };

    /// Why a commit, or the finishing of an earlier one, stopped.
    struct Failure {
        /// The file of the step that failed, or the record, with its folder.
        std::string file;
        /// The system's error number; 0 when reasonKey says why.
        int error = 0;
        /// An English key of the reason when there is no error number.
        std::string reasonKey;
        /// False when the files replaced so far could not all be put back: the record stays,
        /// and the next save or load finishes it one way or the other.
        bool restored = true;
    };

    explicit VTG_ProjectCommit(const std::string& folder) : mFolder(folder) {}

    /// The file written at the temporary name of name takes name.
    void addRename(const std::string& name);
    /// A plot file removed once the renames are made.
    void addRemoval(const std::string& name);
    /// Carries the commit out. False with failure set when a step before the end of the renames
    /// fails: the previous project is then put back (unless failure.restored is false).
    bool run(Failure& failure);

    enum Pending {
        NONE,      ///< nothing recorded
        FINISHED,  ///< a recorded commit carried out, or a recorded undoing completed
        DISCARDED, ///< a record that a save stopped while writing it: nothing was renamed
        REFUSED,   ///< a record not followed (failure says why) and removed
        UNDONE,    ///< a recorded commit could not be carried out (failure says why) and was undone
        UNFINISHED, ///< a step failed (failure says which): the record stays for the next try
    };
    /// What a save stopped before its end left recorded in folder, finished. A record is read
    /// as any outside file: a regular file within MAX_RECORD_SIZE whose names stay in the
    /// folder (plain file names, removals only of plot files); any other is refused.
    static Pending finishPending(const std::string& folder, Failure& failure);

    /// The record as it is written: a first line, one line per rename ("replace" or "create"
    /// and the name) and removal ("remove" and the name), and a last line "end".
    static std::string recordText(const Record& record);
    enum Parse {
        PARSED,
        INCOMPLETE, ///< no last line "end": its writing was cut short
        DAMAGED     ///< a line that is not one of a record, or a name that leaves the folder
    };
    static Parse parseRecord(const std::string& text, Record& record);

    /// The test seam: every step that changes the folder is first handed to hook, a rename as
    /// (from, to), a removal as (file, "") and the writing of the record as ("", record); a
    /// non-zero result makes the step fail with that error number. An empty hook runs every
    /// step.
    using StepHook = std::function<int(const std::string& from, const std::string& to)>;
    static void setStepHook(StepHook hook);

private:
    std::string mFolder;
    Record mRecord;
};
