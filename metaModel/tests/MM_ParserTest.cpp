// Tests of MM_Parser: the exact bytes of the document form, the reader's tolerance of
// layout, its limits on damaged input, and the round trip of every string.
#include "MM_Parser.h"
#include "COM_Memory.h"
#include "HostileFile.h"
#include "LeakCheckedTest.h"
#include "StdoutCapture.h"
#include "TempDir.h"
#include "TestObjects.h"

#include <complex>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tests write a package to text, read text into a package, and compare the results. The helper
// addClass fills a package, write and read go through MM_Parser on string streams, and dump
// flattens a package into one line, so that two packages can be compared without looking at the
// document between them. Later tests use real files, to cover refusals and return codes. A fresh
// package is made for each test and released before the base class ends its leak check.
class MM_ParserTest : public LeakCheckedTest {
protected:
    void SetUp() override {
        LeakCheckedTest::SetUp();
        package = NodeFactory::New();
    }
    // The reverse order of SetUp: the package goes first, as the base class would otherwise still
    // find it and its classes alive.
    void TearDown() override {
        package->Delete();
        LeakCheckedTest::TearDown();
    }

    /// Adds a class with the given fields, each a list of (key, text) values.
    using Values = std::vector<std::pair<std::string, std::string>>;
    // The returned pointer is borrowed. The creating reference is given up before the return, so
    // the class lives on through the target alone. The id must therefore be non-empty and new to
    // the target, since addToMetaClasses refuses other classes and the pointer would then refer to
    // nothing.
    MM_Class* addClass(MM_Package& target, const std::string& id, const std::string& name,
                       const std::vector<std::pair<std::string, Values>>& fields) {
        MM_Class* mclass = MM_Class::New();
        mclass->setId(id);
        mclass->setName(name);
        for (const auto& [fieldName, values] : fields) {
            MM_Field* field = MM_Field::New(fieldName);
            for (const auto& [key, text] : values) {
                MM_Value* value = MM_Value::New();
                value->setKey(key);
                value->setValue(text);
                field->addToMetaValues(value);
                // The field holds its own reference by now; the same pattern follows for the field
                // and the class.
                value->Delete();
            }
            mclass->addToMetaFields(field);
            field->Delete();
        }
        target.addToMetaClasses(mclass);
        mclass->Delete();
        return mclass;
    }

    // A failed write marks the test as failed but still returns the text produced so far.
    static std::string write(const MM_Package& source) {
        std::ostringstream out;
        EXPECT_TRUE(MM_Parser::writeXMLMetaModel(out, source));
        return out.str();
    }
    // Tests interested in the content alone ignore the returned Reading; damaged text then shows
    // up as a shorter dump.
    static MM_Parser::Reading read(const std::string& document, MM_Package& target) {
        std::istringstream in(document);
        return MM_Parser::parseXMLMetaModel(in, target);
    }
    /// Every class, field and value of a package as one text, for comparisons.
    static std::string dump(const MM_Package& source) {
        // A missing root gets a text of its own, so it can't be confused with a root whose id is
        // empty.
        std::string text =
            "root=" + (source.getRootMetaClass() != nullptr ? source.getRootMetaClass()->getId()
                                                            : std::string("<none>"));
        const COM_Map<std::string, MM_Class>& classes = source.getMetaClasses();
        for (const std::string& id : classes.keys()) {
            const MM_Class& mclass = classes[id];
            // The key in the map and the id in the class are both printed, and likewise for fields
            // below, so an entry stored under the wrong name shows as a difference.
            text += "|class " + id + "," + mclass.getId() + "," + mclass.getName();
            for (const std::string& name : mclass.getMetaFields().keys()) {
                const MM_Field& field = mclass.getMetaFields()[name];
                text += "|field " + name + "," + field.getName();
                for (unsigned long v = 0; v < field.getCardinality(); ++v)
                    text += "|value [" + field.getMetaValues()[v].getKey() + "][" +
                            field.getMetaValues()[v].getValue() + "]";
            }
        }
        return text;
    }

    NodeFactory* package = nullptr;
};

