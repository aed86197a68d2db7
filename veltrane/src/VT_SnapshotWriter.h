// VT_SnapshotWriter: the parameter snapshot of a run written by a copy of the process, so that
// the time loop starts while the document is built and written.
#pragma once

#include <sys/types.h>

#include <string>

class VT_Problem;

/// Writes a problem, as it stands when start is called, to a document. A forked copy of the
/// process builds and writes it: the copy's memory is the process's as it was at the fork,
/// whatever the run changes after, so the document is the one written in place would be. The
/// hundreds of thousands of objects a large grid's document is made of are then no longer made
/// on the run's critical path. Where no copy can be made, start writes in place.
class VT_SnapshotWriter {
public:
    VT_SnapshotWriter() = default;
    /// Waits for the copy.
    ~VT_SnapshotWriter();
    VT_SnapshotWriter(const VT_SnapshotWriter&) = delete;
    VT_SnapshotWriter& operator=(const VT_SnapshotWriter&) = delete;

    void start(VT_Problem& problem, const std::string& fileName);
    /// Waits until the document is written. False when it could not be: the copy printed why,
    /// or ended before it could say.
    bool finish();
    /// True while the copy that start made has not ended; it is left for finish to collect.
    bool writing() const;

private:
    std::string mFileName;
    pid_t mCopy = -1;
    /// Where the copy tells how many identity numbers its objects took.
    int mCount = -1;
    bool mWritten = false;
};
