// Packing, range report, text form and shading of COM_Color.
#include "COM_Color.h"
#include "LeakCheckedTest.h"
#include "StdoutCapture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks how colors are packed, reported, written, copied and shaded. Colors made through keep()
// are recorded in a list and released at teardown, before the base teardown runs. rgba() turns a
// color into one text in the order red, green, blue, alpha, so an expectation covers all four
// components at once. The capture object collects standard output between start() and stop(),
// which lets tests compare the exact range report or see that none was printed.
class ColorTest : public LeakCheckedTest {
protected:
    void TearDown() override {
        for (COM_Color* color : made)
            color->Delete();
        LeakCheckedTest::TearDown();
    }
    COM_Color* keep(COM_Color* color) {
        made.push_back(color);
        return color;
    }
    static std::string rgba(const COM_Color& c) {
        return std::to_string(c.getRed()) + "," + std::to_string(c.getGreen()) + "," +
               std::to_string(c.getBlue()) + "," + std::to_string(c.getAlpha());
    }

    std::vector<COM_Color*> made;
    StdoutCapture capture;
};

TEST_F(ColorTest, ConstructorsPackAlphaRedGreenBlue) {
    capture.start();
    COM_Color* none = keep(COM_Color::New());
    COM_Color* rgb = keep(COM_Color::New(1, 2, 3));
    // A single integer is read as packed components: 258 is 1 * 256 + 2, so green is 1 and blue is
    // 2. Alpha becomes 255 although the number has no bits there.
    COM_Color* packed = keep(COM_Color::New(258));
    COM_Color* translucent = keep(COM_Color::New(10, 20, 30, 40));
    EXPECT_EQ(capture.stop(), "");

    EXPECT_EQ(rgba(*none), "0,0,0,0");
    EXPECT_EQ(none->getRGB(), 0);
    EXPECT_EQ(rgba(*rgb), "1,2,3,255");
    EXPECT_EQ(rgb->getRGB(), static_cast<int>(0xFF010203u));
    // Alpha fills the top byte, so an opaque color sets the sign bit and its packed int is
    // negative. Code must not take a negative value for an error.
    EXPECT_LT(rgb->getRGB(), 0);
    EXPECT_EQ(rgba(*packed), "0,1,2,255");
    EXPECT_EQ(rgba(*translucent), "10,20,30,40");
    EXPECT_TRUE(none->instanceOf("COM_Color"));

    // The byte array belongs to the caller and is released with delete[], hence the array form of
    // unique_ptr. It holds red, green and blue.
    std::unique_ptr<unsigned char[]> bytes(rgb->getRGBToArray());
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 3);
}

// A bad component is reported but still stored modulo 256: 300 becomes 44, 999 becomes 231, -1
// becomes 255 and 256 becomes 0. The report lists alpha first, then red, green and blue. A null
// names entry marks a row that is in range and must print nothing.
TEST_F(ColorTest, OutOfRangeComponentsAreReportedAndKeepTheirLowByte) {
    const struct {
        int r, g, b, a;
        const char* names;
        const char* kept;
    } cases[] = {
        {256, 0, 0, 255, " Red", "0,0,0,255"},
        {0, 0, 0, -1, " Alpha", "0,0,0,255"},
        {300, 0, -1, 255, " Red Blue", "44,0,255,255"},
        {-1, 999, -1, 256, " Alpha Red Green Blue", "255,231,255,0"},
        {0, 255, 0, 0, nullptr, "0,255,0,0"},
    };
    for (const auto& c : cases) {
        capture.start();
        COM_Color* color = keep(COM_Color::New(c.r, c.g, c.b, c.a));
        const std::string printed = capture.stop();
        EXPECT_EQ(printed, c.names == nullptr ? std::string()
                                              : std::string("COLOR ERROR:Color parameter outside "
                                                            "of expected range:") +
                                                    c.names + "\n");
        EXPECT_EQ(rgba(*color), c.kept);
        EXPECT_EQ(COM_Color::testColorValueRange(c.r, c.g, c.b, c.a), c.names == nullptr);
    }
    capture.start();
    keep(COM_Color::New())->setColor(0, 256, 0);
    EXPECT_EQ(capture.stop(), "COLOR ERROR:Color parameter outside of expected range: Green\n");
}