// The document form, byte for byte, for strings without a double quote or "</".
TEST_F(MM_ParserTest, WritesTheDocumentFormByteForByte) {
    // The fields are given as mNamed, mEmpty, mLabel but come out sorted by name. A value with an
    // empty key gets no mKey attribute, and a field without values still gets both its tags.
    MM_Class* root = addClass(
        *package, "4Node@7", "4Node",
        {{"mNamed", {{"k<=> x", "4Node@8"}}}, {"mEmpty", {}}, {"mLabel", {{"", "a < b > c & d"}}}});
    addClass(*package, "4Node@8", "4Node", {});
    package->setRootMetaClass(root);
    EXPECT_EQ(write(*package), "\n<MM_PACKAGE mRootMetaClassId=\"4Node@7\">"
                               "\n\t<MM_CLASS mId=\"4Node@7\" mName=\"4Node\">"
                               "\n\t\t<MM_FIELD mName=\"mEmpty\">"
                               "\n\t\t</MM_FIELD>"
                               "\n\t\t<MM_FIELD mName=\"mLabel\">"
                               "\n\t\t\t<MM_VALUE>a < b > c & d</MM_VALUE>"
                               "\n\t\t</MM_FIELD>"
                               "\n\t\t<MM_FIELD mName=\"mNamed\">"
                               "\n\t\t\t<MM_VALUE mKey=\"k<=> x\">4Node@8</MM_VALUE>"
                               "\n\t\t</MM_FIELD>"
                               "\n\t</MM_CLASS>"
                               "\n\t<MM_CLASS mId=\"4Node@8\" mName=\"4Node\">"
                               "\n\t</MM_CLASS>"
                               "\n</MM_PACKAGE>");
}

TEST_F(MM_ParserTest, WrittenDocumentReadsBackToTheSamePackage) {
    // Covers what a reader could easily drop: two values without a key, an empty text, a field
    // without values, and line breaks and tabs inside a text.
    MM_Class* root =
        addClass(*package, "b", "4Node", {{"f", {{"", "1"}, {"k", "2"}, {"", ""}}}, {"g", {}}});
    addClass(*package, "a", "4Leaf", {{"h", {{"", "line\nbreak\ttab"}}}});
    package->setRootMetaClass(root);
    const std::string document = write(*package);
    NodeFactory* copy = NodeFactory::New();
    read(document, *copy);
    EXPECT_EQ(dump(*copy), dump(*package));
    // Equal dumps show that the content survived; writing the copy again shows that the document
    // form itself is stable.
    EXPECT_EQ(write(*copy), document);
    copy->Delete();
}

