// A temporary folder made for one test and removed with everything in it afterwards.
#pragma once

#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder's path, without a trailing slash.
    const std::string& path() const { return mPath; }
    /// path() + "/" + name.
    std::string file(const std::string& name) const { return mPath + "/" + name; }
    /// Whole contents of a file as bytes (empty when it cannot be read).
    static std::string read(const std::string& fileName);
    static void write(const std::string& fileName, const std::string& bytes);

private:
    std::string mPath;
};
