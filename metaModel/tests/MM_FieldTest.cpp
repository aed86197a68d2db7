// Tests of MM_Value and MM_Field: value management, the stored text forms of typed members
// and their reading back.
#include "MM_Field.h"
#include "LeakCheckedTest.h"
#include "LocaleGuard.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Each test builds its own field, compares what the field stores or reads back with fixed texts,
// and gives up the references it made with Delete, so that the leak check of the base class finds
// nothing left. Values go in through setMetaValues or addToMetaValues and come out through
// getFromMetaValues, getMetaValues or toString, which must agree with one another. Reference
// counts are compared where ownership is the point of the test.
class MM_FieldTest : public LeakCheckedTest {};

// Reads the field into strings, which shows the stored form in stored order without turning it
// into numbers.
std::vector<std::string> texts(const MM_Field& field) {
    std::vector<std::string> result;
    field.getFromMetaValues(result);
    return result;
}

TEST_F(MM_FieldTest, SameValueObjectIsAddedOnceButEqualTextsTwice) {
    MM_Field* field = MM_Field::New("x");
    MM_Value* a = MM_Value::New();
    MM_Value* b = MM_Value::New();
    a->setValue("5");
    b->setValue("5");
    field->addToMetaValues(a);
    field->addToMetaValues(a);
    field->addToMetaValues(b);
    field->addToMetaValues(static_cast<MM_Value*>(nullptr));
    // Identity decides, not content: the second add of a and the null change nothing, while b
    // counts although its text equals that of a. The count of 2 on a is the creator's reference
    // and one from the field; a repeated add takes no second one.
    EXPECT_EQ(field->getCardinality(), 2u);
    EXPECT_EQ(a->getReferenceCount(), 2);

    field->removeFromMetaValues(a);
    EXPECT_EQ(field->getCardinality(), 1u);
    EXPECT_EQ(a->getReferenceCount(), 1);
    field->removeFromMetaValues(a); // absent: nothing
    EXPECT_EQ(field->getCardinality(), 1u);

    a->Delete();
    b->Delete();
    field->Delete(); // releases b, the last value it holds
}

TEST_F(MM_FieldTest, WritersAppendAfterValuesAlreadyThere) {
    MM_Field* field = MM_Field::New("mValues");
    field->setMetaValues(std::vector<std::int32_t>{1, 2});
    // A second write does not replace the first, so a caller wanting just the new values has to
    // call resetMetaValues before it.
    field->setMetaValues(std::vector<std::int32_t>{3});
    EXPECT_EQ(texts(*field), (std::vector<std::string>{"1", "2", "3"}));
    std::vector<std::int32_t> back;
    field->getFromMetaValues(back);
    EXPECT_EQ(back, (std::vector<std::int32_t>{1, 2, 3}));
    field->resetMetaValues();
    EXPECT_EQ(field->getCardinality(), 0u);
    field->Delete();
}

TEST_F(MM_FieldTest, EmptyFieldLeavesSingleTargetAndEmptiesVector) {
    MM_Field* field = MM_Field::New("x");
    std::string single = "kept";
    // A single target has no way to show "no value", so it keeps what it held, and a caller can
    // preset a default. A vector can show it, by being emptied.
    field->getFromMetaValue(single);
    EXPECT_EQ(single, "kept");
    std::vector<double> values{1.0, 2.0};
    field->getFromMetaValues(values);
    EXPECT_TRUE(values.empty());
    field->Delete();
}

// Text forms as documents hold them; reals keep seven significant digits.
TEST_F(MM_FieldTest, RealsAreWrittenInExponentFormWithSevenDigits) {
    // The first case loses digits: 12.3456789 is stored as 1.234568e+01 and returns as 12.34568.
    // The others fit in seven digits and return unchanged. The last one needs a three-digit
    // exponent.
    const struct {
        double value;
        const char* text;
        double readBack;
    } cases[] = {
        {12.3456789, "1.234568e+01", 12.34568},
        {0.0, "0.000000e+00", 0.0},
        {0.1, "1.000000e-01", 0.1},
        {-2.5e-300, "-2.500000e-300", -2.5e-300},
    };
    for (const auto& c : cases) {
        MM_Field* field = MM_Field::New("r");
        field->setMetaValues(std::vector<double>{c.value});
        EXPECT_EQ(texts(*field)[0], c.text);
        std::vector<double> back;
        field->getFromMetaValues(back);
        EXPECT_DOUBLE_EQ(back[0], c.readBack) << c.text;
        field->Delete();
    }
}

