// ObjList: ownership of the tree's objects, insertion and removal.
#include "objlist.h"

#include "teqobj.h"

#include <algorithm>
#include <vector>

ObjList::ObjList() : mObjects(kBuckets) {}

ObjList::~ObjList()
{
    // A slot filled through operator[] may repeat an object stored under another handle;
    // each object must still be deleted only once.
    std::vector<TEQObj*> objects;
    objects.reserve(mObjects.Entries());
    for (const Entry& e : mObjects) {
        if (e.value) objects.push_back(e.value);
    }
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    for (TEQObj* object : objects) delete object;
}

bool ObjList::FindValue(uint32_t handle, TEQObj*& object) const
{
    return mObjects.FindValue(handle, object);
}

TEQObj* ObjList::Find(uint32_t handle) const
{
    TEQObj* const* slot = mObjects.Find(handle);
    return slot ? *slot : nullptr;
}

bool ObjList::Insert(std::unique_ptr<TEQObj>&& object)
{
    if (!object) return false;
    TEQObj*& slot = mObjects[object->Handle()];
    if (slot) return false;
    object->SetOwningTree(this);
    slot = object.release();
    return true;
}

std::unique_ptr<TEQObj> ObjList::Remove(uint32_t handle)
{
    TEQObj* object = Find(handle);
    if (!mObjects.Remove(handle)) return nullptr;
    if (object && object->OwningTree() == this) object->SetOwningTree(nullptr);
    return std::unique_ptr<TEQObj>(object);
}
