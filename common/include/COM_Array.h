// COM_Array: the ordered, growable array of object pointers. With its reference
// flag on it holds one counted reference per non-null slot.
#pragma once

#include "COM_Integer.h"
#include "COM_Object.h"

#include <algorithm>
#include <string>
#include <vector>

template <class T> class COM_Array : public COM_Object {
public:
    static COM_Array* New() { return new COM_Array(); }
    static COM_Array* New(bool referenceFlag) { return new COM_Array(referenceFlag); }
    static COM_Array* New(const COM_Array& array) { return new COM_Array(array); }

    unsigned long size() const { return mVector.size(); }
    unsigned long getSize() const { return mVector.size(); }
    /// The pointer in slot i (may be null); i < size().
    T* get(unsigned long i) const { return mVector[i]; }
    /// The object in slot i; i < size() and the slot non-null.
    T& operator[](unsigned long i) const { return *mVector[i]; }
    bool isObjectsReferenced() const { return mReferenceFlag; }

    bool exists(const T& obj) const { return exists(&obj); }
    bool exists(const T* obj) const {
        return std::find(mVector.begin(), mVector.end(), obj) != mVector.end();
    }

    void add(T& obj) { add(&obj); }
    void add(T* obj) {
        if (obj == nullptr)
            return;
        mVector.push_back(obj);
        take(obj);
    }

    bool insert(unsigned long i, T& obj) { return insert(i, &obj); }
    /// Puts obj before slot i (i == size() appends); a null obj makes a null slot.
    bool insert(unsigned long i, T* obj) {
        mVector.insert(mVector.begin() + i, obj);
        take(obj);
        return true;
    }

    bool set(unsigned long i, T& obj) { return set(i, &obj); }
    /// Stores obj in slot i, growing the array with null slots when needed.
    bool set(unsigned long i, T* obj) {
        if (i >= mVector.size())
            mVector.resize(i + 1, nullptr);
        // The new reference is taken before the old one is given back, so that
        // storing an object over itself never frees it.
        take(obj);
        T* old = mVector[i];
        mVector[i] = nullptr;
        release(old);
        mVector[i] = obj;
        return true;
    }

    void setSize(unsigned long n) {
        if (mReferenceFlag) {
            // Each object is released while still in its slot; the bound is read
            // again at every step in case a release changed this array.
            for (unsigned long i = n; i < mVector.size(); ++i)
                release(mVector[i]);
        }
        mVector.resize(n, nullptr);
    }
    void clear() { setSize(0); }

    bool remove(T& obj) { return remove(&obj); }
    /// Removes every slot holding obj; false for null or when absent.
    bool remove(T* obj) {
        if (obj == nullptr)
            return false;
        take(obj); // keeps obj alive while its slots are released
        bool found = false;
        for (;;) {
            auto it = std::find(mVector.begin(), mVector.end(), obj);
            if (it == mVector.end())
                break;
            found = true;
            mVector.erase(it);
            release(obj);
        }
        release(obj);
        return found;
    }
    bool remove(unsigned long i) {
        if (i >= mVector.size())
            return false;
        T* obj = mVector[i];
        mVector.erase(mVector.begin() + i);
        release(obj);
        return true;
    }

    /// Appends the non-null slots of array, in order.
    void merge(const COM_Array& array) {
        for (T* obj : std::vector<T*>(array.mVector))
            add(obj);
    }
    void reverse() { std::reverse(mVector.begin(), mVector.end()); }

    std::string toString() const override {
        std::string text;
        for (unsigned long i = 0; i < mVector.size(); ++i) {
            text += COM_Integer::toString(static_cast<std::int32_t>(i)) + ":";
            text += mVector[i] != nullptr ? mVector[i]->toString() + "\n" : "null\n";
        }
        return text;
    }

protected:
    COM_Array() = default;
    explicit COM_Array(bool referenceFlag) : mReferenceFlag(referenceFlag) {}
    COM_Array(const COM_Array& array)
        : COM_Object(array), mReferenceFlag(array.mReferenceFlag), mVector(array.mVector) {
        for (T* obj : mVector)
            take(obj);
    }
    ~COM_Array() override { clear(); }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    void take(T* obj) {
        if (mReferenceFlag && obj != nullptr)
            obj->addReference(nullptr);
    }
    void release(T* obj) {
        if (mReferenceFlag && obj != nullptr)
            obj->subReference(nullptr);
    }

    bool mReferenceFlag = true;
    std::vector<T*> mVector;
};
