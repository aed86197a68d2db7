// COM_Map: the key-ordered map from a text or integer key to an object pointer.
// A referencing map holds one counted reference per entry; every walk is in key order.
#pragma once

#include "COM_Array.h"
#include "COM_Integer.h"
#include "COM_Object.h"

#include <map>
#include <string>
#include <vector>

template <class K, class V> class COM_Map : public COM_Object {
public:
    static COM_Map* New() { return new COM_Map(); }
    static COM_Map* New(bool referenceFlag) { return new COM_Map(referenceFlag); }
    static COM_Map* New(const COM_Map& map) { return new COM_Map(map); }

    unsigned long size() const { return mMap.size(); }
    bool isObjectsReferenced() const { return mReferenceFlag; }

    /// The value under k, or null; takes no reference.
    V* get(const K& k) const {
        auto it = mMap.find(k);
        return it == mMap.end() ? nullptr : it->second;
    }
    /// The value under k, which must be present.
    V& operator[](const K& k) const { return *mMap.find(k)->second; }

    void put(const K& k, V& v) { put(k, &v); }
    /// Stores v under k, replacing (and releasing) any value already there; null is ignored.
    void put(const K& k, V* v) {
        if (v == nullptr)
            return;
        auto it = mMap.find(k);
        if (it != mMap.end()) {
            if (it->second == v)
                return; // already stored: the entry and its reference stay as they are
            remove(k);
        }
        mMap.emplace(k, v);
        if (mReferenceFlag)
            v->addReference(nullptr);
    }

    bool remove(const K& k) {
        auto it = mMap.find(k);
        if (it == mMap.end())
            return false;
        V* v = it->second;
        mMap.erase(it); // the entry is gone before the release may run the value's destructor
        if (v != nullptr && mReferenceFlag)
            v->subReference(nullptr);
        return true;
    }

    void clear() {
        for (const K& k : keys())
            remove(k);
    }

    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(mMap.size());
        for (const auto& entry : mMap)
            result.push_back(entry.first);
        return result;
    }

    /// Replaces the content of vals by the values in ascending key order.
    void values(COM_Array<V>& vals) const {
        const unsigned long n = size();
        vals.setSize(0);
        vals.setSize(n);
        unsigned long i = 0;
        for (const auto& entry : mMap)
            vals.set(i++, entry.second);
    }

    /// Stores every entry of map into this one, replacing values under equal keys.
    void merge(const COM_Map& map) {
        for (const auto& entry : std::map<K, V*>(map.mMap))
            put(entry.first, entry.second);
    }

    std::string toString() const override {
        std::string text;
        std::int32_t i = 0;
        for (const auto& entry : mMap)
            text += COM_Integer::toString(i++) + ":" + entry.second->toString() + "\n";
        return text;
    }

    std::string toIdentityString() const {
        std::string text;
        std::int32_t i = 0;
        for (const auto& entry : mMap)
            text += COM_Integer::toString(i++) + ":" + entry.second->getIdentityString() + "\n";
        return text;
    }

protected:
    COM_Map() = default;
    explicit COM_Map(bool referenceFlag) : mReferenceFlag(referenceFlag) {}
    COM_Map(const COM_Map& map) : COM_Object(map), mReferenceFlag(map.mReferenceFlag) {
        merge(map);
    }
    ~COM_Map() override { clear(); }

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    // std::less on std::string compares bytes as unsigned values, shorter prefix first.
    std::map<K, V*> mMap;
    bool mReferenceFlag = true;
};
