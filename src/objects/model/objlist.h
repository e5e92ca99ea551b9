// ObjList: a device's object tree: every object of the device keyed by its handle, and the
// tree's name. The tree owns its objects and deletes them with itself; it is shared through
// RefPtr<ObjList>.
//
// Iteration order is that of a 281-bucket table that never grows: buckets by handle modulo 281
// in ascending order, the entries of one bucket in the order they were inserted. Writers and
// hosts see this order, so it is kept exactly; lookups do not depend on it.
//
// The tree has no lock; whoever shares it guards every access.
#pragma once

#include "uint32hashdictionary.h"
#include "zmstring.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class TEQObj;

class ObjList {
public:
    static constexpr uint32_t kBuckets = 281;
    using Table = Uint32HashDictionary<TEQObj*>;
    using Entry = Table::Entry;  // {key: handle, value: object}
    using const_iterator = Table::const_iterator;

    ObjList();
    // Deletes every object it holds, each once, through its most-derived destructor.
    ~ObjList();
    ObjList(const ObjList&) = delete;
    ObjList& operator=(const ObjList&) = delete;

    // True and the object when the handle is present (the slot may hold null); false leaves
    // object as it was.
    bool FindValue(uint32_t handle, TEQObj*& object) const;
    // The object under handle, or null.
    TEQObj* Find(uint32_t handle) const;
    bool Contains(uint32_t handle) const { return mObjects.Contains(handle); }

    // Find-or-insert: the slot of the handle, a new slot holding null at the end of its bucket
    // when the handle is absent. Storing over a slot that holds an object replaces the pointer
    // and does not delete the object: look the handle up first to keep it. The slot stays valid
    // until its handle is removed or the tree is destroyed.
    TEQObj*& operator[](uint32_t handle) { return mObjects[handle]; }

    // Stores the object under its own handle and makes this tree its owning tree. Takes
    // ownership only when the handle was absent or held null; otherwise returns false, and
    // object still holds the object.
    bool Insert(std::unique_ptr<TEQObj>&& object);
    // Takes the entry of handle out of the tree and hands its object (possibly null) to the
    // caller, with no owning tree. Null as well when the handle is absent.
    std::unique_ptr<TEQObj> Remove(uint32_t handle);

    size_t Entries() const { return mObjects.Entries(); }
    bool IsEmpty() const { return mObjects.IsEmpty(); }

    const ZMString& Name() const { return mName; }
    void SetName(const ZMString& name) { mName = name; }

    const_iterator begin() const { return mObjects.begin(); }
    const_iterator end() const { return mObjects.end(); }

private:
    Table mObjects;
    ZMString mName;
};
