// VT_SnapshotWriter: the parameter snapshot written by a forked copy of the process.
#include "VT_SnapshotWriter.h"

#include "COM_Object.h"
#include "VT_LoaderWriter.h"
#include "VT_Object.h"
#include "VT_Problem.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>

namespace {
bool save(VT_Problem& problem, const std::string& fileName) {
    VT_LoaderWriter* writer = VT_LoaderWriter::New();
    writer->setProblem(problem);
    const bool saved = writer->save(fileName);
    writer->Delete();
    return saved;
}
} // namespace

VT_SnapshotWriter::~VT_SnapshotWriter() {
    finish();
}

void VT_SnapshotWriter::start(VT_Problem& problem, const std::string& fileName) {
    finish();
    // What the process has printed so far is printed once, not again by the copy.
    std::cout.flush();
    std::fflush(nullptr);
    // A program the process starts meanwhile must not hold the pipe open: the run would wait
    // for it to end to learn that a copy died without a word.
    int count[2] = {-1, -1};
    pid_t copy = -1;
    if (pipe2(count, O_CLOEXEC) == 0 && (copy = fork()) < 0) {
        close(count[0]);
        close(count[1]);
    }
    if (copy == 0) {
        // The copy runs the save alone: no thread of the process runs in it, and it ends
        // without the process's exit handlers, which belong to the process.
        close(count[0]);
        const std::uint32_t before = COM_Object::getObjectsNumber();
        bool saved = false;
        // Nothing the save throws may carry the copy back into the run.
        try {
            saved = save(problem, fileName);
        } catch (...) {
        }
        const std::uint32_t taken = COM_Object::getObjectsNumber() - before;
        std::cout.flush();
        std::fflush(nullptr);
        const bool told = write(count[1], &taken, sizeof taken) == sizeof taken;
        _exit(saved && told ? 0 : 1);
    }
    if (copy < 0) {
        mWritten = save(problem, fileName);
        return;
    }
    close(count[1]);
    mFileName = fileName;
    mCopy = copy;
    mCount = count[0];
}

bool VT_SnapshotWriter::writing() const {
    if (mCopy < 0)
        return false;
    // WNOWAIT: the copy stays to be collected, with its status, by finish.
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(mCopy), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

bool VT_SnapshotWriter::finish() {
    if (mCopy < 0)
        return mWritten;
    std::uint32_t taken = 0;
    ssize_t got = 0;
    do
        got = read(mCount, &taken, sizeof taken);
    while (got < 0 && errno == EINTR);
    close(mCount);
    int status = 0;
    pid_t ended = 0;
    do
        ended = waitpid(mCopy, &status, 0);
    while (ended < 0 && errno == EINTR);
    mCopy = -1;
    mCount = -1;
    // Objects made after the run are numbered as if the document's had been made here, so
    // that the next snapshot names them as the one written in place would.
    if (got == sizeof taken)
        COM_Object::skipIdentityNumbers(taken);
    mWritten = ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The copy printed its own failure; one that died before its end could not.
    if (!mWritten && got != sizeof taken)
        VT_Object::print("ERROR:" + mFileName + " can not be created !! \n");
    return mWritten;
}
