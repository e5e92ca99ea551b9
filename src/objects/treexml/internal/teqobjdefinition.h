// TEQObjDefinition: the values of one object element collected by the XML tree reader before
// the object is built: the object's fields, with the defaults of the XML form, and the elements
// seen so far. One record serves a whole document: Reset after each element. Every owned part
// is held by a smart pointer, so an error on the way frees what was read once.
#pragma once

#include "teqobjfields.h"

#include <cstdint>
#include <memory>
#include <new>

struct TEQObjDefinition {
    TEQObjDefinition() { SetXMLDefaults(fields); }

    TEQObjFields fields;
    // One bit per element that may occur once per object (see XMLElementFlags).
    uint32_t presenceFlags = 0;

    // Back to the defaults, freeing whatever the record still owns.
    // The fields are destroyed and built again in place: after an object took its parts, most
    // are null, and this costs less than assigning a whole new record member by member.
    void Reset()
    {
        std::destroy_at(&fields);
        // Default-initialised: every member has its initializer, so no zeroing pass is needed.
        ::new (static_cast<void*>(&fields)) TEQObjFields;
        SetXMLDefaults(fields);
        presenceFlags = 0;
    }

private:
    // What an object element leaves out: a managed class of 1, state and collective state 1,
    // capacity and activity depth 0xFFFFFFFF; every other field 0 or absent.
    static void SetXMLDefaults(TEQObjFields& defaults)
    {
        defaults.managedClass = 1;
        defaults.state = 1;
        defaults.collectiveState = 1;
        defaults.capacity = 0xFFFFFFFFu;
        defaults.activityDepth = 0xFFFFFFFFu;
    }
};
