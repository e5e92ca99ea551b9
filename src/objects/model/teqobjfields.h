// TEQObjFields: every field an object of a TEQ device tree may carry, in one record that the
// tree readers fill and every object constructor takes.
//
// A constructor takes the fields of its class and of its bases out of the record: numbers are
// copied, texts and owned parts are moved out (the record's pointers are then null). Fields of
// other classes are left in the record unused, and freed with it. Null means absent for every
// optional text and part. The optional texts and the input, handle and bound lists are held in place
// (OptionalPart), the other parts behind owning pointers.
#pragma once

#include "completeobjecthandle.h"
#include "inputclasseslist.h"
#include "optionalpart.h"
#include "uint32hashdictionary.h"
#include "zmstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class KAPType;
class ObjList;

// Deletes a structured value; defined where KAPType is complete, so that the object model's
// headers need only its name.
struct KAPTypeDelete {
    void operator()(KAPType* value) const noexcept;
};
using KAPTypePtr = std::unique_ptr<KAPType, KAPTypeDelete>;

// An optional text, held in place.
using OptionalText = OptionalPart<ZMString>;

// Every member has a default initializer, so that a record may be written with designated
// initializers naming only the fields that matter.
struct TEQObjFields {
    // Method id to security level.
    using SecurityLevelTable = Uint32HashDictionary<uint32_t>;
    using DescriptorList = std::vector<ZMString>;
    using InputList = std::vector<CompleteObjectHandle>;
    using HandleList = std::vector<uint32_t>;
    using NameList = std::vector<ZMString>;
    using BoundList = std::vector<double>;
    // Option value to option text.
    using OptionTable = Uint32HashDictionary<ZMString>;
    using ClassList = std::vector<uint32_t>;

    // Every object (TEQObj). A label equal to the name is no label (see TEQObj::SetLabel).
    uint32_t handle = 0;
    uint32_t classId = 0;
    uint32_t parentHandle = 0;
    ZMString name{};
    OptionalText label{};
    OptionalText comment{};
    std::unique_ptr<DescriptorList> descriptors{};
    std::unique_ptr<SecurityLevelTable> securityLevels{};
    // The tree the object is built for; inserting the object into a tree sets it as well.
    ObjList* owningTree = nullptr;

    // Modules and managers (ModuleObj).
    int32_t state = 0;
    uint32_t setupCounter = 0;
    uint32_t updateCounter = 0;
    OptionalText updatePeriod{};
    std::unique_ptr<InputClassesList> inputClasses{};
    OptionalPart<InputList> inputs{};
    OptionalPart<HandleList> outputs{};
    OptionalPart<HandleList> setups{};
    std::unique_ptr<NameList> inputNames{};
    // Managers (ManagerObj): the class id of the modules the manager owns, and its counters.
    uint32_t managedClass = 0;
    uint32_t aggregateSetupCounter = 0;
    uint32_t capacity = 0;
    int32_t collectiveState = 0;

    // Registers (RegisterObj): the time stamp (0: none), the value text (stored without a trial
    // parse) and the structured value of the tree text.
    uint32_t time = 0;
    OptionalText valueText{};
    KAPTypePtr structuredValue{};
    // Calendar registers (CalendarObj), which keep no value text.
    uint32_t activityDepth = 0;
    OptionalText calendarValue{};
    OptionalText profileValue{};
    OptionalText profileLabels{};
    OptionalText profileNames{};
    // Array, log and event-log registers (ArrayRegisterObj, LogRegisterObj, EventLogRegisterObj).
    uint32_t depth = 0;
    uint32_t rollover = 0;
    uint32_t position = 0;
    uint32_t alarmRollover = 0;
    // Bounded registers (BoundedObj): lower bound, then upper bound.
    OptionalPart<BoundList> bounds{};
    // Enumerated registers (EnumObj).
    std::unique_ptr<OptionTable> options{};
    // Address registers (AddressRegisterObj).
    std::unique_ptr<ClassList> allowedClasses{};
    // Boolean registers (BoolObj): the labels and names of the two states.
    OptionalText onLabel{};
    OptionalText offLabel{};
    OptionalText onName{};
    OptionalText offName{};
};

// A new copy of a text for a record's optional field.
inline std::unique_ptr<ZMString> NewText(const ZMString& text)
{
    return std::make_unique<ZMString>(text);
}
