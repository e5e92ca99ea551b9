// TEQObjDefinition: the values of one object element collected by the XML tree reader before
// the object is built. One record serves a whole document: Reset after each element. Every
// owned part is held by a smart pointer, so an error on the way frees what was read once.
#pragma once

#include "addressregisterobj.h"
#include "boundedobj.h"
#include "enumobj.h"
#include "moduleobj.h"
#include "registerobj.h"

#include <cstdint>
#include <memory>

struct TEQObjDefinition {
    uint32_t handle = 0;
    uint32_t classId = 0;
    uint32_t parentHandle = 0;
    ZMString name;
    std::unique_ptr<ZMString> label;
    std::unique_ptr<ZMString> comment;
    std::unique_ptr<TEQObj::DescriptorList> descriptors;
    std::unique_ptr<ModuleObj::InputList> inputs;
    std::unique_ptr<ModuleObj::HandleList> outputs;
    std::unique_ptr<ModuleObj::HandleList> setups;
    uint32_t setupCount = 0;
    uint32_t managedClass = 1;
    std::unique_ptr<InputClassesList> inputClasses;
    std::unique_ptr<TEQObj::SecurityLevelTable> securityLevels;
    uint32_t aggregateSetupCounter = 0;
    uint32_t collectiveState = 1;
    uint32_t updateCount = 0;
    uint32_t state = 1;
    std::unique_ptr<ZMString> updatePeriod;
    uint32_t capacity = 0xFFFFFFFFu;
    std::unique_ptr<ModuleObj::NameList> inputNames;
    std::unique_ptr<ZMString> valueText;
    uint32_t time = 0;
    std::unique_ptr<ZMString> calendarValue;
    std::unique_ptr<ZMString> profileValue;
    std::unique_ptr<ZMString> profileNames;
    std::unique_ptr<ZMString> profileLabels;
    uint32_t activityDepth = 0xFFFFFFFFu;
    uint32_t depth = 0;
    uint32_t rollover = 0;
    uint32_t position = 0;
    uint32_t alarmRollover = 0;
    std::unique_ptr<BoundedObj::BoundList> bounds;
    std::unique_ptr<EnumObj::OptionTable> enumOptions;
    std::unique_ptr<ZMString> onLabel;
    std::unique_ptr<ZMString> offLabel;
    std::unique_ptr<ZMString> onName;
    std::unique_ptr<ZMString> offName;
    std::unique_ptr<AddressRegisterObj::ClassList> allowedClasses;
    KAPTypePtr structuredValue;  // never set from XML
    // One bit per element that may occur once per object (see XMLElementFlags).
    uint32_t presenceFlags = 0;

    // Back to the defaults, freeing whatever the record still owns.
    void Reset() { *this = TEQObjDefinition(); }
};
