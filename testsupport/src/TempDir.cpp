// Temporary folders for tests.
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// Makes a uniquely named folder and removes its tree on destruction. mkdtemp replaces the X
// characters inside pattern itself; if it fails, mPath stays empty and the destructor removes
// nothing.
TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veltrane-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        mPath = pattern;
}

TempDir::~TempDir() {
    if (!mPath.empty()) {
        std::error_code ignored;
        // With the error_code overload a failed removal is not thrown out of the destructor.
        std::filesystem::remove_all(mPath, ignored);
    }
}

std::string TempDir::read(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void TempDir::write(const std::string& fileName, const std::string& bytes) {
    std::ofstream out(fileName, std::ios::binary);
    out << bytes;
}