// The text leaves alpha out, so the 10 given here is lost and reading back yields 255. The
// "Color[...]" wrapper is optional when reading.
TEST_F(ColorTest, TextFormRoundTripsWithoutAlpha) {
    COM_Color* color = keep(COM_Color::New(255, 0, 128, 10));
    EXPECT_EQ(color->toString(), "Color[255,0,128]");
    COM_Color* read = keep(COM_Color::New(color->toString()));
    EXPECT_EQ(rgba(*read), "255,0,128,255");
    EXPECT_EQ(rgba(*keep(COM_Color::New(std::string("1,2,3")))), "1,2,3,255");
    // Fewer parts than written: the missing components read as 0.
    EXPECT_EQ(rgba(*keep(COM_Color::New(std::string("Color[5]")))), "5,0,0,255");
    EXPECT_EQ(rgba(*keep(COM_Color::New(std::string("")))), "0,0,0,255");
}

// The two ways of copying differ: New() from a color resets alpha to 255, while setColor() from a
// color takes its alpha of 40. A null pointer leaves the target as it was, and setting three
// components makes it opaque again.
TEST_F(ColorTest, CopiesAndSetters) {
    COM_Color* source = keep(COM_Color::New(10, 20, 30, 40));
    EXPECT_EQ(rgba(*keep(COM_Color::New(*source))), "10,20,30,255");
    COM_Color* target = keep(COM_Color::New());
    target->setColor(*source);
    EXPECT_EQ(rgba(*target), "10,20,30,40");
    EXPECT_TRUE(target->isEquals(*source));
    target->setColor(static_cast<const COM_Color*>(nullptr));
    EXPECT_EQ(rgba(*target), "10,20,30,40");
    target->setColor(1, 2, 3);
    EXPECT_EQ(rgba(*target), "1,2,3,255");
    EXPECT_FALSE(target->isEquals(*source));
}

// Factors below 0 act as 0 and give the first color; those above 1 act as 1 and give the second.
// Fractions are cut, so half of 255 is 127. The result is opaque even when a source has alpha 7.
TEST_F(ColorTest, BlendClampsItsFactor) {
    COM_Color* black = keep(COM_Color::New(0, 0, 0));
    COM_Color* white = keep(COM_Color::New(255, 255, 255));
    COM_Color* other = keep(COM_Color::New(200, 100, 40, 7));
    COM_Color* result = keep(COM_Color::New());
    const struct {
        const COM_Color* c0;
        const COM_Color* c1;
        float f;
        const char* expected;
    } cases[] = {{black, white, 0.5f, "127,127,127,255"}, {black, white, -1.0f, "0,0,0,255"},
                 {black, white, 2.0f, "255,255,255,255"}, {black, other, 0.25f, "50,25,10,255"},
                 {other, black, 0.0f, "200,100,40,255"},  {black, other, 1.0f, "200,100,40,255"}};
    for (const auto& c : cases) {
        result->setColor(*c.c0, *c.c1, c.f);
        EXPECT_EQ(rgba(*result), c.expected) << c.f;
    }
}

// The expected values fit a factor of 0.7 with fractions cut: 100 / 0.7 gives 142, 200 / 0.7 is
// capped at 255, and 101 * 0.7 gives 70. Brightening lifts components 1 and 2 to 3 first, giving
// 4, since they would otherwise barely move. Black turns into 3,3,3, but a zero beside a nonzero
// component stays 0.
TEST_F(ColorTest, BrighterAndDarker) {
    const struct {
        int r, g, b;
        const char* brighter;
        const char* darker;
    } cases[] = {{0, 0, 0, "3,3,3,255", "0,0,0,255"},
                 {1, 100, 200, "4,142,255,255", "0,70,140,255"},
                 {101, 51, 11, "144,72,15,255", "70,35,7,255"},
                 {0, 0, 2, "0,0,4,255", "0,0,1,255"}};
    COM_Color* result = keep(COM_Color::New());
    for (const auto& c : cases) {
        COM_Color* color = keep(COM_Color::New(c.r, c.g, c.b, 9));
        color->brighter(*result);
        EXPECT_EQ(rgba(*result), c.brighter);
        color->darker(*result);
        EXPECT_EQ(rgba(*result), c.darker);
        EXPECT_EQ(color->getAlpha(), 9);
    }
}

} // namespace
