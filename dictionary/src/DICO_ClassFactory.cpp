// DICO_ClassFactory: the dictionary module's link of the factory chain.
#include "DICO_ClassFactory.h"

#include "DICO_Dictionary.h"
#include "DICO_Word.h"

// Matches by substring, so a length-prefixed class name such as 15DICO_Dictionary finds its class
// too. The caller owns the new object and releases it with Delete; newParameters matters only to
// the fall-back.
MM_Object* DICO_ClassFactory::NewInstance(const std::string& name,
                                          const COM_Array<MM_Object>& newParameters) const {
    if (name.find("DICO_ClassFactory") != std::string::npos)
        return DICO_ClassFactory::New();
    if (name.find("DICO_Dictionary") != std::string::npos)
        return DICO_Dictionary::New(DICO_Dictionary::LANG_FR);
    if (name.find("DICO_Word") != std::string::npos)
        return DICO_Word::New();
    return MM_ClassFactory::NewInstance(name, newParameters);
}