TEST_F(MM_FieldTest, ComplexIsWrittenAsBothPartsInParentheses) {
    MM_Field* field = MM_Field::New("c");
    field->setMetaValues(std::vector<std::complex<double>>{{1.0, -2.0}});
    EXPECT_EQ(texts(*field)[0], "(1.000000e+00,-2.000000e+00)");
    std::vector<std::complex<double>> back;
    field->getFromMetaValues(back);
    // Exact comparison works here because 1 and -2 survive the seven-digit form without rounding.
    EXPECT_EQ(back[0], std::complex<double>(1.0, -2.0));
    field->Delete();
}

TEST_F(MM_FieldTest, IntegersKeepTheir32BitPattern) {
    MM_Field* field = MM_Field::New("u");
    // Unsigned values are stored as the signed number with the same 32 bits: 4294967295 has all
    // bits set and becomes -1, and 2147483648 has just the top bit and becomes -2147483648.
    // Reading undoes this, while 7 is the same either way.
    field->setMetaValues(std::vector<std::uint32_t>{4294967295u, 2147483648u, 7u});
    EXPECT_EQ(texts(*field), (std::vector<std::string>{"-1", "-2147483648", "7"}));
    std::vector<std::uint32_t> back;
    field->getFromMetaValues(back);
    EXPECT_EQ(back, (std::vector<std::uint32_t>{4294967295u, 2147483648u, 7u}));

    // Members declared long / unsigned long are 32-bit values whatever the platform's width.
    field->resetMetaValues();
    field->setMetaValues(std::vector<unsigned long>{4294967295ul});
    field->setMetaValues(std::vector<long>{-5});
    EXPECT_EQ(texts(*field), (std::vector<std::string>{"-1", "-5"}));
    unsigned long u = 0;
    long l = 0;
    MM_Field::castValue(u, "-1");
    MM_Field::castValue(l, "-5");
    // Where unsigned long has 64 bits, converting -1 directly would give a far larger number; the
    // result must stay within 32 bits.
    EXPECT_EQ(u, 4294967295ul);
    EXPECT_EQ(l, -5);
    field->Delete();
}

TEST_F(MM_FieldTest, BytesAndFlagsReadTheirLowBits) {
    // A byte keeps the low eight bits of the number: 300 is 256 + 44 and gives 44, and -1 gives
    // 255. A flag looks at the whole number, so 256 is true although its byte is 0. Text that is
    // no number counts as 0.
    const struct {
        const char* text;
        unsigned char byte;
        bool flag;
    } cases[] = {
        {"256", 0, true}, {"300", 44, true}, {"-1", 255, true},
        {"2", 2, true},   {"0", 0, false},   {"abc", 0, false},
    };
    for (const auto& c : cases) {
        // Both targets start with a value that is not the expected one, so a cast that leaves its
        // target alone fails the test.
        unsigned char byte = 99;
        bool flag = !c.flag;
        MM_Field::castValue(byte, c.text);
        MM_Field::castValue(flag, c.text);
        EXPECT_EQ(byte, c.byte) << c.text;
        EXPECT_EQ(flag, c.flag) << c.text;
    }
    MM_Field* field = MM_Field::New("b");
    // Bytes are stored as decimal numbers rather than characters, and flags as 1 or 0.
    field->setMetaValues(std::vector<unsigned char>{0, 255});
    field->setMetaValues(std::vector<bool>{true, false});
    EXPECT_EQ(texts(*field), (std::vector<std::string>{"0", "255", "1", "0"}));
    field->Delete();
}

TEST_F(MM_FieldTest, TextFormsDoNotFollowTheLocale) {
    LocaleGuard comma(LocaleGuard::COMMA_LOCALE);
    // The skip leaves the test before a field is made, so nothing remains to be released.
    if (!comma.ok())
        GTEST_SKIP() << "no decimal-comma locale on this machine";
    MM_Field* field = MM_Field::New("r");
    field->setMetaValues(std::vector<double>{1.5});
    EXPECT_EQ(texts(*field)[0], "1.500000e+00");
    double back = 0;
    // The exponent letter D is read like E, and the point stays the decimal sign under a comma
    // locale: 2.5D-1 is 0.25.
    MM_Field::castValue(back, "2.5D-1");
    EXPECT_DOUBLE_EQ(back, 0.25);
    field->Delete();
}

