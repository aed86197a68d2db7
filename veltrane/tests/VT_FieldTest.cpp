// Tests of the field storage: reshaping, copying values in, and persistence.
#include "EngineTest.h"

#include "MM_Field.h"
#include "TempDir.h"

#include <vector>

namespace {

using FieldTest = EngineTest;

// Copies size times dimension values out of the field's storage, so a field compares by content
// with a literal or another field, and a later change to the field does not touch the result.
std::vector<double> valuesOf(const VT_Field& field) {
    return std::vector<double>(field.getValues(),
                               field.getValues() + field.getSize() * field.getDimension());
}

TEST_F(FieldTest, NewFieldsAreZeroAndCopiesAreDeep) {
    VT_Field* field = VT_Field::New(3, 2);
    EXPECT_EQ(field->getSize(), 3u);
    EXPECT_EQ(field->getDimension(), 2u);
    EXPECT_EQ(valuesOf(*field), std::vector<double>(6, 0.0));
    // Writing through the pointer to point 1 reaches the storage itself: with two components per
    // point, component 1 of point 1 lies at 1 * 2 + 1 = 3.
    field->getValue(1)[1] = 4.0;
    EXPECT_EQ(field->getValue(1, 1), 4.0);
    EXPECT_EQ(field->getValues()[3], 4.0) << "component c of point p at p * dim + c";

    VT_Field* copy = VT_Field::New(*field);
    // The source changes after the copy was made; a copy that shared its storage would now read 5.
    field->getValue(1)[1] = 5.0;
    EXPECT_EQ(copy->getValue(1, 1), 4.0);
    EXPECT_EQ(copy->getSize(), 3u);
    EXPECT_NE(copy->getIdentityNumber(), field->getIdentityNumber());
    // The cast makes the argument a field pointer, and a null source yields a field of size 0.
    VT_Field* empty = VT_Field::New(static_cast<const VT_Field*>(nullptr));
    EXPECT_EQ(empty->getSize(), 0u);
    EXPECT_TRUE(empty->instanceOf("VT_Object"));
    EXPECT_TRUE(empty->instanceOf("VT_Field"));
    empty->Delete();
    copy->Delete();
    field->Delete();
}

TEST_F(FieldTest, SetDimensionsKeepsEachComponentAtItsPoint) {
    VT_Field* field = VT_Field::New(2, 1);
    field->getValues()[0] = 5;
    field->getValues()[1] = 7;
    // With a second component, the value of point p moves from place p to 2 * p, so the 7 of point
    // 1 goes from index 1 to index 2. The new components and the new third point are zero.
    field->setDimensions(3, 2);
    EXPECT_EQ(valuesOf(*field), (std::vector<double>{5, 0, 7, 0, 0, 0}));
    field->setDimensions(1, 1);
    EXPECT_EQ(valuesOf(*field), (std::vector<double>{5}));
    field->Delete();
}

TEST_F(FieldTest, SetValuesKeepsLargeEnoughStorageAndGrowsSmallStorage) {
    VT_Field* field = VT_Field::New(3, 1);
    field->getValues()[2] = 9;
    const double two[] = {1, 2};
    // Two values fit in the three places held, so the size stays 3; the 9 in the last place is
    // cleared, not kept.
    field->setValues(two, 2, 1);
    EXPECT_EQ(field->getSize(), 3u);
    EXPECT_EQ(valuesOf(*field), (std::vector<double>{1, 2, 0}));

    const double eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight values exceed the three places, so the field takes the shape of the source, 4 points
    // of 2 components.
    field->setValues(eight, 4, 2);
    EXPECT_EQ(field->getSize(), 4u);
    EXPECT_EQ(field->getDimension(), 2u);
    EXPECT_EQ(valuesOf(*field), (std::vector<double>(eight, eight + 8)));

    // Copying a field into itself changes nothing.
    field->setValues(*field);
    EXPECT_EQ(valuesOf(*field), (std::vector<double>(eight, eight + 8)));

    VT_Field* same = VT_Field::New(4, 2);
    same->setValues(field);
    EXPECT_EQ(valuesOf(*same), (std::vector<double>(eight, eight + 8)));
    same->Delete();
    field->Delete();
}

TEST_F(FieldTest, ADocumentRestoresShapeAndValues) {
    VT_Field* field = VT_Field::New(3, 2);
    // The values run from -1 to 1.5 in steps of one half, which binary and short decimal text both
    // hold exactly, so the comparison after loading can be exact.
    for (int i = 0; i < 6; ++i)
        field->getValues()[i] = 0.5 * i - 1;
    TempDir dir;
    TestFactory* factory = TestFactory::New();
    ASSERT_EQ(factory->save(dir.file("field.xml"), *field), 0);
    MM_Object* object = factory->load(dir.file("field.xml"));
    factory->Delete();
    auto* loaded = dynamic_cast<VT_Field*>(object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getSize(), 3u);
    EXPECT_EQ(loaded->getDimension(), 2u);
    EXPECT_EQ(valuesOf(*loaded), valuesOf(*field));
    object->Delete();
    field->Delete();
}

TEST_F(FieldTest, ValuesThatDoNotFillTheShapeLeaveAnEmptyField) {
    VT_Field* field = VT_Field::New(3, 2);
    MM_Class* mclass = MM_Class::New(*field);
    field->saveToMetaClass(*mclass);
    // The document claims more points than it holds values for.
    mclass->removeFromMetaFields(mclass->getFromMetaFields("mSize"));
    // Six values remain in the document while the shape now asks for 1000 * 2 = 2000.
    mclass->addAttributeToMetaFields("mSize", 1000ul);
    VT_Field* loaded = VT_Field::New();
    std::string out = captured([&] { loaded->loadFromMetaClass(*mclass); });
    EXPECT_EQ(out, "field values do not match its shape: 6 values for 1000 points of 2 "
                   "components; the field is left empty.\n");
    // The mismatch gives up the points but keeps the dimension that was read.
    EXPECT_EQ(loaded->getSize(), 0u);
    EXPECT_EQ(loaded->getDimension(), 2u);

    mclass->removeFromMetaFields(mclass->getFromMetaFields("mValues"));
    out = captured([&] { loaded->loadFromMetaClass(*mclass); });
    // The comparison stops at the first line end, so lines printed after the one about the missing
    // attribute do not matter here.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1),
              "no attribute mValues stored in class 8VT_Field.\n");
    EXPECT_EQ(loaded->getSize(), 0u);
    loaded->Delete();
    mclass->Delete();
    field->Delete();
}

TEST_F(FieldTest, TheDocumentFieldsAreNamedLikeTheMembers) {
    VT_Field* field = VT_Field::New(2, 1);
    MM_Class* mclass = MM_Class::New(*field);
    field->saveToMetaClass(*mclass);
    EXPECT_EQ(mclass->getMetaFields().keys(),
              (std::vector<std::string>{"mDimension", "mSize", "mValues"}));
    EXPECT_EQ(mclass->getFromMetaFields("mValues")->getCardinality(), 2u);
    mclass->Delete();
    field->Delete();
}

} // namespace
