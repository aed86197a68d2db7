// COM_InputFile: the checks made on a file before it is read, and its bounded stream buffer.
#include "COM_InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

// Opens a file for reading only if it is a regular file no larger than the limit, then serves its
// bytes as a stream buffer. The constructor makes the checks and leaves mDescriptor at -1 when
// they fail, which the destructor, takeFile and underflow take as nothing open. readAll drains the
// bytes through underflow, while takeFile passes the descriptor to a C stream instead.
COM_InputFile::COM_InputFile(const std::string& name, std::uint64_t limit) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer: the type is known only once open.
    mDescriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (mDescriptor < 0)
        return;
    struct stat info {};
    // Tests the open descriptor and not the name, so the file checked is the one read.
    if (::fstat(mDescriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        mStatus = NOT_REGULAR;
    } else if (static_cast<std::uint64_t>(info.st_size) > limit) {
        mStatus = TOO_LARGE;
    } else {
        mStatus = OPEN;
        mSize = static_cast<std::uint64_t>(info.st_size);
        // The limit, not the size, bounds the reading: a file that grows after the check still
        // yields at most limit bytes.
        mLeft = limit;
        const int flags = ::fcntl(mDescriptor, F_GETFL);
        if (flags >= 0)
            ::fcntl(mDescriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    if (mStatus != OPEN) {
        ::close(mDescriptor);
        mDescriptor = -1;
    }
    setg(mBuffer, mBuffer, mBuffer);
}

COM_InputFile::~COM_InputFile() {
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

// On success the caller owns the stream and must fclose it; if fdopen fails, the descriptor stays
// here for the destructor.
std::FILE* COM_InputFile::takeFile() {
    if (mDescriptor < 0)
        return nullptr;
    std::FILE* file = ::fdopen(mDescriptor, "r");
    if (file != nullptr)
        mDescriptor = -1;
    return file;
}

COM_InputFile::int_type COM_InputFile::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (mDescriptor < 0 || mLeft == 0)
        return traits_type::eof();
    const std::size_t wanted =
        mLeft < sizeof mBuffer ? static_cast<std::size_t>(mLeft) : sizeof mBuffer;
    ssize_t got = 0;
    do {
        got = ::read(mDescriptor, mBuffer, wanted);
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        return traits_type::eof();
    mLeft -= static_cast<std::uint64_t>(got);
    setg(mBuffer, mBuffer, mBuffer + got);
    return traits_type::to_int_type(*gptr());
}

void COM_InputFile::readAll(std::string& content) {
    if (mSize > 0)
        content.reserve(content.size() + static_cast<std::size_t>(mSize));
    while (underflow() != traits_type::eof()) {
        content.append(gptr(), egptr());
        // Marks the block as consumed; otherwise underflow would keep returning the same bytes and
        // the loop would not end.
        setg(mBuffer, egptr(), egptr());
    }
}

const char* COM_InputFile::reason(Status status) {
    switch (status) {
    case OPEN:
        return "";
    case MISSING:
        return "the file does not exist or can not be opened";
    case NOT_REGULAR:
        return "it is not a regular file";
    default:
        return "the file is larger than its size limit";
    }
}

std::string COM_InputFile::refusal(const std::string& name, Status status, std::uint64_t limit) {
    std::string text = name + " can not be read: " + reason(status);
    // Completes the sentence from reason, as in "its size limit of 100 bytes".
    if (status == TOO_LARGE)
        text += " of " + std::to_string(limit) + " bytes";
    return text;
}
