// GEO_Object: the common base of every geometric object. It carries the change
// notification that runs up the geometry graph (vertex, curve, edge, polygon, volume).
#pragma once

#include "COM_Map.h"
#include "MM_Object.h"

#include <cstdint>

class MM_Class;

class GEO_Object : public virtual MM_Object {
public:
    /// Called by an object on itself after its shape changed; overriders pass it on to the
    /// objects built on this one. The base ends the chain.
    virtual void stateChanged() {}

    // Only points and boxes persist; every other geometric object is written without fields.
    void loadFromMetaClass(const MM_Class&) override {}
    void saveToMetaClass(MM_Class&) const override {}

protected:
    GEO_Object() { setType("GEO_Object"); }
    GEO_Object(const GEO_Object&) : GEO_Object() {}
    ~GEO_Object() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    // Vertices and curves can carry a location number under which a process-wide registry of
    // their kind finds them. The registry holds an object without keeping it alive: its entry
    // is one of the object's back-links.

    /// Whether registry holds self under number.
    template <class T>
    static bool isRegisteredUnder(const T& self, const COM_Map<std::uint32_t, T>& registry,
                                  std::int32_t number) {
        return number >= 0 && registry.get(static_cast<std::uint32_t>(number)) == &self;
    }
    /// Moves self's entry from number to n (n < 0 only removes it) and sets number to n. False
    /// when n is already taken, by self or another; then nothing changes.
    template <class T>
    static bool setRegisteredNumber(T& self, COM_Map<std::uint32_t, T>& registry,
                                    std::int32_t& number, std::int32_t n) {
        if (n < 0) {
            if (isRegisteredUnder(self, registry, number)) {
                self.addReference(&self);
                registry.remove(static_cast<std::uint32_t>(number));
                number = n;
                self.subReference(&self);
            }
            number = n;
            return true;
        }
        if (registry.get(static_cast<std::uint32_t>(n)) != nullptr)
            return false;
        // Self holds itself while it moves from one entry to the other.
        self.addReference(&self);
        if (isRegisteredUnder(self, registry, number))
            registry.remove(static_cast<std::uint32_t>(number));
        number = n;
        registry.put(static_cast<std::uint32_t>(n), &self);
        self.subReference(&self);
        return true;
    }
};
