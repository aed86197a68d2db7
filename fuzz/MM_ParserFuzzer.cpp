// Fuzz target of the meta-model document reader: any bytes are read into a package, which
// must write back to a document that reads to the same package; the root object is then
// made and loaded through the dictionary's factory chain, saved again in memory (a package
// among the objects makes the objects of its own classes), and every counted object must be
// gone at the end.
//   MM_ParserFuzzer -dict=fuzz/MM_ParserFuzzer.dict fuzz/corpus/MM_ParserFuzzer
#include "COM_Object.h"
#include "DICO_ClassFactory.h"
#include "MM_Class.h"
#include "MM_Parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

std::string write(const MM_Package& package) {
    std::ostringstream out;
    MM_Parser::writeXMLMetaModel(out, package);
    return out.str();
}

void read(const std::string& document, MM_Package& package) {
    std::istringstream in(document);
    MM_Parser::parseXMLMetaModel(in, package);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader's diagnostics go to standard output; libFuzzer reports on standard error.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint32_t liveBefore = COM_Object::getLiveObjectsCount();
    const std::string input(reinterpret_cast<const char*>(data), size);

    DICO_ClassFactory* factory = DICO_ClassFactory::New();
    read(input, *factory);

    // Whatever was read must survive a round trip through the written form unchanged.
    const std::string written = write(*factory);
    DICO_ClassFactory* copy = DICO_ClassFactory::New();
    read(written, *copy);
    if (write(*copy) != written)
        __builtin_trap();
    copy->Delete();

    if (const MM_Class* root = factory->getRootMetaClass()) {
        if (MM_Object* object = factory->NewInstanceFromMetaClass(*root)) {
            DICO_ClassFactory* saver = DICO_ClassFactory::New();
            MM_Class* saved = MM_Class::New(*object);
            saver->setRootMetaClass(*saved);
            object->saveToMetaClass(*saved);
            saved->Delete();
            write(*saver);
            saver->Delete();
            // A package read from the document makes objects of its own classes in turn,
            // constructor parameters included.
            if (MM_Package* package = dynamic_cast<MM_Package*>(object)) {
                COM_Array<MM_Class>* classes = COM_Array<MM_Class>::New();
                package->getMetaClasses(*classes);
                for (unsigned long i = 0; i < classes->size(); ++i)
                    if (MM_Object* made = package->NewInstanceFromMetaClass((*classes)[i]))
                        made->Delete();
                classes->Delete();
            }
            object->Delete();
        }
    }
    factory->Delete();

    // Every object made from the document is freed with the factory: nothing leaks through
    // a reference cycle and nothing was freed early (that would have crashed above).
    if (COM_Object::getLiveObjectsCount() != liveBefore)
        __builtin_trap();
    return 0;
}
