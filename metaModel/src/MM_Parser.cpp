// MM_Parser: the XML writer (one element per line, tab indentation, attributes sorted by
// name) and the start-tag driven reader of meta packages.
#include "MM_Parser.h"

#include "COM_Array.h"
#include "COM_InputFile.h"
#include "COM_Memory.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "MM_Package.h"
#include "MM_Value.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <istream>
#include <ostream>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
void print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

bool startsWith(const std::string& text, std::size_t at, const char* prefix) {
    return at <= text.size() &&
           text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Attributes and texts are escaped alike, each with the one character reference it needs: the
// first character of trigger becomes reference wherever trigger starts (a double quote in an
// attribute, the "<" of "</" in a text), and an "&" that would read as reference or as "&#38;"
// becomes "&#38;".
std::string escape(const std::string& value, const char* trigger, const char* reference) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == trigger[0] && startsWith(value, i, trigger))
            text += reference;
        else if (value[i] == '&' &&
                 (startsWith(value, i + 1, reference + 1) || startsWith(value, i + 1, "#38;")))
            text += "&#38;";
        else
            text += value[i];
    }
    return text;
}

/// value with reference turned back into ch and "&#38;" into "&".
std::string unescape(const std::string& value, const char* reference, char ch) {
    if (value.find('&') == std::string::npos)
        return value;
    const std::size_t length = std::char_traits<char>::length(reference);
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (startsWith(value, i, reference)) {
            text += ch;
            i += length - 1;
        } else if (startsWith(value, i, "&#38;")) {
            text += '&';
            i += 4;
        } else {
            text += value[i];
        }
    }
    return text;
}

