// COM_InputFile: a file that the program reads, opened only when it is a regular file of bounded
// size. Every reader of a document, list or result file opens through it, so that a FIFO never
// blocks, a device or a directory is never read, and a huge file is refused before anything is
// read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <streambuf>
#include <string>

class COM_InputFile : public std::streambuf {
public:
    enum Status {
        OPEN,        ///< a regular file within the limit, ready to be read
        MISSING,     ///< no file of that name, or it can not be opened
        NOT_REGULAR, ///< a FIFO, a device, a directory or a socket
        TOO_LARGE    ///< larger than the limit: nothing is read
    };

    /// Opens name when it is a regular file of at most limit bytes. Reading through the
    /// stream buffer stops at the end of the file, and at limit bytes should the file grow.
    COM_InputFile(const std::string& name, std::uint64_t limit);
    ~COM_InputFile() override;
    COM_InputFile(const COM_InputFile&) = delete;
    COM_InputFile& operator=(const COM_InputFile&) = delete;

    Status getStatus() const { return mStatus; }
    bool isOpen() const { return mStatus == OPEN; }
    /// The size of the file in bytes when it was opened.
    std::uint64_t getSize() const { return mSize; }
    /// The file as a stdio stream for the readers by chunks, which then own it (fclose); null
    /// unless open. The stream buffer reads nothing more afterwards.
    std::FILE* takeFile();
    /// All that is left of the file (up to the limit) appended to content.
    void readAll(std::string& content);

    /// An English key for why status keeps a file from being read (empty for OPEN).
    static const char* reason(Status status);
    /// "name can not be read: <reason>", with " of <limit> bytes" for a file too large.
    static std::string refusal(const std::string& name, Status status, std::uint64_t limit);

protected:
    int_type underflow() override;

private:
    int mDescriptor = -1;
    Status mStatus = MISSING;
    std::uint64_t mSize = 0;
    std::uint64_t mLeft = 0;
    char mBuffer[1 << 16];
};
