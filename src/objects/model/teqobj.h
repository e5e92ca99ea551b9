// TEQObj: the root of the object classes of a TEQ device tree. It holds what every object has
// (handle, class id, parent handle, name, optional label, security levels, comment and
// descriptors) and a non-owning pointer to the tree that holds it.
//
// Objects are ordinary heap objects owned by their tree (ObjList). Every constructor takes one
// record of fields (TEQObjFields) and moves its class's fields out of it; any optional field
// may be absent (null). Apart from the label, which the constructor sets through SetLabel, and
// the owning tree, the fields never change after construction.
#pragma once

#include "teqobjfields.h"
#include "uint32hashdictionary.h"
#include "zmstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class ObjList;
class TEQObjVisitor;

class TEQObj {
public:
    // Method id to security level.
    using SecurityLevelTable = TEQObjFields::SecurityLevelTable;
    using DescriptorList = TEQObjFields::DescriptorList;

    // Takes the common fields out of the record (handle to owning tree); a null label or
    // comment means none, and the label goes through SetLabel. Each subclass's constructor
    // takes the same record and, after its base, its own fields.
    explicit TEQObj(TEQObjFields&& fields);
    virtual ~TEQObj();
    TEQObj& operator=(const TEQObj&) = delete;

    // A new object of the same most-derived class with deep copies of every field and no
    // owning tree.
    virtual std::unique_ptr<TEQObj> Clone() const;
    // The class's fixed name ("TEQObj", "ModuleObj", ...): the kind of the object in the XML
    // tree form.
    virtual const char* ClassName() const;
    // Calls the visitor's Visit for the object's most-derived class; every class overrides it.
    // The tree text and XML writers dispatch through it.
    virtual void Accept(TEQObjVisitor& visitor) const;

    uint32_t Handle() const { return mHandle; }
    uint32_t ClassId() const { return mClassId; }
    uint32_t ParentHandle() const { return mParentHandle; }
    const ZMString& Name() const { return mName; }
    // The label, or null when the object has none.
    const ZMString* Label() const { return mLabel.get(); }
    const ZMString& Comment() const { return mComment; }
    // Null when the object has no table, or no descriptors.
    const SecurityLevelTable* SecurityLevels() const { return mSecurityLevels.get(); }
    const DescriptorList* Descriptors() const { return mDescriptors.get(); }

    // The tree that holds the object; null for a clone until its new tree is set.
    ObjList* OwningTree() const { return mOwningTree; }
    void SetOwningTree(ObjList* tree) { mOwningTree = tree; }

    ZMString GetName() const { return mName; }
    ZMString GetComment() const { return mComment; }
    ZMString GetLabelOrName() const { return mLabel ? *mLabel : mName; }
    // A text equal to the name (same length, same bytes) removes the label; any other text
    // becomes the label, the empty text included.
    void SetLabel(const ZMString& text);
    // The level stored for the method; 0 without a table or without an entry for the id.
    uint32_t GetSecurityLevel(uint32_t methodId) const;

    // True when the name (not the label) begins with "SEC" or "SOP", exact case: the writers
    // write no value for such objects.
    bool IsValueHidden() const;

protected:
    // The deep copy behind Clone; the copy has no owning tree.
    TEQObj(const TEQObj& other);

private:
    uint32_t mHandle;
    uint32_t mClassId;
    uint32_t mParentHandle;
    ZMString mName;
    OptionalText mLabel;
    std::unique_ptr<SecurityLevelTable> mSecurityLevels;
    ZMString mComment;
    std::unique_ptr<DescriptorList> mDescriptors;
    ObjList* mOwningTree;
};

// A copy of an optional text, or null for none.
inline std::unique_ptr<ZMString> CopyOptionalText(const ZMString* text)
{
    return text ? std::make_unique<ZMString>(*text) : nullptr;
}

// A deep copy of an owned part, or null for none.
template <class T>
std::unique_ptr<T> CopyOwned(const std::unique_ptr<T>& part)
{
    return part ? std::make_unique<T>(*part) : nullptr;
}
