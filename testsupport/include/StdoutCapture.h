// Captures everything written to standard output (C stdio and std::cout alike)
// between start() and stop(), by pointing file descriptor 1 at a temporary file.
#pragma once

#include <string>

class StdoutCapture {
public:
    StdoutCapture() = default;
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    void start();
    /// Restores standard output and returns what was written meanwhile.
    std::string stop();

private:
    int mSavedFd = -1;
    int mFileFd = -1;
};
