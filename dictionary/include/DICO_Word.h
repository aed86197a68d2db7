// DICO_Word: one translatable interface text, its translations keyed by language name.
#pragma once

#include "MM_Object.h"

#include <map>
#include <string>

class DICO_Word : public virtual MM_Object {
public:
    static DICO_Word* New() { return new DICO_Word(); }

    /// The text in language lang ("English", "French", ...), created or replaced.
    void setTranslation(const std::string& lang, const std::string& value);
    /// The text in language lang, or the empty text when there is none.
    std::string getTranslation(const std::string& lang) const;

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;

protected:
    DICO_Word() { setType("DICO_Word"); }
    ~DICO_Word() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    std::map<std::string, std::string> mTranslations;
};
