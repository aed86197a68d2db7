// COM_Color: a colour packed as alpha, red, green and blue bytes in one 32-bit value, with a
// range check and the text form Color[r,g,b] in which plot files keep curve colours.
#pragma once

#include "COM_Object.h"

#include <cstdint>
#include <string>

class COM_Color : public COM_Object {
public:
    /// Scale of brighter and darker.
    static constexpr double FACTOR = 0.7;

    static COM_Color* New() { return new COM_Color(); }
    static COM_Color* New(int r, int g, int b) { return new COM_Color(r, g, b); }
    static COM_Color* New(int r, int g, int b, int a) { return new COM_Color(r, g, b, a); }
    /// rgb with its alpha byte forced to 255.
    static COM_Color* New(int rgb) { return new COM_Color(rgb); }
    /// Reads the text form Color[r,g,b]; alpha 255.
    static COM_Color* New(const std::string& value) { return new COM_Color(value); }
    /// The red, green and blue of c with alpha 255, whatever the alpha of c.
    static COM_Color* New(const COM_Color& c) {
        return new COM_Color(c.getRed(), c.getGreen(), c.getBlue());
    }

    int getRed() const { return (mValue >> 16) & 0xFF; }
    int getGreen() const { return (mValue >> 8) & 0xFF; }
    int getBlue() const { return mValue & 0xFF; }
    int getAlpha() const { return static_cast<int>(static_cast<std::uint32_t>(mValue) >> 24); }
    /// The packed value, alpha in the top byte (so an opaque colour is negative).
    int getRGB() const { return mValue; }
    /// A new array of red, green and blue; the caller frees it with delete[].
    unsigned char* getRGBToArray() const;

    /// Alpha 255 and the low byte of each component; reports components outside 0 to 255.
    void setColor(int r, int g, int b);
    /// Copies the packed value of c, alpha included.
    void setColor(const COM_Color& c) { mValue = c.mValue; }
    void setColor(const COM_Color* c) {
        if (c != nullptr)
            setColor(*c);
    }
    /// c0 blended into c1 by f clamped to [0, 1] (0 gives c0, 1 gives c1); alpha 255.
    void setColor(const COM_Color& c0, const COM_Color& c1, float f);
    /// Writes a brighter version of this colour into color (alpha 255); this one is unchanged.
    void brighter(COM_Color& color) const;
    /// Writes a darker version of this colour into color (alpha 255); this one is unchanged.
    void darker(COM_Color& color) const;
    /// Same packed value, alpha included.
    bool isEquals(const COM_Color& c) const { return mValue == c.mValue; }

    /// True when all four lie in 0 to 255; otherwise prints one "COLOR ERROR:" line naming
    /// the components outside that range and returns false.
    static bool testColorValueRange(int r, int g, int b, int a);

    /// "Color[r,g,b]"; alpha is not written.
    std::string toString() const override;

protected:
    COM_Color() { setType("COM_Color"); }
    COM_Color(int r, int g, int b, int a);
    COM_Color(int r, int g, int b) : COM_Color(r, g, b, 255) {}
    explicit COM_Color(int rgb);
    explicit COM_Color(const std::string& value);
    ~COM_Color() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    static std::int32_t pack(int r, int g, int b, int a);

    std::int32_t mValue = 0;
};
