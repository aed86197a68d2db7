// Standard output capture through a temporary file behind descriptor 1.
#include "StdoutCapture.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

// Points descriptor 1 at a temporary file and reads the text back after restoring it. A
// non-negative mSavedFd marks a running capture: start then does nothing, and destruction stops
// it.
StdoutCapture::~StdoutCapture() {
    if (mSavedFd >= 0)
        stop();
}

void StdoutCapture::start() {
    if (mSavedFd >= 0)
        return;
    // Text still buffered from before the capture would otherwise land in the file.
    std::cout.flush();
    std::fflush(stdout);
    char name[] = "/tmp/veltrane-stdout-XXXXXX";
    mFileFd = mkstemp(name);
    if (mFileFd < 0)
        return;
    // The file lives on without a name until its last descriptor is closed.
    unlink(name);
    mSavedFd = dup(1);
    dup2(mFileFd, 1);
}

std::string StdoutCapture::stop() {
    if (mSavedFd < 0)
        return {};
    std::cout.flush();
    std::fflush(stdout);
    dup2(mSavedFd, 1);
    close(mSavedFd);
    mSavedFd = -1;
    std::string text;
    // Descriptor 1 shared this file offset, so it stands after the written text.
    lseek(mFileFd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n;
    while ((n = read(mFileFd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(mFileFd);
    mFileFd = -1;
    return text;
}
