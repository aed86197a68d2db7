// MM_Parser: the writer and the reader of the XML form of a meta package, the form of every
// document the system saves.
#pragma once

#include "MM_Object.h"

#include <cstdint>
#include <iosfwd>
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

    /// Adds the document's classes to package and sets its root. 0 once the file is open,
    /// whatever it holds; -1 with a line on standard output when it cannot be opened, is not
    /// a regular file or is larger than MAX_DOCUMENT_SIZE (nothing is then read).
    static int parseXMLMetaModelFile(const std::string& fileName, MM_Package& package);
    /// The document's bytes; false when the stream failed.
    static bool writeXMLMetaModel(std::ostream& f, const MM_Package& package);
    /// Reads a document up to its end or its first misplaced tag. Stack use is constant and
    /// memory grows with the input read.
    static void parseXMLMetaModel(std::istream& f, MM_Package& package);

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
