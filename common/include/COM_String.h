// COM_String: the counted text that lives in the object containers, its tokenizer, and the
// static conversions through which every stored value becomes text.
#pragma once

#include "COM_Object.h"

#include <complex>
#include <cstdint>
#include <string>

template <class T> class COM_Array;

class COM_String : public COM_Object {
public:
    static COM_String* New() { return new COM_String(); }
    static COM_String* New(const std::string& str) { return new COM_String(str); }

    void setString(const std::string& str) { mString = str; }
    std::string getString() const { return mString; }
    /// A copy of the held text in a new NUL-terminated array; see stringToCharArray.
    char* toCharArray() const { return stringToCharArray(mString); }
    std::string toString() const override { return mString; }

    /// Cuts the text at every occurrence of separator; empty pieces are dropped.
    void tokenize(const std::string& separator);
    /// Cuts the text at the current separator (" " unless set) and restarts the reading.
    void tokenize();
    bool hasNextToken() const;
    /// The next token of the last tokenize; the empty text once every token has been read.
    std::string nextToken();
    std::uint32_t tokensCount() const;

    // The text forms in which values are stored. Integers are 32-bit; unsigned values of 2^31
    // and above are written negative (4294967295 gives -1) and read back by
    // COM_Integer::parseInt to the same unsigned value.
    static std::string toString(std::int32_t value);
    static std::string toString(std::uint32_t value);
    static std::string toString(unsigned char value);
    /// "1" or "0".
    static std::string toString(bool value);
    /// Width 8, precision 6, exponent form.
    static std::string toString(double value);
    /// "(re,im)" with width 7 and precision 6.
    static std::string toString(const std::complex<double>& value);
    static std::string toString(char value) { return std::string(1, value); }
    static std::string toString(const std::string& value) { return value; }
    /// Keeps a literal a text: without it "abc" would convert to bool and give "1".
    static std::string toString(const char* value) { return value != nullptr ? value : ""; }

    /// A new array holding the text and a NUL; the caller frees it with delete[].
    static char* stringToCharArray(const std::string& name);

protected:
    COM_String() : COM_String(std::string()) {}
    explicit COM_String(const std::string& str);
    COM_String(const COM_String&) = delete;
    COM_String& operator=(const COM_String&) = delete;
    ~COM_String() override;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    std::string mString;
    std::string mSeparator = " ";
    int mTokenIndex = 0;
    /// Owned; holds one reference on each token.
    COM_Array<COM_String>* mTokenizer;
};
