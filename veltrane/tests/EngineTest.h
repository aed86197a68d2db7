// Shared helpers of the engine tests: a concrete problem and field system, their class factory, and
// the fixture that checks leaks and restores VT_Bloch's class-wide settings.
#pragma once

#include "BlochSettings.h"
#include "COM_Array.h"
#include "COM_Object.h"
#include "LA_ClassFactory.h"
#include "LeakCheckedTest.h"
#include "MM_Class.h"
#include "StdoutCapture.h"
#include "VT_1DMilieu.h"
#include "VT_Bloch.h"
#include "VT_Field.h"
#include "VT_IncidentFields.h"
#include "VT_Maxwell.h"
#include "VT_Problem.h"

#include <gtest/gtest.h>

#include <string>

/// A problem without default components, saved and reloaded as the engine's problem is.
class TestProblem : public VT_Problem {
public:
    static TestProblem* New() { return new TestProblem(); }

protected:
    TestProblem() { setType("TestProblem"); }
    ~TestProblem() override = default;
};

/// A field system whose steps do nothing: the update over a step is not this module's part.
class TestMaxwell : public VT_Maxwell {
public:
    static TestMaxwell* New() { return new TestMaxwell(); }
    bool solveAmpere(double, double) override { return true; }
    bool solveAmpereZiolko(double, double) override { return true; }
    bool solveFaraday(double, double) override { return true; }

protected:
    TestMaxwell() { setType("TestMaxwell"); }
    ~TestMaxwell() override = default;
};

/// Recreates the engine's classes (and the test ones) by the names that documents record.
class TestFactory : public LA_ClassFactory {
public:
    static TestFactory* New() { return new TestFactory(); }

    MM_Object* NewInstance(const std::string& name,
                           const COM_Array<MM_Object>& parameters) const override {
        if (name.find("TestProblem") != std::string::npos)
            return TestProblem::New();
        if (name.find("TestMaxwell") != std::string::npos)
            return TestMaxwell::New();
        if (name.find("VT_Bloch") != std::string::npos)
            return VT_Bloch::New();
        if (name.find("VT_1DMilieu") != std::string::npos)
            return VT_1DMilieu::New();
        if (name.find("VT_IncidentFields") != std::string::npos)
            return VT_IncidentFields::New();
        if (name.find("VT_Field") != std::string::npos)
            return VT_Field::New();
        return LA_ClassFactory::NewInstance(name, parameters);
    }

protected:
    TestFactory() = default;
    ~TestFactory() override = default;
};

/// The back-link count of any object (never instantiated).
struct BackLinks : COM_Object {
    static unsigned long of(const COM_Object& object) {
        auto count = &BackLinks::getInverseAgregatedObjectsCount;
        return (object.*count)();
    }
};

/// VT_Bloch's class-wide state that a test may change (never instantiated).
struct BlochClassData : VT_Bloch {
    static unsigned long registered() {
        return mBlochEquations != nullptr ? mBlochEquations->size() : 0;
    }
    static bool hasSharedObjects() {
        return mBlochEquations != nullptr || mPs != nullptr || mW != nullptr || mRhoE != nullptr ||
               mINITIAL_DENSITY != nullptr;
    }
};

/// Every test releases what it built (no counted object, registered vertex or frequency
/// class outlives it) and leaves VT_Bloch's class-wide settings as it found them.
class EngineTest : public LeakCheckedTest {
protected:
    EngineTest() { mBlochSettings.take(); }

    void TearDown() override {
        EXPECT_EQ(BlochClassData::registered(), 0u) << "frequency classes left alive";
        EXPECT_FALSE(BlochClassData::hasSharedObjects()) << "class-wide atomic objects left";
        mBlochSettings.restore();
        LeakCheckedTest::TearDown();
    }

    /// Runs f with standard output captured and returns what it wrote.
    template <class F> static std::string captured(F&& f) {
        StdoutCapture capture;
        capture.start();
        f();
        return capture.stop();
    }

private:
    BlochSettings mBlochSettings;
};
