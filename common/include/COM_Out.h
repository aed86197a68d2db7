// COM_Out: the output sink through which long computations report progress. This plain sink
// writes to standard output; the GUI's progress window derives from it.
#pragma once

#include "COM_Object.h"

#include <cstdint>
#include <string>

class COM_Out : public virtual COM_Object {
public:
    static COM_Out* New() { return new COM_Out(); }

    // Each writes its value with no separator and no line end.
    virtual void printInt(int i) { print(static_cast<std::int32_t>(i)); }
    virtual void printReal(double x) { print(x); }
    virtual void printString(const std::string& s) { print(s); }

    /// Decimal text.
    void print(std::int32_t i);
    /// Unsigned decimal text.
    void print(std::uint32_t i);
    /// Exponent form, width 8, precision 6.
    void print(double x);
    void print(const std::string& s);

protected:
    COM_Out() { setType("COM_Out"); }
    ~COM_Out() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
};
