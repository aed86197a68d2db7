// Small counted classes for the container and object-model tests: a leaf that
// reports its destruction, and an owner whose parts hold references back on it.
#pragma once

#include "COM_Object.h"

#include <string>
#include <vector>

class TestLeaf : public COM_Object {
public:
    static TestLeaf* New(std::string name = "", int* destroyed = nullptr) {
        return new TestLeaf(std::move(name), destroyed);
    }
    std::string toString() const override { return mName; }
    /// Frees an object whose count can no longer bring it down (an over-released one).
    void destroyForTest() { delete this; }

protected:
    TestLeaf(std::string name, int* destroyed) : mName(std::move(name)), mDestroyed(destroyed) {
        setType("TestLeaf");
    }
    ~TestLeaf() override {
        if (mDestroyed != nullptr)
            ++*mDestroyed;
    }
    void resetInverseAgregatedObjects() override {}

private:
    std::string mName;
    int* mDestroyed;
};

/// An object whose parts each hold a counted reference back on it.
class TestOwner : public COM_Object {
public:
    static TestOwner* New(int parts, int* destroyed) { return new TestOwner(parts, destroyed); }
    int resets = 0;

protected:
    TestOwner(int parts, int* destroyed) : mDestroyed(destroyed) {
        setType("TestOwner");
        for (int i = 0; i < parts; ++i) {
            mParts.push_back(TestLeaf::New());
            addReference(mParts.back()); // the part's back-link
        }
    }
    ~TestOwner() override { ++*mDestroyed; }
    unsigned long getInverseAgregatedObjectsCount() const override { return mParts.size(); }
    void resetInverseAgregatedObjects() override {
        ++resets;
        std::vector<TestLeaf*> parts;
        parts.swap(mParts);
        for (TestLeaf* part : parts) {
            subReference(part);
            part->Delete();
        }
    }

private:
    int* mDestroyed;
    std::vector<TestLeaf*> mParts;
};
