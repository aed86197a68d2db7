// MM_ClassFactory: makes the meta-model's own classes by name, ends every factory chain,
// and saves and loads documents.
#pragma once

#include "MM_Package.h"
#include "MM_Parser.h"

#include <string>

class MM_ClassFactory : public MM_Package {
public:
    static MM_ClassFactory* New() { return new MM_ClassFactory(); }

    /// A new object of the first meta-model class whose name occurs in name ("MM_ClassFactory"
    /// before "MM_Class"), or null.
    MM_Object* NewInstance(const std::string& name,
                           const COM_Array<MM_Object>& newParameters) const override;

    /// The root object of the document, newly made, or null. The caller receives one counted
    /// reference; the factory keeps another until it is released or used again.
    MM_Object* load(const std::string& fileName);
    /// Fills obj from the document when its root was saved from an object of obj's class;
    /// otherwise obj is unchanged. Returns the address of obj.
    MM_Object* load(const std::string& fileName, MM_Object& obj);
    MM_Object* load(const std::string& fileName, MM_Object* obj);
    /// The two halves of load(fileName, obj), for a caller that looks at the document's classes
    /// before any object is made: read replaces the classes by the document's (-1 when the file
    /// is refused), fill then fills obj from them as load does.
    int read(const std::string& fileName);
    MM_Object* fill(MM_Object& obj);
    /// How far the last read (or load) read its document. A document that would take more
    /// memory than the budget leaves no class behind.
    const MM_Parser::Reading& getReading() const { return mReading; }
    /// Whether the last document read has a root class saved from an object of obj's class,
    /// the one that fill fills.
    bool holdsRootOf(const MM_Object& obj) const;
    /// Writes obj and everything it reaches. 0, or -1 with a line on standard output when the
    /// file cannot be written (an existing file is then left as it was).
    int save(const std::string& fileName, const MM_Object& obj);
    int save(const std::string& fileName, const MM_Object* obj);

protected:
    MM_ClassFactory() { setType("MM_ClassFactory"); }
    ~MM_ClassFactory() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override {
        return MM_Package::getInverseAgregatedObjectsCount();
    }
    void resetInverseAgregatedObjects() override { MM_Package::resetInverseAgregatedObjects(); }

private:
    MM_Parser::Reading mReading;
};
