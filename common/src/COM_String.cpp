// Tokenizer and value-to-text conversions of COM_String.
#include "COM_String.h"

#include "COM_Array.h"
#include "COM_Complex.h"
#include "COM_Integer.h"
#include "COM_Real.h"

#include <cstring>

// Cuts a text into tokens and converts numbers to text. tokenize() refills the token array and
// rewinds the index; hasNextToken() and nextToken() then walk the array once from the front, so a
// second walk needs another tokenize(). Each string creates its own array here and gives it up in
// the destructor.
COM_String::COM_String(const std::string& str)
    : mString(str), mTokenizer(COM_Array<COM_String>::New()) {
    setType("COM_String");
}

COM_String::~COM_String() {
    mTokenizer->Delete();
}

void COM_String::tokenize(const std::string& separator) {
    mSeparator = separator;
    tokenize();
}

void COM_String::tokenize() {
    mTokenizer->setSize(0);
    auto addToken = [this](const std::string& piece) {
        COM_String* token = COM_String::New(piece);
        mTokenizer->add(token);
        token->Delete(); // the array is the only holder
    };
    // An empty separator cuts nothing (searching for it would never advance).
    std::size_t begin = 0;
    if (!mSeparator.empty()) {
        for (std::size_t p = mString.find(mSeparator); p != std::string::npos;
             p = mString.find(mSeparator, begin)) {
            // Empty pieces are skipped, so leading, doubled or trailing separators give no token:
            // "-a--b" cut at "-" gives "a" and "b".
            if (p > begin)
                addToken(mString.substr(begin, p - begin));
            begin = p + mSeparator.size();
        }
    }
    if (begin < mString.size())
        addToken(mString.substr(begin));
    mTokenIndex = 0;
}

bool COM_String::hasNextToken() const {
    return mTokenIndex >= 0 && static_cast<unsigned long>(mTokenIndex) < mTokenizer->size();
}

std::string COM_String::nextToken() {
    if (!hasNextToken())
        return std::string();
    return mTokenizer->get(static_cast<unsigned long>(mTokenIndex++))->toString();
}

std::uint32_t COM_String::tokensCount() const {
    return static_cast<std::uint32_t>(mTokenizer->size());
}

std::string COM_String::toString(std::int32_t value) {
    return COM_Integer::toString(value);
}

// The value passes through a signed 32-bit integer, so 4294967295 is written as "-1"; parsing that
// and casting back to unsigned restores it.
std::string COM_String::toString(std::uint32_t value) {
    return COM_Integer::toString(static_cast<std::int32_t>(value));
}

std::string COM_String::toString(unsigned char value) {
    return COM_Integer::toString(value);
}

std::string COM_String::toString(bool value) {
    return COM_Integer::toString(value ? 1 : 0);
}

std::string COM_String::toString(double value) {
    return COM_Real::toString(value);
}

std::string COM_String::toString(const std::complex<double>& value) {
    return COM_Complex::toString(value);
}

// The caller owns the buffer and must free it with delete[]. Copying size() + 1 bytes takes the
// closing null along.
char* COM_String::stringToCharArray(const std::string& name) {
    char* array = new char[name.size() + 1];
    std::memcpy(array, name.c_str(), name.size() + 1);
    return array;
}
