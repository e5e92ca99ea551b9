// DatParser: the module and manager blocks.
#include "datparser.h"

#include "datparserrules.h"
#include "managerobj.h"
#include "objlist.h"

void DatParser::ParseModuleFields(TEQObjFields& fields)
{
    Production rule(*this);
    if (Peek() == kTokInputs) fields.inputs = ParseInputs();
    if (Peek() == kTokOutputs) fields.outputs = ParseOutputItems();
    if (Peek() == kTokSetups) fields.setups = ParseOutputItems();
    fields.setupCounter = TakeField(kTokSetupCount);
    if (Peek() == kTokUpdateCount) {
        Production count(*this);
        fields.updateCounter = TakeField(kTokUpdateCount);
        count.Reduce();
    }
    if (Peek() == kTokUpdatePeriod) {
        Production period(*this);
        TakeKeyAndEquals(kTokUpdatePeriod);
        fields.updatePeriod = NewText(TakeString());
        period.Reduce();
    }
    fields.state = static_cast<int32_t>(TakeField(kTokState));
    if (Peek() == kTokInputNames) {
        Production names(*this);
        TakeKeyAndEquals(kTokInputNames);
        fields.inputNames = ParseItemList();
        names.Reduce();
    }
    // Managed class and input classes, each optional, in either order.
    auto parseManaged = [&] {
        Production managed(*this);
        TakeKeyAndEquals(kTokManagedClass);
        fields.managedClass = ParseClass();
        managed.Reduce();
    };
    if (Peek() == kTokManagedClass) {
        Production group(*this);
        parseManaged();
        if (Peek() == kTokInputClasses) fields.inputClasses = ParseInputClasses();
        group.Reduce();
    } else if (Peek() == kTokInputClasses) {
        Production group(*this);
        fields.inputClasses = ParseInputClasses();
        if (Peek() == kTokManagedClass) parseManaged();
        group.Reduce();
    }
    rule.Reduce();
}

std::unique_ptr<ModuleObj::InputList> DatParser::ParseInputs()
{
    Production rule(*this);
    auto inputs = std::make_unique<ModuleObj::InputList>();
    TakeKeyAndEquals(kTokInputs);
    Take(kTokLBrace);
    List list(*this, true);
    while (Peek() == kTokInteger) {
        inputs->push_back(ParseHandle());
        list.Next();
    }
    Take(kTokRBrace);
    rule.Reduce();
    return inputs;
}

std::unique_ptr<ModuleObj::HandleList> DatParser::ParseOutputItems()
{
    Production rule(*this);
    auto handles = std::make_unique<ModuleObj::HandleList>();
    Take(Peek());  // outputs or setups
    Take(kTokEquals);
    Take(kTokLBrace);
    List list(*this, true);
    for (;;) {
        if (Peek() == kTokInteger) {
            Production item(*this);
            handles->push_back(TakeInteger());
            item.Reduce();
        } else if (IsBlockStart(Peek())) {
            // A nested block defines its object first and stands in the list by its handle.
            handles->push_back(ParseObject());
        } else {
            break;
        }
        list.Next();
    }
    Take(kTokRBrace);
    rule.Reduce();
    return handles;
}

std::unique_ptr<InputClassesList> DatParser::ParseInputClasses()
{
    Production rule(*this);
    auto classes = std::make_unique<InputClassesList>();
    TakeKeyAndEquals(kTokInputClasses);
    Take(kTokLBrace);
    List list(*this, true);
    while (Peek() == kTokLBrace) {
        classes->Append(ParseInputClassEntry());
        list.Next();
    }
    Take(kTokRBrace);
    rule.Reduce();
    return classes;
}

InputClassesList::Values DatParser::ParseInputClassEntry()
{
    Production rule(*this);
    InputClassesList::Values entry;
    Take(kTokLBrace);
    if (Peek() == kTokStartRange) {
        Production header(*this);
        const uint32_t start = TakeField(kTokStartRange);
        const uint32_t end = TakeField(kTokEndRange);
        TakeKeyAndEquals(kTokInputType);
        entry = {start, end, ParseInputType()};
        header.Reduce();
    } else {
        // Without a header (classes or not): range 1 to 1, local_only.
        entry = {1, 1, kInputLocalOnly};
    }
    List list(*this, true);
    while (Peek() == kTokClass || Peek() == kTokInteger) {
        entry.push_back(ParseClass());
        list.Next();
    }
    Take(kTokRBrace);
    rule.Reduce();
    return entry;
}

uint32_t DatParser::ParseInputType()
{
    Production rule(*this);
    uint32_t type;
    switch (Peek()) {
    case kTokPreProgrammed: type = kInputPreProgrammed; break;
    case kTokLocalOnly: type = kInputLocalOnly; break;
    case kTokLocalExtended: type = kInputLocalExtended; break;
    case kTokExtendedOnly: type = kInputExtendedOnly; break;
    default: SyntaxError();
    }
    Take(Peek());
    rule.Reduce();
    return type;
}

void DatParser::BuildModule(int32_t kind, TEQObjFields& fields)
{
    ParseModuleFields(fields);
    if (kind == kTokSavedAsModule) {
        // A plain module has no managed class: the one read is dropped.
        if (!IsDuplicate(fields.handle)) Insert<ModuleObj>(fields);
        return;
    }
    if (Peek() == kTokAggregateSetupCounter) {
        Production counter(*this);
        fields.aggregateSetupCounter = TakeField(kTokAggregateSetupCounter);
        counter.Reduce();
    }
    fields.collectiveState = static_cast<int32_t>(TakeField(kTokCollectiveState));
    fields.capacity = TakeField(kTokCapacity);
    if (!IsDuplicate(fields.handle)) Insert<ManagerObj>(fields);
}