// The attribute writers keep their fields in text form inside the class; the document, and
// the identity numbers taken while filling the class (objects made afterwards write theirs in
// documents), must be those of a class holding one field object per member.
TEST_F(MM_ParserTest, AttributeFieldsKeptAsTextsWriteAsFieldObjects) {
    // Fills a class with the same members in one of two ways, as texts or as field objects. The
    // members given as maps take the same call in both passes and stand among the others in the
    // document.
    const auto fill = [](MM_Class& mclass, bool asTexts) {
        const auto attribute = [&mclass, asTexts](const std::string& name, const auto& values) {
            if (asTexts) {
                mclass.addAttributeToMetaFields(name, values);
                return;
            }
            // The field is filled even if the class refused it for a taken name. The numbers its
            // values take are thus part of the expected total, and the text form has to take as
            // many.
            MM_Field* field = MM_Field::New(name);
            mclass.addToMetaFields(*field);
            field->setMetaValues(values);
            field->Delete();
        };
        // Names in an order that interleaves both forms of field in the document.
        attribute("mValues", std::vector<std::complex<double>>{{1.5, -2.0}, {0.0, 1e-300}});
        mclass.addAttributeToMetaFields("mKeyed", std::map<std::string, std::string>{{"k", "v"}});
        attribute("mBeta", std::vector<double>{0.1});
        // An empty vector must still leave a field; the last check of the test looks for it.
        attribute("mNone", std::vector<double>{});
        attribute("mCount", std::vector<unsigned>{4294967295u, 7u});
        mclass.addAttributeToMetaFields("mA", std::map<std::string, std::string>{{"", "x"}});
        attribute("mLabel", std::vector<std::string>{"a < b", "</"});
        // A later field of a taken name is not stored, in either form.
        attribute("mLabel", std::vector<std::string>{"second"});
        attribute("mKeyed", std::vector<int>{1});
    };
    std::string documents[2];
    std::uint32_t numbersTaken[2] = {};
    // The flag doubles as index: 0 for field objects, 1 for texts. The pass with objects runs
    // first because the second compares its rewritten document with documents[0].
    for (const bool asTexts : {false, true}) {
        NodeFactory* target = NodeFactory::New();
        MM_Class* root = addClass(*target, "4Node@1", "4Node", {});
        target->setRootMetaClass(root);
        // Sampled after the class is made and again right after filling, so the difference covers
        // the fields and values alone, not the objects made when they are read later.
        const std::uint32_t before = COM_Object::getObjectsNumber();
        fill(*root, asTexts);
        numbersTaken[asTexts] = COM_Object::getObjectsNumber() - before;
        documents[asTexts] = write(*target);
        if (asTexts) {
            // Read back as members, and written again once turned into field objects.
            std::vector<std::complex<double>> values;
            root->getAttributeFromMetaFields("mValues", values);
            EXPECT_EQ(values, (std::vector<std::complex<double>>{{1.5, -2.0}, {0.0, 1e-300}}));
            std::vector<std::string> labels;
            root->getAttributeFromMetaFields("mLabel", labels);
            EXPECT_EQ(labels, (std::vector<std::string>{"a < b", "</"}));
            EXPECT_EQ(write(*target), documents[0]);
            // The second mLabel was refused, so its text must not appear. The dump also asks for
            // the value objects of fields that were kept as texts.
            EXPECT_EQ(dump(*target).find("second"), std::string::npos);
        }
        target->Delete();
    }
    EXPECT_EQ(documents[1], documents[0]);
    EXPECT_EQ(numbersTaken[1], numbersTaken[0]);
    EXPECT_NE(documents[0].find("<MM_FIELD mName=\"mNone\">"), std::string::npos);
}

// Quotes in attributes and "</" in texts would be lost in the plain form; they are written as
// character references, and so is an "&" that would otherwise read as one.
TEST_F(MM_ParserTest, EveryStringRoundTrips) {
    // Mixes characters that end an attribute or a text with strings that already look like
    // character references, complete or not. The string with a zero byte is given its length, 8,
    // as it would otherwise end after "nul".
    const std::vector<std::string> hostile = {
        "say \"hi\"",
        "a</b>c",
        "</MM_VALUE>",
        "ends with <",
        "<</",
        "&#34;",
        "&#38;",
        "&#60;",
        "&&#34;;",
        "&#38;#34;",
        "& # 34 ;",
        "\"",
        "tab\tline\n",
        "cr\r\nlf",
        "<",
        std::string("nul\0byte", 8),
        "\xc3\xa9t\xc3\xa9 \xff",
        "=>\"<",
        "</",
        "x</MM_FIELD>y",
        "&#60",
        "&",
    };
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        const std::string& s = hostile[i];
        // Puts the string in every place a document holds one: class id, class name, field name,
        // key and text. The index in front keeps the ids distinct.
        addClass(*package, "id" + std::to_string(i) + s, "name" + s,
                 {{"field" + s, {{s, s}, {"", s}}}});
    }
    package->setRootMetaClass(package->getFromMetaClasses("id0" + hostile[0]));
    const std::string document = write(*package);
    NodeFactory* copy = NodeFactory::New();
    read(document, *copy);
    EXPECT_EQ(dump(*copy), dump(*package));
    // Guards against two strings collapsing into one id, which would lose a class.
    EXPECT_EQ(copy->getMetaClasses().size(), hostile.size());
    EXPECT_EQ(write(*copy), document);
    copy->Delete();
}

TEST_F(MM_ParserTest, OnlyTheAmbiguousBytesAreEscaped) {
    // The quote in the id becomes &#34;. In the key, only the "&" of the existing "&#34;" is
    // replaced, giving "&#38;#34;", which reads back as the original five characters. In the text,
    // the "<" before "/" is escaped while a lone one would stay.
    addClass(*package, "q\"", "n", {{"f", {{"k&#34;", "a</b &#60; c"}}}});
    const std::string document = write(*package);
    EXPECT_NE(document.find("<MM_CLASS mId=\"q&#34;\" mName=\"n\">"), std::string::npos);
    EXPECT_NE(document.find("<MM_VALUE mKey=\"k&#38;#34;\">a&#60;/b &#38;#60; c</MM_VALUE>"),
              std::string::npos);
}

