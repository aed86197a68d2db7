// Packing, range check, blends and the text form of COM_Color.
#include "COM_Color.h"

#include "COM_Integer.h"
#include "COM_String.h"

#include <algorithm>
#include <cstdio>

// Keeps a colour as one 32-bit value, alpha in the top byte, then red, green and blue, and
// converts it to and from components, text and byte arrays. Separate components go through pack,
// which keeps the low 8 bits of each number, and testColorValueRange, which only reports on
// standard output, so an out-of-range component is stored wrapped. Blending, brighter and darker
// compute new components and store them through setColor, which makes the result opaque.
COM_Color::COM_Color(int r, int g, int b, int a) : mValue(pack(r, g, b, a)) {
    setType("COM_Color");
    testColorValueRange(r, g, b, a);
}

COM_Color::COM_Color(int rgb)
    : mValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(rgb) | 0xFF000000u)) {
    setType("COM_Color");
}

// Takes the form toString writes or a bare list: "Color[10,20,30]" is cut to "10,20,30]" before it
// is split at the commas.
COM_Color::COM_Color(const std::string& value) {
    setType("COM_Color");
    const std::size_t bracket = value.find('[');
    COM_String* text =
        COM_String::New(bracket == std::string::npos ? value : value.substr(bracket + 1));
    text->tokenize(",");
    // The "]" after the blue digits is left behind by the integer reader; a missing
    // component reads as 0.
    const int red = COM_Integer::parseInt(text->nextToken());
    const int green = COM_Integer::parseInt(text->nextToken());
    const int blue = COM_Integer::parseInt(text->nextToken());
    text->Delete();
    setColor(red, green, blue);
}

std::int32_t COM_Color::pack(int r, int g, int b, int a) {
    // (255, 128, 0, 255) gives 0xFFFF8000; a component of 256 packs as 0 and -1 as 255.
    const std::uint32_t value = (static_cast<std::uint32_t>(a) & 0xFFu) << 24 |
                                (static_cast<std::uint32_t>(r) & 0xFFu) << 16 |
                                (static_cast<std::uint32_t>(g) & 0xFFu) << 8 |
                                (static_cast<std::uint32_t>(b) & 0xFFu);
    return static_cast<std::int32_t>(value);
}

// The caller owns the array and must free it with delete[].
unsigned char* COM_Color::getRGBToArray() const {
    return new unsigned char[3]{static_cast<unsigned char>(getRed()),
                                static_cast<unsigned char>(getGreen()),
                                static_cast<unsigned char>(getBlue())};
}

void COM_Color::setColor(int r, int g, int b) {
    mValue = pack(r, g, b, 255);
    testColorValueRange(r, g, b, 255);
}

void COM_Color::setColor(const COM_Color& c0, const COM_Color& c1, float f) {
    const float x = f <= 0.0f ? 0.0f : (f >= 1.0f ? 1.0f : f);
    // The cast truncates, so halfway from 0 to 255 gives 127.
    auto blend = [x](int from, int to) { return static_cast<int>(to * x + from * (1.0f - x)); };
    setColor(blend(c0.getRed(), c1.getRed()), blend(c0.getGreen(), c1.getGreen()),
             blend(c0.getBlue(), c1.getBlue()));
}

void COM_Color::brighter(COM_Color& color) const {
    int r = getRed();
    int g = getGreen();
    int b = getBlue();
    // The smallest component that dividing by FACTOR can still raise.
    constexpr int i = static_cast<int>(1.0 / (1.0 - FACTOR));
    // Black needs its own case because brighten leaves a zero component at 0, which keeps an
    // absent component absent in other colours.
    if (r == 0 && g == 0 && b == 0) {
        color.setColor(i, i, i);
        return;
    }
    // Components below i would truncate back to themselves: with a FACTOR of 0.7, i is 3, and 2 /
    // 0.7 gives 2 again while 3 / 0.7 gives 4.
    auto brighten = [](int c) {
        if (c > 0 && c < i)
            c = i;
        return std::min(static_cast<int>(c / FACTOR), 255);
    };
    color.setColor(brighten(r), brighten(g), brighten(b));
}

void COM_Color::darker(COM_Color& color) const {
    auto darken = [](int c) { return std::max(static_cast<int>(c * FACTOR), 0); };
    color.setColor(darken(getRed()), darken(getGreen()), darken(getBlue()));
}

bool COM_Color::testColorValueRange(int r, int g, int b, int a) {
    std::string outside;
    // Compared as unsigned, so a negative component is out of range too.
    const struct {
        int value;
        const char* name;
    } components[] = {{a, " Alpha"}, {r, " Red"}, {g, " Green"}, {b, " Blue"}};
    // For (300, 0, -1, 255) the names collected are " Red Blue".
    for (const auto& component : components)
        if (static_cast<unsigned int>(component.value) > 255u)
            outside += component.name;
    if (outside.empty())
        return true;
    const std::string line =
        "COLOR ERROR:Color parameter outside of expected range:" + outside + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    return false;
}

std::string COM_Color::toString() const {
    return "Color[" + COM_Integer::toString(getRed()) + "," + COM_Integer::toString(getGreen()) +
           "," + COM_Integer::toString(getBlue()) + "]";
}
