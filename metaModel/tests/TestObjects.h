// Persistable classes for the meta-model tests: a node with one attribute of each kind and
// the three association forms, a leaf of another class, and a factory that knows both.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "MM_Class.h"
#include "MM_ClassFactory.h"

#include <complex>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Gives the meta-model tests objects whose state can go out to an MM_Class and come back.
// saveToMetaClass stores each field under its own name and loadFromMetaClass asks for it by the
// same string, so a key changed in one method must change in the other. A Node owns its two
// containers and holds a counted link to the next Node; its destructor gives up all three.
// NodeFactory turns a class name into a fresh object with default values, ready to be loaded.
class Leaf : public virtual MM_Object {
public:
    static Leaf* New() { return new Leaf(); }
    void saveToMetaClass(MM_Class& mclass) const override {
        mclass.addAttributeToMetaFields("mWeight", mWeight);
    }
    void loadFromMetaClass(const MM_Class& mclass) override {
        mclass.getAttributeFromMetaFields("mWeight", &mWeight);
    }
    double mWeight = 0.0;

protected:
    Leaf() { setType("Leaf"); }
    ~Leaf() override = default;
};

class Node : public virtual MM_Object {
public:
    static Node* New() { return new Node(); }

    /// Counted link; null clears it.
    void setNext(Node* next) {
        // The new link is counted before the old one is given up, so setting the Node that is
        // already linked never makes its count dip in between.
        if (next != nullptr)
            next->addReference(this);
        if (mNext != nullptr)
            mNext->subReference(this);
        mNext = next;
    }

    void saveToMetaClass(MM_Class& mclass) const override {
        mclass.addAttributeToMetaFields("mLabel", mLabel);
        mclass.addAttributeToMetaFields("mReal", mReal);
        mclass.addAttributeToMetaFields("mCount", mCount);
        mclass.addAttributeToMetaFields("mFlag", mFlag);
        mclass.addAttributeToMetaFields("mByte", mByte);
        mclass.addAttributeToMetaFields("mReals", mReals);
        mclass.addAttributeToMetaFields("mComplexes", mComplexes);
        mclass.addAttributeToMetaFields("mTexts", mTexts);
        mclass.addAssociationToMetaFields("mNext", static_cast<const MM_Object*>(mNext));
        mclass.addAssociationToMetaFields("mChildren", *mChildren);
        mclass.addAssociationToMetaFields("mNamed", *mNamed);
    }
    void loadFromMetaClass(const MM_Class& mclass) override {
        mclass.getAttributeFromMetaFields("mLabel", &mLabel);
        mclass.getAttributeFromMetaFields("mReal", &mReal);
        mclass.getAttributeFromMetaFields("mCount", &mCount);
        mclass.getAttributeFromMetaFields("mFlag", &mFlag);
        mclass.getAttributeFromMetaFields("mByte", &mByte);
        mclass.getAttributeFromMetaFields("mReals", mReals);
        mclass.getAttributeFromMetaFields("mComplexes", mComplexes);
        mclass.getAttributeFromMetaFields("mTexts", mTexts);
        MM_Object* next = mclass.getAssociationFromMetaFields("mNext");
        // MM_Object is a virtual base, so only dynamic_cast can go down to Node. An object of
        // another class, such as a Leaf, gives null here and clears the link.
        setNext(dynamic_cast<Node*>(next));
        // setNext has taken its own reference, so the one that came with next is given up here,
        // also when the cast failed.
        if (next != nullptr)
            next->Delete();
        // Both containers are filled in place, so they must exist before a load.
        mclass.getAssociationFromMetaFields("mChildren", *mChildren);
        mclass.getAssociationFromMetaFields("mNamed", *mNamed);
    }

    std::string mLabel;
    double mReal = 0.0;
    std::uint32_t mCount = 0;
    bool mFlag = false;
    unsigned char mByte = 0;
    std::vector<double> mReals;
    std::vector<std::complex<double>> mComplexes;
    std::map<std::string, std::string> mTexts;
    Node* mNext = nullptr;
    // Made with the Node and released in its destructor; saving and loading dereference it without
    // a null check.
    COM_Array<Node>* mChildren = COM_Array<Node>::New();
    COM_Map<std::string, Node>* mNamed = COM_Map<std::string, Node>::New();

protected:
    Node() { setType("Node"); }
    ~Node() override {
        // Goes through setNext so that the reference is given back with the same owner, this, that
        // took it.
        setNext(nullptr);
        mChildren->Delete();
        mNamed->Delete();
    }
};

/// Knows Node and Leaf, then the meta-model classes.
class NodeFactory : public MM_ClassFactory {
public:
    static NodeFactory* New() { return new NodeFactory(); }
    MM_Object* NewInstance(const std::string& name,
                           const COM_Array<MM_Object>& newParameters) const override {
        // The digit is the length of the class name, as GCC and Clang put it in typeid names: Node
        // has four letters, hence 4Node. The text may stand anywhere in name.
        if (name.find("4Node") != std::string::npos)
            return Node::New();
        if (name.find("4Leaf") != std::string::npos)
            return Leaf::New();
        return MM_ClassFactory::NewInstance(name, newParameters);
    }
    using MM_Package::getInverseAgregatedObjectsCount;

protected:
    NodeFactory() = default;
    ~NodeFactory() override = default;
};