TEST_F(MM_ParserTest, LayoutOfTagsDoesNotMatter) {
    const std::string reference = "<MM_PACKAGE mRootMetaClassId=\"c\">"
                                  "<MM_CLASS mId=\"c\" mName=\"n\"><MM_FIELD mName=\"f\">"
                                  "<MM_VALUE mKey=\"k\">v</MM_VALUE></MM_FIELD></MM_CLASS>"
                                  "</MM_PACKAGE>";
    read(reference, *package);
    const std::string expected = dump(*package);
    // Fixing the expected dump as a literal keeps the variants from matching a reference that was
    // itself misread.
    ASSERT_EQ(expected, "root=c|class c,c,n|field f,f|value [k][v]");

    const std::vector<std::string> variants = {
        // attributes in the other order, spread over lines, blanks around the equals sign
        "\n<MM_PACKAGE\n mRootMetaClassId = \"c\" >\n\n\t<MM_CLASS mName=\"n\"\n\tmId=\"c\">"
        "<MM_FIELD   mName =\"f\"><MM_VALUE mKey= \"k\">v</MM_VALUE></MM_FIELD></MM_CLASS>"
        "</MM_PACKAGE>",
        // carriage returns between tags
        "\r\n<MM_PACKAGE mRootMetaClassId=\"c\">\r\n\t<MM_CLASS mId=\"c\" mName=\"n\">\r\n"
        "\t\t<MM_FIELD mName=\"f\">\r\n\t\t\t<MM_VALUE mKey=\"k\">v</MM_VALUE>\r\n"
        "\t\t</MM_FIELD>\r\n\t</MM_CLASS>\r\n</MM_PACKAGE>",
        // end tags are not checked at all
        "<MM_PACKAGE mRootMetaClassId=\"c\"><MM_CLASS mId=\"c\" mName=\"n\">"
        "<MM_FIELD mName=\"f\"><MM_VALUE mKey=\"k\">v</MM_VALUE>",
    };
    for (const std::string& variant : variants) {
        NodeFactory* other = NodeFactory::New();
        // The outcome is ignored on purpose: the last variant lacks its closing tags and so is not
        // whole, yet its content must be complete.
        read(variant, *other);
        EXPECT_EQ(dump(*other), expected) << variant;
        other->Delete();
    }
}

TEST_F(MM_ParserTest, TextOfAValue) {
    // A "<" matters just when "/" follows it. In "<a <b<" the last "<" stands directly before the
    // "<" of the closing tag and still belongs to the text. In the case with the own end tag, the
    // "y" behind it is lost.
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"a<b", "a<b"},
        {"a<<b", "a<<b"},
        {"<a <b<", "<a <b<"},
        {"x</other>y", "xy"},       // an end tag of another name is dropped
        {"x</MM_VALUE>y", "x"},     // the own end tag ends the text
        {"\"q\" & >", "\"q\" & >"}, // quotes, ampersands and ">" are plain text
        {"", ""},
    };
    for (const auto& c : cases) {
        NodeFactory* target = NodeFactory::New();
        read(std::string("<MM_PACKAGE><MM_CLASS mId=\"c\"><MM_FIELD mName=\"f\"><MM_VALUE>") +
                 c.text + "</MM_VALUE></MM_FIELD></MM_CLASS></MM_PACKAGE>",
             *target);
        // The lookup goes through the class first, so each case also shows that the class and
        // field around the text were read.
        const MM_Field* field = target->getFromMetaClasses("c")->getFromMetaFields("f");
        ASSERT_NE(field, nullptr) << c.text;
        ASSERT_GE(field->getCardinality(), 1u) << c.text;
        EXPECT_EQ(field->getMetaValues()[0].getValue(), c.read) << c.text;
        EXPECT_EQ(field->getMetaValues()[0].getKey(), "") << c.text;
        target->Delete();
    }
}

