// COM_Integer: a counted 32-bit integer and the static integer <-> text conversions
// (decimal, any base from 2 to 36) that every number in the system's texts goes through.
#pragma once

#include "COM_Object.h"

#include <cstdint>
#include <string>

class COM_Integer : public COM_Object {
public:
    static COM_Integer* New() { return new COM_Integer(); }
    static COM_Integer* New(std::int32_t value) { return new COM_Integer(value); }

    void setInteger(std::int32_t value) { mInteger = value; }
    std::int32_t getInteger() const { return mInteger; }

    std::string toString() const override { return toString(mInteger); }

    /// Writes the digits of val in base (2 to 36) into buf, NUL-terminated; a negative value
    /// keeps its sign. buf needs LTOA_BUFFER_SIZE characters. Returns a pointer to the NUL;
    /// a base outside 2..36 writes only the NUL at buf.
    static char* ltoa(std::int32_t val, char* buf, int base);
    /// Sign, 32 binary digits and the NUL.
    static constexpr int LTOA_BUFFER_SIZE = 34;

    static std::string toString(std::int32_t i);
    /// Decimal text of i with "0" put in front (of the sign too) until it is n characters long.
    static std::string toString(int n, std::int32_t i);
    static std::string toHexString(std::int32_t i);
    static std::string toBinString(std::int32_t i);

    /// Decimal text to integer: leading blanks, optional sign, digits up to the first other
    /// character, 0 without digits. The 64-bit value read keeps its low 32 bits, so the text of
    /// an unsigned value of 2^31 or more (positive or written negative) reads back unchanged.
    static std::int32_t parseInt(const std::string& name);
    /// Value of the digit string str in base p (digits 0-9 then A-Z), wrapping at 32 bits.
    /// Characters are not checked.
    static std::uint32_t turnIntoPBase(const std::string& str, std::uint32_t p);

protected:
    COM_Integer() : COM_Integer(0) {}
    explicit COM_Integer(std::int32_t value) : mInteger(value) { setType("COM_Integer"); }
    ~COM_Integer() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    std::int32_t mInteger;
};