TEST_F(MM_FieldTest, ObjectsAreNamedByIdentityStringAndNullElementsSkipped) {
    MM_Field* field = MM_Field::New("mValues");
    COM_Array<MM_Value>* values = COM_Array<MM_Value>::New();
    MM_Value* a = MM_Value::New();
    values->add(a);
    // The array is now a, null, a. The null leaves no empty text behind, yet both entries of a are
    // written, since names are stored per element and not per object.
    values->insert(1, static_cast<MM_Value*>(nullptr));
    values->add(a);
    field->setMetaValues(*values);
    EXPECT_EQ(texts(*field), (std::vector<std::string>(2, a->getIdentityString())));

    COM_Map<unsigned char, MM_Value>* byByte = COM_Map<unsigned char, MM_Value>::New();
    // The keys go in as 200, 7 and are written as 7, 200. That is numeric order; sorted as texts,
    // "200" would come first.
    byByte->put(200, a);
    byByte->put(7, a);
    field->resetMetaValues();
    field->setMetaValues(*byByte);
    ASSERT_EQ(field->getCardinality(), 2u);
    EXPECT_EQ(field->getMetaValues()[0].getKey(), "7");
    EXPECT_EQ(field->getMetaValues()[1].getKey(), "200");
    EXPECT_EQ(field->getMetaValues()[1].getValue(), a->getIdentityString());

    COM_Array<COM_String>* ids = COM_Array<COM_String>::New();
    field->getFromMetaValues(*ids);
    ASSERT_EQ(ids->size(), 2u);
    EXPECT_EQ((*ids)[1].getString(), a->getIdentityString());

    ids->Delete();
    byByte->Delete();
    values->Delete();
    a->Delete();
    field->Delete();
}

TEST_F(MM_FieldTest, LaterEqualKeyWinsWhenReadIntoAMap) {
    MM_Field* field = MM_Field::New("m");
    field->setMetaValues(std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}});
    MM_Value* repeat = MM_Value::New();
    repeat->setKey("a");
    repeat->setValue("3");
    // The field now holds a=1, b=2, a=3. A field accepts equal keys; they are merged when it is
    // read into a map, where the last one wins.
    field->addToMetaValues(repeat);
    repeat->Delete();
    EXPECT_EQ(field->getMetaValues()[0].getKey(), "a"); // written in key order

    // The stale entry must vanish: reading replaces the content of the map instead of merging into
    // it.
    std::map<std::string, std::string> read{{"stale", "x"}};
    field->getFromMetaValues(read);
    EXPECT_EQ(read, (std::map<std::string, std::string>{{"a", "3"}, {"b", "2"}}));

    COM_Map<std::string, COM_String>* boxed = COM_Map<std::string, COM_String>::New();
    field->getFromMetaValues(*boxed);
    ASSERT_EQ(boxed->size(), 2u);
    EXPECT_EQ((*boxed)["a"].getString(), "3");
    boxed->Delete();
    field->Delete();
}

TEST_F(MM_FieldTest, TextForms) {
    MM_Value* value = MM_Value::New();
    value->setValue("5");
    EXPECT_EQ(value->toString(), "key: value:5\n");
    MM_Field* field = MM_Field::New("x");
    field->addToMetaValues(value);
    // The field prints its name, then the index and text of the value. The value ends with its own
    // line break and the field adds another, hence two at the end.
    EXPECT_EQ(field->toString(), "x\t 0:key: value:5\n\n");
    value->Delete();
    field->Delete();
}

} // namespace

namespace {

// Values written from a vector are kept as texts, not as value objects, until a caller asks for
// the objects; they read, print and number the objects made after them as value objects would.
TEST_F(MM_FieldTest, CompactValuesActAsValueObjects) {
    const std::uint32_t before = COM_Object::getObjectsNumber();
    MM_Field* compact = MM_Field::New("mValues");
    compact->setMetaValues(std::vector<double>{1.5, -2.0, 3e-300});
    // The field, its array of value objects, and one number for each value.
    EXPECT_EQ(COM_Object::getObjectsNumber() - before, 5u);

    // The same three texts as value objects, to serve as the reference for the compact field.
    MM_Field* objects = MM_Field::New("mValues");
    for (const char* text : {"1.500000e+00", "-2.000000e+00", "3.000000e-300"}) {
        MM_Value* value = MM_Value::New();
        value->setValue(text);
        objects->addToMetaValues(value);
        value->Delete();
    }
    EXPECT_EQ(compact->getCardinality(), 3u);
    EXPECT_EQ(compact->toString(), objects->toString());
    EXPECT_EQ(texts(*compact), texts(*objects));
    EXPECT_EQ(compact->getValueText(2), "3.000000e-300");
    EXPECT_EQ(compact->getValueKey(2), "");

    // A keyed value after them keeps the order; so do the objects asked for.
    compact->setMetaValues(std::map<std::string, std::string>{{"k", "v"}});
    ASSERT_EQ(compact->getCardinality(), 4u);
    EXPECT_EQ(compact->getValueKey(3), "k");
    // Asking for the array turns the kept texts into objects, which must stand before the keyed
    // value written after them.
    const COM_Array<MM_Value>& values = compact->getMetaValues();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].getValue(), "1.500000e+00");
    EXPECT_EQ(values[3].getValue(), "v");
    std::string first = "unchanged";
    compact->getFromMetaValue(first);
    EXPECT_EQ(first, "1.500000e+00");
    compact->resetMetaValues();
    EXPECT_EQ(compact->getCardinality(), 0u);
    compact->Delete();
    objects->Delete();
}

} // namespace