TEST_F(MM_ParserTest, ReadingStopsAtTheFirstTagOutOfPlace) {
    // A foreign start tag ends the reading, but what was read before it stays. Repeated names do
    // not end it: the second class "c" is dropped with its fields and "d" is still read, and of
    // two fields "f" the first is kept. A root id that matches no class leaves the package without
    // a root. A text cut off by the end of the document is discarded, though its key is kept.
    const struct {
        const char* document;
        const char* dump;
    } cases[] = {
        {"<?xml version=\"1.0\"?><MM_PACKAGE mRootMetaClassId=\"c\"><MM_CLASS mId=\"c\">"
         "</MM_CLASS></MM_PACKAGE>",
         "root=<none>"},
        {"<MM_PACKAGE><MM_CLASS mId=\"a\"></MM_CLASS><FOREIGN/><MM_CLASS mId=\"b\">"
         "</MM_CLASS></MM_PACKAGE>",
         "root=<none>|class a,a,"},
        {"<MM_PACKAGE><MM_CLASS mId=\"c\"><MM_FIELD mName=\"f\"><MM_VALUE mKey=\"k\"/>"
         "</MM_FIELD></MM_CLASS></MM_PACKAGE>",
         "root=<none>|class c,c,|field f,f|value [k][]"}, // not closed: the rest is its text
        {"<MM_PACKAGE mRootMetaClassId=\"gone\"><MM_CLASS mId=\"c\"></MM_CLASS></MM_PACKAGE>",
         "root=<none>|class c,c,"},
        {"<MM_PACKAGE><MM_CLASS mId=\"c\" mName=\"first\"></MM_CLASS>"
         "<MM_CLASS mId=\"c\" mName=\"second\"><MM_FIELD mName=\"f\"></MM_FIELD></MM_CLASS>"
         "<MM_CLASS mId=\"d\"></MM_CLASS></MM_PACKAGE>",
         "root=<none>|class c,c,first|class d,d,"},
        {"<MM_PACKAGE><MM_CLASS mId=\"c\"><MM_FIELD mName=\"f\"><MM_VALUE>1</MM_VALUE>"
         "</MM_FIELD><MM_FIELD mName=\"f\"><MM_VALUE>2</MM_VALUE></MM_FIELD></MM_CLASS>",
         "root=<none>|class c,c,|field f,f|value [][1]"},
        {"<MM_PACKAGE><MM_CLASS mId=\"c\"><MM_FIELD mName=\"f\"><MM_VALUE mKey=\"k\">unended",
         "root=<none>|class c,c,|field f,f|value [k][]"},
        {"no tags at all", "root=<none>"},
        {"", "root=<none>"},
    };
    for (const auto& c : cases) {
        NodeFactory* target = NodeFactory::New();
        read(c.document, *target);
        EXPECT_EQ(dump(*target), c.dump) << c.document;
        target->Delete();
    }
}

TEST_F(MM_ParserTest, DamagedInputOfAnyLengthIsReadWithoutFault) {
    MM_Class* root = addClass(*package, "4Node@1", "4Node",
                              {{"f", {{"k", "v<w"}, {"", "x"}}}, {"g", {{"", "y"}}}});
    addClass(*package, "4Node@2", "4Node", {{"h", {{"", "z"}}}});
    package->setRootMetaClass(root);
    const std::string document = write(*package);
    // The bound is inclusive: length 0 gives the empty document, and the last round gives the
    // complete one, the single case that may read as whole.
    for (std::size_t length = 0; length <= document.size(); ++length) {
        NodeFactory* target = NodeFactory::New();
        // Started anew for each length, so that messages about a cut document do not fill the test
        // output.
        StdoutCapture quiet;
        quiet.start();
        const MM_Parser::Reading reading = read(document.substr(0, length), *target);
        quiet.stop();
        EXPECT_LE(target->getMetaClasses().size(), 2u);
        // Only the whole document reads whole: a file cut anywhere says so.
        EXPECT_EQ(reading.isWhole(), length == document.size()) << length;
        target->Delete();
    }
}

