// MM_Parser: the writer and the reader of the XML form of a meta package, the form of every
// document the system saves.
#pragma once

#include "MM_Object.h"

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <map>
#include <string>

class MM_Package;

class MM_Parser : public virtual MM_Object {
public:
    static constexpr const char* PACKAGE_XML_TAG = "MM_PACKAGE";
    static constexpr const char* CLASS_XML_TAG = "MM_CLASS";
    static constexpr const char* FIELD_XML_TAG = "MM_FIELD";
    static constexpr const char* VALUE_XML_TAG = "MM_VALUE";
    static constexpr const char* PACKAGE_ATTRIBUTES[1] = {"mRootMetaClassId"};
    static constexpr const char* CLASS_ATTRIBUTES[3] = {"mName", "mId", "mNewParameters"};
    static constexpr const char* FIELD_ATTRIBUTES[1] = {"mName"};
    static constexpr const char* VALUE_ATTRIBUTES[2] = {"mKey", "mValue"};

    /// Name start of the temporary file that a save writes next to its target; one left behind
    /// by a save that was killed may be removed by whoever owns the folder.
    static constexpr const char* TEMPORARY_PREFIX = ".mm-save-";

    static MM_Parser* New() { return new MM_Parser(); }

    /// Writes package to fileName, replacing the file only once the whole document is safely
    /// written. 0, or -1 with a line on standard output (the old file is then intact).
    static int generateXMLMetaModelFile(const std::string& fileName, const MM_Package& package);
    /// Largest document read, in bytes: far above what a model of the largest grid a machine
    /// can run writes. A larger file is refused whole.
    static constexpr std::uint64_t MAX_DOCUMENT_SIZE = std::uint64_t(4) << 30;
    /// Bytes of memory that reading one byte of a document of this program's writers takes,
    /// with the objects made from it: a model with a density matrix per vertex, the most
    /// costly of them, takes four. A file whose size times this exceeds the memory budget is
    /// refused before it is read.
    static constexpr double MEMORY_PER_DOCUMENT_BYTE = 4.0;

    /// How far a document was read.
    struct Reading {
        enum Outcome {
            WHOLE,       ///< read to the end tag of its package
            ENDED,       ///< the file ends before the end of the document
            MISPLACED,   ///< a start tag that does not belong where it stands ends the reading
            OVER_MEMORY, ///< what was read and what was left would take more than the budget
            MISSING,     ///< not opened: no such file, or it can not be opened
            NOT_REGULAR, ///< not opened: a FIFO, a device, a folder or a socket
            TOO_LARGE    ///< not opened: larger than MAX_DOCUMENT_SIZE
        };
        Outcome outcome = MISSING;
        /// The line (from 1) at which the reading stopped; 0 when the file was not read.
        unsigned long line = 0;

        bool isWhole() const { return outcome == WHOLE; }
        /// Whether a file was there but not opened, unread.
        bool isRefused() const { return outcome == NOT_REGULAR || outcome == TOO_LARGE; }
        /// An English key for why the document was not read whole (empty when it was).
        const char* reason() const;
    };

    /// Adds the document's classes to package and sets its root. 0 once the file is open,
    /// whatever it holds; -1 with a line on standard output when it cannot be opened, is not
    /// a regular file, is larger than MAX_DOCUMENT_SIZE or would take more than the memory
    /// budget (COM_Memory::budgetBytes) to read (nothing is then read). reading, when given,
    /// tells how far the document was read.
    static int parseXMLMetaModelFile(const std::string& fileName, MM_Package& package,
                                     Reading* reading = nullptr);
    /// The document's bytes; false when the stream failed.
    static bool writeXMLMetaModel(std::ostream& f, const MM_Package& package);
    /// Reads a document up to its end or its first misplaced tag, and stops, reading no
    /// further, once the classes read would take more than memoryBudget bytes. Stack use is
    /// constant and memory grows with the input read.
    static Reading parseXMLMetaModel(std::istream& f, MM_Package& package,
                                     double memoryBudget = std::numeric_limits<double>::infinity());

    /// Start tag at depth n (tabs); a negative n writes no line break and no tab.
    static void writeTag(std::ostream& f, int n, const std::string& tagName,
                         const std::map<std::string, std::string>& attributes);
    /// value, then the end tag at depth n; a negative n writes no line break and no tab.
    static void writeEndTag(std::ostream& f, int n, const std::string& tagName,
                            const std::string& value);

    /// Blank, tab or line feed.
    static bool isWhiteSpace(const char& c);
    /// Double quote, less-than, equals or greater-than.
    static bool isSpecialChar(const char& c);
    /// Consumes up to and including the next ch; false when the input ends first.
    static bool readUntil(std::istream& f, const char& ch);
    /// Consumes white space and one more character, returned in ch; false at the end.
    static bool readWhiteSpace(std::istream& f, char& ch);
    /// A name after white space, up to a white space or special character, returned in ch.
    static bool readName(std::istream& f, char& ch, std::string& name);
    /// The text between the next double quote and the following one.
    static bool readBetweenQuote(std::istream& f, std::string& value);
    /// The next start tag and its attributes; end tags are passed over.
    static bool getNextTag(std::istream& f, std::string& name,
                           std::map<std::string, std::string>& attributes);
    /// The text of an element, from after its start tag up to its end tag name.
    static bool getNextEndTag(std::istream& f, const std::string& name, std::string& value);

    void loadFromMetaClass(const MM_Class&) override {}
    void saveToMetaClass(MM_Class&) const override {}

protected:
    MM_Parser() { setType("MM_Parser"); }
    ~MM_Parser() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    /// getNextTag that also tells, when the input ends, the end tag read last in whole since
    /// the last start tag (empty when there is none): a document is whole when that is its
    /// package's.
    static bool nextTag(std::istream& f, std::string& name,
                        std::map<std::string, std::string>& attributes, std::string& lastEndTag);
    /// One field element: count values, each with its key (when not empty) and its text.
    template <class Key, class Text>
    static void writeField(std::ostream& f, const std::string& name, unsigned long count, Key key,
                           Text text);
    // A double quote cannot stand in an attribute value, nor "</" in a text, so those are
    // written as character references; an "&" that would otherwise read as one of the
    // references is written as "&#38;". Every other byte is written as it is.
    static std::string escapeAttribute(const std::string& value);
    static std::string unescapeAttribute(const std::string& value);
    static std::string escapeText(const std::string& value);
    static std::string unescapeText(const std::string& value);
};