bool writeAll(int fd, const char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// An output stream buffer straight onto a file descriptor, so that a document is written as it
// is produced instead of being held whole in memory first.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : mFd(fd) { setp(mBuffer, mBuffer + sizeof mBuffer); }
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

protected:
    int_type overflow(int_type c) override {
        if (!flush())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flush() ? 0 : -1; }

private:
    bool flush() {
        const bool ok = writeAll(mFd, pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(mBuffer, mBuffer + sizeof mBuffer);
        return ok;
    }

    int mFd;
    char mBuffer[1 << 16];
};

// Writes the bytes that write produces on its stream to fd; false when write or the stream
// failed.
bool writeTo(int fd, const std::function<bool(std::ostream&)>& write) {
    DescriptorBuffer buffer(fd);
    std::ostream out(&buffer);
    const bool ok = write(out);
    out.flush();
    return ok && static_cast<bool>(out);
}

// Makes a rename in folder durable: the folder's own entry list is written out too. The
// replacement is complete without it, so a failure here is not reported.
void syncFolder(const std::string& folder) {
    const int fd = open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// Writes the bytes that write produces over fileName through a temporary file in the same
// folder, renamed over it once complete, so that a failure at any step leaves an existing file
// as it was.
bool replaceFile(const std::string& fileName, const std::function<bool(std::ostream&)>& write) {
    if (fileName.empty())
        return false;
    std::string target = fileName;
    struct stat status {};
    if (lstat(target.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        // The link stays a link: the file it points to is the one replaced.
        char* resolved = realpath(target.c_str(), nullptr);
        if (resolved != nullptr) {
            target = resolved;
            std::free(resolved);
        }
    }
    const bool exists = stat(target.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        // A device or a pipe cannot be replaced; it is written in place.
        const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = writeTo(fd, write);
        return close(fd) == 0 && ok;
    }

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string()
                                                          : target.substr(0, slash);
    std::string temporary = folder + "/" + MM_Parser::TEMPORARY_PREFIX + "XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    temporary = name.data();

    // The replacement keeps the permissions of the file it replaces; a new file gets those
    // an ordinary creation would give it.
    mode_t mode;
    if (exists) {
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = fchmod(fd, mode) == 0 && writeTo(fd, write) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (ok)
        syncFolder(folder);
    else
        unlink(temporary.c_str());
    return ok;
}

// Reads another stream buffer through a buffer of its own, counting the line breaks that the
// reader has passed, so that a document that does not read whole can say where it stopped.
class LineCountingBuffer : public std::streambuf {
public:
    explicit LineCountingBuffer(std::streambuf& source) : mSource(source) {
        setg(mBuffer, mBuffer, mBuffer);
    }
    LineCountingBuffer(const LineCountingBuffer&) = delete;
    LineCountingBuffer& operator=(const LineCountingBuffer&) = delete;

    /// The line (from 1) of the next character to be read.
    unsigned long line() const {
        return 1 + mBreaksBefore + static_cast<unsigned long>(std::count(eback(), gptr(), '\n'));
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        mBreaksBefore += static_cast<unsigned long>(std::count(eback(), egptr(), '\n'));
        const std::streamsize got = mSource.sgetn(mBuffer, sizeof mBuffer);
        setg(mBuffer, mBuffer, mBuffer + std::max<std::streamsize>(got, 0));
        return got > 0 ? traits_type::to_int_type(*gptr()) : traits_type::eof();
    }

private:
    std::streambuf& mSource;
    unsigned long mBreaksBefore = 0;
    char mBuffer[1 << 16];
};

// Bytes of memory that the reader's objects take beyond their texts (measured with the C
// library's allocator): a class with its field map, a field with its value array, a value
// with a key (an object of its own), and a value without one (kept packed with its end).
constexpr double CLASS_BYTES = 448;
constexpr double FIELD_BYTES = 320;
constexpr double KEYED_VALUE_BYTES = 128;
constexpr double PACKED_VALUE_BYTES = 8;

std::istream::int_type next(std::istream& f) {
    return f.get();
}
bool ended(std::istream::int_type c) {
    return std::istream::traits_type::eq_int_type(c, std::istream::traits_type::eof());
}
} // namespace

std::string MM_Parser::escapeAttribute(const std::string& value) {
    return escape(value, "\"", "&#34;");
}

std::string MM_Parser::unescapeAttribute(const std::string& value) {
    return unescape(value, "&#34;", '"');
}

std::string MM_Parser::escapeText(const std::string& value) {
    return escape(value, "</", "&#60;");
}

std::string MM_Parser::unescapeText(const std::string& value) {
    return unescape(value, "&#60;", '<');
}

void MM_Parser::writeTag(std::ostream& f, int n, const std::string& tagName,
                         const std::map<std::string, std::string>& attributes) {
    if (n >= 0)
        f << '\n' << std::string(static_cast<std::size_t>(n), '\t');
    f << '<' << tagName;
    for (const auto& [name, value] : attributes)
        f << ' ' << name << "=\"" << escapeAttribute(value) << '"';
    f << '>';
}

void MM_Parser::writeEndTag(std::ostream& f, int n, const std::string& tagName,
                            const std::string& value) {
    f << escapeText(value);
    if (n >= 0)
        f << '\n' << std::string(static_cast<std::size_t>(n), '\t');
    f << "</" << tagName << '>';
}

template <class Key, class Text>
void MM_Parser::writeField(std::ostream& f, const std::string& name, unsigned long count, Key key,
                           Text text) {
    writeTag(f, 2, FIELD_XML_TAG, {{FIELD_ATTRIBUTES[0], name}});
    for (unsigned long v = 0; v < count; ++v) {
        std::map<std::string, std::string> attributes;
        if (std::string k = key(v); !k.empty())
            attributes[VALUE_ATTRIBUTES[0]] = std::move(k);
        writeTag(f, 3, VALUE_XML_TAG, attributes);
        writeEndTag(f, -1, VALUE_XML_TAG, text(v));
    }
    writeEndTag(f, 2, FIELD_XML_TAG, std::string());
}

bool MM_Parser::writeXMLMetaModel(std::ostream& f, const MM_Package& package) {
    const MM_Class* root = package.getRootMetaClass();
    writeTag(f, 0, PACKAGE_XML_TAG,
             {{PACKAGE_ATTRIBUTES[0], root != nullptr ? root->getId() : std::string()}});
    COM_Array<MM_Class>* classes = COM_Array<MM_Class>::New();
    COM_Array<MM_Field>* fields = COM_Array<MM_Field>::New();
    package.getMetaClasses(*classes);
    for (unsigned long c = 0; c < classes->size(); ++c) {
        const MM_Class& mclass = (*classes)[c];
        writeTag(f, 1, CLASS_XML_TAG,
                 {{CLASS_ATTRIBUTES[1], mclass.getId()}, {CLASS_ATTRIBUTES[0], mclass.getName()}});
        // The field objects and the packed fields, merged in ascending name order (names are
        // unique across both); packed fields are written from their texts as they stand.
        mclass.mMetaFields->values(*fields);
        std::vector<std::pair<std::string, const MM_Class::PackedField*>> packed;
        packed.reserve(mclass.mPackedFields.size());
        for (const MM_Class::PackedField& field : mclass.mPackedFields)
            packed.emplace_back(mclass.getPackedText(field.first), &field);
        std::sort(packed.begin(), packed.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        unsigned long i = 0;
        auto next = packed.begin();
        while (i < fields->size() || next != packed.end()) {
            if (next == packed.end() ||
                (i < fields->size() && (*fields)[i].getName() < next->first)) {
                const MM_Field& field = (*fields)[i++];
                writeField(
                    f, field.getName(), field.getCardinality(),
                    [&field](unsigned long v) { return field.getValueKey(v); },
                    [&field](unsigned long v) { return field.getValueText(v); });
            } else {
                const std::string& name = next->first;
                const MM_Class::PackedField* field = next->second;
                ++next;
                writeField(
                    f, name, field->count, [](unsigned long) { return std::string(); },
                    [&mclass, field](unsigned long v) {
                        return mclass.getPackedText(field->first + 1 + v);
                    });
            }
        }
        writeEndTag(f, 1, CLASS_XML_TAG, std::string());
    }
    fields->Delete();
    classes->Delete();
    writeEndTag(f, 0, PACKAGE_XML_TAG, std::string());
    return static_cast<bool>(f);
}

int MM_Parser::generateXMLMetaModelFile(const std::string& fileName, const MM_Package& package) {
    const auto write = [&package](std::ostream& f) { return writeXMLMetaModel(f, package); };
    if (!replaceFile(fileName, write)) {
        print("ERROR:" + fileName + " can not be created !! \n");
        return -1;
    }
    return 0;
}

bool MM_Parser::isWhiteSpace(const char& c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool MM_Parser::isSpecialChar(const char& c) {
    return c == '"' || c == '<' || c == '=' || c == '>';
}

bool MM_Parser::readUntil(std::istream& f, const char& ch) {
    for (;;) {
        const auto c = next(f);
        if (ended(c))
            return false;
        if (static_cast<char>(c) == ch)
            return true;
    }
}

bool MM_Parser::readWhiteSpace(std::istream& f, char& ch) {
    for (;;) {
        const auto c = next(f);
        if (ended(c))
            return false;
        ch = static_cast<char>(c);
        if (!isWhiteSpace(ch))
            return true;
    }
}

bool MM_Parser::readName(std::istream& f, char& ch, std::string& name) {
    name.clear();
    char c;
    if (!readWhiteSpace(f, c))
        return false;
    while (!isWhiteSpace(c) && !isSpecialChar(c)) {
        name += c;
        const auto n = next(f);
        if (ended(n))
            return false;
        c = static_cast<char>(n);
    }
    ch = c;
    return true;
}

bool MM_Parser::readBetweenQuote(std::istream& f, std::string& value) {
    value.clear();
    if (!readUntil(f, '"'))
        return false;
    for (;;) {
        const auto c = next(f);
        if (ended(c))
            return false;
        if (static_cast<char>(c) == '"')
            return true;
        value += static_cast<char>(c);
    }
}

bool MM_Parser::getNextTag(std::istream& f, std::string& name,
                           std::map<std::string, std::string>& attributes) {
    std::string lastEndTag;
    return nextTag(f, name, attributes, lastEndTag);
}

bool MM_Parser::nextTag(std::istream& f, std::string& name,
                        std::map<std::string, std::string>& attributes, std::string& lastEndTag) {
    name.clear();
    attributes.clear();
    char ch = '\0';
    // End tags are passed over: the reader is driven by the start tags alone.
    do {
        if (!readUntil(f, '<'))
            return false;
        lastEndTag.clear();
        if (!readName(f, ch, name))
            return false;
        if (!name.empty() && name[0] == '/')
            lastEndTag = name.substr(1);
    } while (!name.empty() && name[0] == '/');
    lastEndTag.clear();
    std::string attribute;
    std::string value;
    while (ch != '>') {
        if (!readName(f, ch, attribute))
            return false;
        if (ch == '>')
            break;
        if (!readBetweenQuote(f, value))
            return false;
        attributes[attribute] = unescapeAttribute(value);
    }
    return true;
}

bool MM_Parser::getNextEndTag(std::istream& f, const std::string& name, std::string& value) {
    value.clear();
    if (ended(f.peek()))
        return false;
    std::string text;
    std::string tag;
    auto c = next(f);
    for (;;) {
        while (!ended(c) && static_cast<char>(c) != '<') {
            text += static_cast<char>(c);
            c = next(f);
        }
        if (ended(c))
            return false;
        c = next(f);
        if (ended(c))
            return false;
        if (static_cast<char>(c) != '/') {
            // The "<" belongs to the text; the character after it is read again, as it may
            // open a tag itself.
            text += '<';
            continue;
        }
        char stop;
        if (!readName(f, stop, tag))
            return false;
        if (tag == name) {
            // A long text is not copied when it holds nothing to turn back.
            if (text.find('&') == std::string::npos)
                value = std::move(text);
            else
                value = unescapeText(text);
            return true;
        }
        // An end tag of another name is dropped from the text.
        c = next(f);
    }
}

MM_Parser::Reading MM_Parser::parseXMLMetaModel(std::istream& in, MM_Package& package,
                                                double memoryBudget) {
    LineCountingBuffer counted(*in.rdbuf());
    std::istream f(&counted);
    Reading reading;
    std::string tag;
    std::string lastEndTag;
    std::map<std::string, std::string> attributes;
    bool complete = nextTag(f, tag, attributes, lastEndTag);
    const unsigned long firstLine = counted.line();
    std::string rootId;
    if (tag == PACKAGE_XML_TAG) {
        auto root = attributes.find(PACKAGE_ATTRIBUTES[0]);
        if (root != attributes.end())
            rootId = root->second;
    }
    const bool isDocument = complete && tag == PACKAGE_XML_TAG;
    double memory = 0.0;
    // Each tag is offered to the innermost loop first, then to the enclosing ones; the first
    // tag none of them accepts ends the reading.
    const bool firstComplete = complete;
    complete = nextTag(f, tag, attributes, lastEndTag);
    while (memory <= memoryBudget && tag == CLASS_XML_TAG) {
        MM_Class* mclass = MM_Class::New();
        if (auto a = attributes.find(CLASS_ATTRIBUTES[0]); a != attributes.end())
            mclass->setName(a->second);
        if (auto a = attributes.find(CLASS_ATTRIBUTES[1]); a != attributes.end())
            mclass->setId(a->second);
        memory +=
            CLASS_BYTES + static_cast<double>(mclass->getName().size() + mclass->getId().size());
        package.addToMetaClasses(*mclass);
        complete = nextTag(f, tag, attributes, lastEndTag);
        while (memory <= memoryBudget && tag == FIELD_XML_TAG) {
            MM_Field* field = MM_Field::New();
            if (auto a = attributes.find(FIELD_ATTRIBUTES[0]); a != attributes.end())
                field->setName(a->second);
            memory += FIELD_BYTES + static_cast<double>(field->getName().size());
            mclass->addToMetaFields(*field);
            complete = nextTag(f, tag, attributes, lastEndTag);
            while (memory <= memoryBudget && tag == VALUE_XML_TAG) {
                std::string key;
                if (auto a = attributes.find(VALUE_ATTRIBUTES[0]); a != attributes.end())
                    key = a->second;
                std::string text;
                if (!getNextEndTag(f, VALUE_XML_TAG, text))
                    text.clear();
                memory += (key.empty() ? PACKED_VALUE_BYTES : KEYED_VALUE_BYTES) +
                          static_cast<double>(key.size() + text.size());
                field->appendValue(key, text);
                complete = nextTag(f, tag, attributes, lastEndTag);
            }
            field->Delete();
        }
        mclass->Delete();
    }
    if (MM_Class* root = package.getFromMetaClasses(rootId))
        package.setRootMetaClass(*root);

    // What the writer writes ends with the package's end tag; anything else stopped early.
    reading.line = counted.line();
    if (memory > memoryBudget) {
        reading.outcome = Reading::OVER_MEMORY;
    } else if (!isDocument) {
        reading.outcome = firstComplete ? Reading::MISPLACED : Reading::ENDED;
        reading.line = firstLine;
    } else if (complete) {
        reading.outcome = Reading::MISPLACED;
    } else if (lastEndTag == PACKAGE_XML_TAG) {
        reading.outcome = Reading::WHOLE;
    } else {
        reading.outcome = Reading::ENDED;
    }
    return reading;
}

int MM_Parser::parseXMLMetaModelFile(const std::string& fileName, MM_Package& package,
                                     Reading* reading) {
    Reading unused;
    Reading& result = reading != nullptr ? *reading : unused;
    result = Reading();
    COM_InputFile file(fileName, MAX_DOCUMENT_SIZE);
    if (file.getStatus() == COM_InputFile::MISSING) {
        print("ERROR:" + fileName + " can not be opened !! \n");
        return -1;
    }
    if (!file.isOpen()) {
        result.outcome = file.getStatus() == COM_InputFile::TOO_LARGE ? Reading::TOO_LARGE
                                                                      : Reading::NOT_REGULAR;
        print("ERROR:" + COM_InputFile::refusal(fileName, file.getStatus(), MAX_DOCUMENT_SIZE) +
              "\n");
        return -1;
    }
    const double budget = COM_Memory::budgetBytes();
    if (static_cast<double>(file.getSize()) * MEMORY_PER_DOCUMENT_BYTE > budget) {
        result.outcome = Reading::OVER_MEMORY;
        print("ERROR:" + fileName + " can not be read: " + result.reason() + " (" +
              std::to_string(file.getSize()) + " bytes, " +
              std::to_string(static_cast<std::uint64_t>(budget)) + " bytes of memory).\n");
        return -1;
    }
    std::istream f(&file);
    result = parseXMLMetaModel(f, package, budget);
    if (result.outcome == Reading::OVER_MEMORY)
        print("ERROR:" + fileName + " can not be read whole: " + result.reason() + ".\n");
    else if (!result.isWhole())
        print("ERROR:" + fileName + " can not be read whole: " + result.reason() +
              ", the reading stopped at line " + std::to_string(result.line) + ".\n");
    return 0;
}

const char* MM_Parser::Reading::reason() const {
    switch (outcome) {
    case WHOLE:
        return "";
    case ENDED:
        return "the file ends before the end of the document";
    case MISPLACED:
        return "it holds a tag that does not belong where it stands";
    case OVER_MEMORY:
        return "reading it would take more memory than the machine can give";
    case MISSING:
        return COM_InputFile::reason(COM_InputFile::MISSING);
    case NOT_REGULAR:
        return COM_InputFile::reason(COM_InputFile::NOT_REGULAR);
    default:
        return COM_InputFile::reason(COM_InputFile::TOO_LARGE);
    }
}