TEST_F(MM_ParserTest, AReadingTellsWhetherTheDocumentWasWholeAndWhereItStopped) {
    using R = MM_Parser::Reading;
    const std::string whole = "\n<MM_PACKAGE mRootMetaClassId=\"c\">\n\t<MM_CLASS mId=\"c\">"
                              "\n\t\t<MM_FIELD mName=\"f\">\n\t\t\t<MM_VALUE>1</MM_VALUE>"
                              "\n\t\t</MM_FIELD>\n\t</MM_CLASS>\n</MM_PACKAGE>";
    std::string changed = whole;
    // The replacement has the same nine characters, so no line shifts.
    changed.replace(changed.find("<MM_CLASS"), 9, "<XM_CLASS");
    const struct {
        std::string document;
        R::Outcome outcome;
        unsigned long line;
    } cases[] = {
        {whole, R::WHOLE, 8},
        {whole + "\n\n", R::WHOLE, 10},
        // One changed byte: the reading stops at the tag it made.
        {changed, R::MISPLACED, 3},
        {whole.substr(0, whole.size() / 2), R::ENDED, 4},
        {whole.substr(0, whole.size() - 1), R::ENDED, 8},
        {whole + "\n<MM_PACKAGE>", R::MISPLACED, 9},
        {"<?xml version=\"1.0\"?>\n" + whole, R::MISPLACED, 1},
        {"\n\nno tags at all", R::ENDED, 3},
        {"", R::ENDED, 1},
    };
    for (const auto& c : cases) {
        NodeFactory* target = NodeFactory::New();
        const R reading = read(c.document, *target);
        EXPECT_EQ(reading.outcome, c.outcome) << c.document;
        EXPECT_EQ(reading.line, c.line) << c.document;
        // The reason is empty exactly when the document was whole, so a caller may print it
        // without looking at the outcome.
        EXPECT_EQ(std::string(reading.reason()).empty(), c.outcome == R::WHOLE);
        target->Delete();
    }
}

TEST_F(MM_ParserTest, ReadingStopsOnceItsClassesWouldTakeMoreThanTheBudget) {
    std::string document = "<MM_PACKAGE mRootMetaClassId=\"0\">";
    for (int i = 0; i < 1000; ++i)
        document += "<MM_CLASS mId=\"" + std::to_string(i) +
                    "\"><MM_FIELD mName=\"f\">"
                    "<MM_VALUE mKey=\"k\">v</MM_VALUE></MM_FIELD></MM_CLASS>";
    document += "</MM_PACKAGE>";
    std::istringstream in(document);
    // The last argument is the budget in bytes for this reading, passed directly instead of
    // through COM_Memory.
    const MM_Parser::Reading reading = MM_Parser::parseXMLMetaModel(in, *package, 100000.0);
    EXPECT_EQ(reading.outcome, MM_Parser::Reading::OVER_MEMORY);
    // About a thousand bytes a class: the reading stopped after about a hundred.
    EXPECT_GT(package->getMetaClasses().size(), 50u);
    // The bounds are wide because the estimate per class is rough: 100000 / 1000 gives about 100.
    // They show that reading went well past the start, that it stopped far short of 1000, and that
    // the classes already read stay in the package.
    EXPECT_LT(package->getMetaClasses().size(), 150u);
}

// End tags inside a text and between start tags are passed over one after the other; long
// runs of them must not grow the stack.
TEST_F(MM_ParserTest, LongRunsOfEndTagsUseConstantStack) {
    // Each run is 500000 tags of four bytes, two million bytes. One call per tag would overflow
    // the stack.
    std::string endTags;
    for (int i = 0; i < 500000; ++i)
        endTags += "</x>";
    // The runs stand in three places: before the class, before the field, and inside the text. The
    // first two are skipped between start tags, the third while a text is collected.
    read("<MM_PACKAGE>" + endTags + "<MM_CLASS mId=\"c\">" + endTags +
             "<MM_FIELD mName=\"f\"><MM_VALUE>a" + endTags + "b</MM_VALUE>",
         *package);
    const MM_Field* field = package->getFromMetaClasses("c")->getFromMetaFields("f");
    ASSERT_NE(field, nullptr);
    // The tags vanish and the text goes on after them, so "a" and "b" join.
    EXPECT_EQ(field->getMetaValues()[0].getValue(), "ab");
}

