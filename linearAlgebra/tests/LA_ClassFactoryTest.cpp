// Tests of the creation of vectors and matrices by recorded class name, and of the hand-over
// of other names to the meta-model's factory.
#include "LA_ClassFactory.h"
#include "COM_Array.h"
#include "Counted.h"
#include "LA_Matrix.h"
#include "LA_Vector.h"
#include "LeakCheckedTest.h"

#include <complex>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

// Asks a class factory for objects by recorded name and compares what comes back with a table of
// expected classes and shapes. Factories and parameter arrays sit in Counted holders, while an
// object made by NewInstance is held by a raw pointer and released by hand. The shapeOf helper
// leads from the base type MM_Object back to the vector or matrix behind it.
class LA_ClassFactoryTest : public LeakCheckedTest {};

// The dimensions of a made vector (lines = dimension, columns = 0) or matrix.
template <class T> bool shapeOf(const MM_Object* object, std::uint32_t& n, std::uint32_t& p) {
    // T has to be the exact element type, so a caller that does not know it tries one T after
    // another. When neither cast fits, n and p keep the values the caller gave them.
    if (auto* v = dynamic_cast<const LA_Vector<T>*>(object)) {
        n = v->getDimension();
        p = 0;
        return true;
    }
    if (auto* m = dynamic_cast<const LA_Matrix<T>*>(object)) {
        n = m->getLinesNumber();
        p = m->getColumnsNumber();
        return true;
    }
    return false;
}

TEST_F(LA_ClassFactoryTest, MakesTheModulesClassesByRecordedName) {
    // The digits in front of a name are its length, as in Itanium C++ ABI type names:
    // LA_RealVector has 13 characters. A name without them must give the same class. Rows with n
    // and p of 0 are neither vector nor matrix, and their shape is not compared.
    struct Case {
        std::string name, className;
        std::uint32_t n, p;
    } cases[] = {
        {"13LA_RealVector", "13LA_RealVector", 1, 0},
        {"16LA_ComplexVector", "16LA_ComplexVector", 1, 0},
        {"16LA_IntegerVector", "16LA_IntegerVector", 1, 0},
        {"13LA_RealMatrix", "13LA_RealMatrix", 1, 1},
        {"16LA_ComplexMatrix", "16LA_ComplexMatrix", 1, 1},
        {"16LA_IntegerMatrix", "16LA_IntegerMatrix", 1, 1},
        {"LA_RealVector", "13LA_RealVector", 1, 0},
        {"15LA_ClassFactory", "15LA_ClassFactory", 0, 0},
        {"8MM_Field", "8MM_Field", 0, 0},
        {"15MM_ClassFactory", "15MM_ClassFactory", 0, 0},
    };
    auto parameters = hold(COM_Array<MM_Object>::New());
    auto factory = hold(LA_ClassFactory::New());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MM_Object* object = factory->NewInstance(c.name, *parameters);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getClassName(), c.className);
        EXPECT_EQ(object->getReferenceCount(), 1);
        std::uint32_t n = 0, p = 0;
        // The chain stops at the first element type that fits; for a factory or a field none does,
        // and the shape checks are skipped.
        if (shapeOf<double>(object, n, p) || shapeOf<std::complex<double>>(object, n, p) ||
            shapeOf<std::uint32_t>(object, n, p)) {
            EXPECT_EQ(n, c.n);
            EXPECT_EQ(p, c.p);
        }
        // The expected count of 1 is the creator's reference, which belongs to this loop, so it is
        // given back before the next name.
        object->Delete();
    }
}

TEST_F(LA_ClassFactoryTest, UnknownNamesGoDownTheChain) {
    auto parameters = hold(COM_Array<MM_Object>::New());
    auto factory = hold(LA_ClassFactory::New());
    for (const std::string name : {"9GEO_Point", "", "10MM_Package", "9LA_VectorIdE"})
        EXPECT_EQ(factory->NewInstance(name, *parameters), nullptr) << name;
}

TEST_F(LA_ClassFactoryTest, IsAPackageFactory) {
    auto factory = hold(LA_ClassFactory::New());
    EXPECT_TRUE(factory->instanceOf("MM_Package"));
    EXPECT_TRUE(factory->instanceOf("MM_ClassFactory"));
    EXPECT_TRUE(factory->instanceOf("LA_ClassFactory"));
    EXPECT_EQ(factory->getClassName(), "15LA_ClassFactory");
}

} // namespace
