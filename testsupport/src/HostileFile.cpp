// HostileFile: making FIFOs, device links, sparse files and folders under a file's name.
#include "HostileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes each kind with one system call that creates the name, plus ftruncate for the sparse file,
// and reports failure as false. kinds and name let a test loop over the cases and label them.
std::vector<HostileFile::Kind> HostileFile::kinds() {
    return {FIFO, ENDLESS_DEVICE, HUGE_SPARSE, FOLDER};
}

const char* HostileFile::name(Kind kind) {
    switch (kind) {
    case FIFO:
        return "fifo";
    case ENDLESS_DEVICE:
        return "endless device";
    case HUGE_SPARSE:
        return "huge sparse file";
    default:
        return "folder";
    }
}

// The unlink clears an old file or link, as mkfifo, symlink and mkdir refuse an existing name. It
// does not remove a folder, so make returns false there.
bool HostileFile::make(Kind kind, const std::string& fileName, std::uint64_t size) {
    ::unlink(fileName.c_str());
    switch (kind) {
    case FIFO:
        return ::mkfifo(fileName.c_str(), 0600) == 0;
    case ENDLESS_DEVICE:
        return ::symlink("/dev/zero", fileName.c_str()) == 0;
    case HUGE_SPARSE: {
        const int descriptor = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (descriptor < 0)
            return false;
        // Extending by ftruncate writes no data: the default size, 20 << 30, is 21474836480 bytes,
        // yet takes almost no disk space.
        const bool sized = ::ftruncate(descriptor, static_cast<off_t>(size)) == 0;
        ::close(descriptor);
        return sized;
    }
    default:
        return ::mkdir(fileName.c_str(), 0700) == 0;
    }
}