TEST_F(MM_ParserTest, FilesThatCannotBeOpenedOrCreated) {
    TempDir dir;
    StdoutCapture capture;
    capture.start();
    EXPECT_EQ(MM_Parser::parseXMLMetaModelFile(dir.file("missing.xml"), *package), -1);
    // The parent folder does not exist, and the writer does not create it.
    EXPECT_EQ(MM_Parser::generateXMLMetaModelFile(dir.file("no/such/folder.xml"), *package), -1);
    EXPECT_EQ(capture.stop(), "ERROR:" + dir.file("missing.xml") + " can not be opened !! \n" +
                                  "ERROR:" + dir.file("no/such/folder.xml") +
                                  " can not be created !! \n");
    TempDir::write(dir.file("empty.xml"), "");
    // A return of 0 tells that the file could be read, not that it held a whole document: the
    // stream reader reports an empty document as ENDED.
    EXPECT_EQ(MM_Parser::parseXMLMetaModelFile(dir.file("empty.xml"), *package), 0);
    EXPECT_EQ(package->getMetaClasses().size(), 0u);
}

TEST_F(MM_ParserTest, HostileDocumentIsRefusedWithALineAndNothingRead) {
    TempDir dir;
    for (const HostileFile::Kind kind : HostileFile::kinds()) {
        SCOPED_TRACE(HostileFile::name(kind));
        const std::string name = dir.file("hostile.xml");
        // The size is one byte over the largest document accepted, for the kinds of file that are
        // refused for their size.
        ASSERT_TRUE(HostileFile::make(kind, name, MM_Parser::MAX_DOCUMENT_SIZE + 1));
        StdoutCapture capture;
        capture.start();
        EXPECT_EQ(MM_Parser::parseXMLMetaModelFile(name, *package), -1);
        const std::string out = capture.stop();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The reason after the prefix differs from kind to kind.
        EXPECT_EQ(out.rfind("ERROR:" + name + " can not be read: ", 0), 0u) << out;
        EXPECT_EQ(package->getMetaClasses().size(), 0u);
        // The next kind uses the same name. remove_all also copes with a directory, which a plain
        // file removal might not.
        std::filesystem::remove_all(name);
    }
}

// A file within the size limit whose reading would take more than the memory budget is refused
// before a byte of it is read: a sparse file is read in no time and no memory.
TEST_F(MM_ParserTest, ADocumentLargerThanTheMemoryCanReadIsRefusedUnread) {
    TempDir dir;
    const std::string name = dir.file("sparse.xml");
    // The file claims 3 GiB against a budget of 1 GiB. The 64-bit type is needed, as 3 << 30 does
    // not fit in a 32-bit int.
    ASSERT_TRUE(HostileFile::make(HostileFile::HUGE_SPARSE, name, std::uint64_t(3) << 30));
    COM_Memory::setBudgetBytes(double(std::uint64_t(1) << 30));
    StdoutCapture capture;
    capture.start();
    MM_Parser::Reading reading;
    EXPECT_EQ(MM_Parser::parseXMLMetaModelFile(name, *package, &reading), -1);
    const std::string out = capture.stop();
    // The budget is set through a static call and outlives this test, so it is put back before the
    // results are checked.
    COM_Memory::setBudgetBytes(0.0);
    EXPECT_EQ(reading.outcome, MM_Parser::Reading::OVER_MEMORY);
    // Lines of a reading that has started count from 1; 0 tells that it never began.
    EXPECT_EQ(reading.line, 0u);
    EXPECT_EQ(out.rfind("ERROR:" + name + " can not be read: " + reading.reason(), 0), 0u) << out;
    EXPECT_EQ(package->getMetaClasses().size(), 0u);
}

TEST_F(MM_ParserTest, FileStartsWithALineBreakAndEndsWithTheClosingBracket) {
    TempDir dir;
    MM_Class* root = addClass(*package, "c", "n", {});
    package->setRootMetaClass(root);
    ASSERT_EQ(MM_Parser::generateXMLMetaModelFile(dir.file("d.xml"), *package), 0);
    const std::string bytes = TempDir::read(dir.file("d.xml"));
    // The file must hold the same bytes as the stream form, so the checks of the exact form above
    // hold for files as well.
    EXPECT_EQ(bytes, write(*package));
    EXPECT_EQ(bytes.front(), '\n');
    EXPECT_EQ(bytes.back(), '>');
}

} // namespace
