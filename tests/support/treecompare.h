// Deep comparison of two object trees, shared by the object tests and the tree fuzz targets:
// every object under the same handle, of the same class, with every field of its class and its
// bases equal, the structured value member by member (kapfields.h). Reals compare bit for bit.
//
// FormRules leave out what a tree form cannot carry by the form's rules, so that a tree written
// and read back can be compared with the tree it was written from; each rule leaves out exactly
// its case.
#pragma once

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "kapfields.h"
#include "managerobj.h"
#include "objlist.h"
#include "teqmethodtable.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace treecompare {

struct FormRules {
    // The writers write no value text for a register whose name begins with SEC or SOP.
    bool hiddenValueTextsDropped = false;
    // The XML form has no structured values and no tree name.
    bool structuredValuesDropped = false;
    bool treeNameDropped = false;
    // The writers write an input type above 3 as local_only (1).
    bool inputTypesAboveThreeAsLocalOnly = false;
    // The tree text keeps the low 32 bits of a log record's time, written unsigned: a negative
    // time, or one past 2^32 - 1, reads back as those bits.
    bool logTimesAsLowBits = false;
    // The XML writer always writes the bounds element, so a bounded register without bounds
    // reads back with an empty list.
    bool absentBoundsReadEmpty = false;
    // When set, bounds compare by the text this gives of each real instead of bit for bit: the
    // XML form writes a real with 15 significant digits, -0 as "0" and every NaN as "NAN"
    // (xmlformrules.h sets the XML writer's own conversion).
    std::string (*boundsAsRealText)(double) = nullptr;
    // The XML form names a method of a security level by its name; a method id without a name
    // reads back as 0, a later level for 0 replacing an earlier one.
    bool unnamedMethodsReadAsZero = false;
    // The XML reader takes an empty text as none for every optional text but the label; so too
    // a text of XML blanks only, since the DOM keeps no text node of blanks alone.
    bool emptyTextsReadAsNone = false;
    // The XML reader keeps its default managed class (1) for a managed class of 0.
    bool managedClassZeroReadsAsOne = false;
    // The XML reader sizes an option table by the number of option elements, and the order of
    // a table follows its bucket count: tables of different bucket counts compare by key.
    bool optionOrderFollowsBucketCount = false;
};

// What the tree text carries (written by WriteDatTree, read by ParseDatTree).
inline FormRules DatFormRules()
{
    FormRules rules;
    rules.hiddenValueTextsDropped = true;
    rules.inputTypesAboveThreeAsLocalOnly = true;
    rules.logTimesAsLowBits = true;
    return rules;
}

inline std::string OptionalTextField(const ZMString* text) { return text ? TextField(*text) : "(none)"; }

// An optional text other than the label, as the form's reader gives it back.
inline std::string OptionalTextField(const ZMString* text, const FormRules& rules)
{
    const auto blank = [](const ZMString& t) {
        return std::string_view(t.c_str(), t.length()).find_first_not_of(" \t\r\n") == std::string_view::npos;
    };
    return rules.emptyTextsReadAsNone && text && blank(*text) ? "(none)" : OptionalTextField(text);
}

template <class List, class Describe>
std::string ListField(const List* list, Describe describe)
{
    if (!list) return "(none)";
    std::string text = "[" + std::to_string(list->size()) + "]";
    for (const auto& item : *list) text += " " + describe(item);
    return text;
}

template <class Table, class Describe>
std::string TableField(const Table* table, bool byKey, Describe describe)
{
    if (!table) return "(none)";
    std::vector<std::pair<uint32_t, std::string>> entries;
    for (const auto& entry : *table) entries.emplace_back(entry.key, describe(entry.value));
    if (byKey) std::stable_sort(entries.begin(), entries.end());
    std::string text = "[" + std::to_string(entries.size()) + "]";
    for (const auto& [key, value] : entries) text += " " + std::to_string(key) + "=" + value;
    return text;
}

inline std::string InputClassesField(const InputClassesList* list, const FormRules& rules)
{
    if (!list) return "(none)";
    // Each entry as it reads, so the short form and the long form it is written in compare
    // alike.
    std::string text = "[" + std::to_string(list->Entries()) + "]";
    for (size_t i = 0; i < list->Entries(); ++i) {
        const InputClassEntry entry = list->Read(i);
        uint32_t inputType = entry.inputType;
        if (rules.inputTypesAboveThreeAsLocalOnly && inputType > kInputExtendedOnly) inputType = kInputLocalOnly;
        text += " {" + std::to_string(entry.startRange) + "," + std::to_string(entry.endRange) + "," +
                std::to_string(inputType) + "," + NumbersField(entry.classes) + "}";
    }
    return text;
}

inline std::string NumberText(uint32_t n) { return std::to_string(n); }

inline std::string SecurityLevelsField(const TEQObj::SecurityLevelTable* levels, const FormRules& rules)
{
    if (!levels || !rules.unnamedMethodsReadAsZero) return TableField(levels, false, NumberText);
    // The table as the reader builds it again: one bucket, entries in the order written.
    TEQObj::SecurityLevelTable named(1);
    for (const auto& entry : *levels) named[TeqMethodName(entry.key) ? entry.key : 0] = entry.value;
    return TableField(&named, false, NumberText);
}

inline void AddModuleFields(FieldList& f, const ModuleObj& m, const FormRules& rules)
{
    f.emplace_back("state", std::to_string(m.State()));
    f.emplace_back("setupCounter", NumberText(m.SetupCounter()));
    f.emplace_back("updateCounter", NumberText(m.UpdateCounter()));
    f.emplace_back("updatePeriod", OptionalTextField(m.UpdatePeriod(), rules));
    f.emplace_back("inputClasses", InputClassesField(m.InputClasses(), rules));
    f.emplace_back("inputs", ListField(m.Inputs(), HandleField));
    f.emplace_back("outputs", ListField(m.Outputs(), NumberText));
    f.emplace_back("setups", ListField(m.Setups(), NumberText));
    f.emplace_back("inputNames", ListField(m.InputNames(), TextField));
    if (auto* manager = dynamic_cast<const ManagerObj*>(&m)) {
        uint32_t managedClass = manager->ManagedClass();
        if (rules.managedClassZeroReadsAsOne && managedClass == 0) managedClass = 1;
        f.emplace_back("managedClass", NumberText(managedClass));
        f.emplace_back("aggregateSetupCounter", NumberText(manager->AggregateSetupCounter()));
        f.emplace_back("capacity", NumberText(manager->Capacity()));
        f.emplace_back("collectiveState", std::to_string(manager->CollectiveState()));
    }
}

inline void AddRegisterKindFields(FieldList& f, const RegisterObj& r, const FormRules& rules, bool optionsByKey)
{
    if (auto* c = dynamic_cast<const CalendarObj*>(&r)) {
        f.emplace_back("activityDepth", NumberText(c->ActivityDepth()));
        f.emplace_back("calendarValue", OptionalTextField(c->CalendarValueText(), rules));
        f.emplace_back("profileValue", OptionalTextField(c->ProfileValueText(), rules));
        f.emplace_back("profileLabels", OptionalTextField(c->ProfileLabelsText(), rules));
        f.emplace_back("profileNames", OptionalTextField(c->ProfileNamesText(), rules));
    }
    if (auto* a = dynamic_cast<const ArrayRegisterObj*>(&r)) {
        f.emplace_back("depth", NumberText(a->Depth()));
        f.emplace_back("rollover", NumberText(a->Rollover()));
    }
    if (auto* l = dynamic_cast<const LogRegisterObj*>(&r)) f.emplace_back("position", NumberText(l->Position()));
    if (auto* e = dynamic_cast<const EventLogRegisterObj*>(&r)) {
        f.emplace_back("alarmRollover", NumberText(e->AlarmRollover()));
    }
    if (auto* b = dynamic_cast<const BoundedObj*>(&r)) {
        const BoundedObj::BoundList none;
        const BoundedObj::BoundList* bounds = b->Bounds();
        if (!bounds && rules.absentBoundsReadEmpty) bounds = &none;
        if (rules.boundsAsRealText) {
            f.emplace_back("bounds", ListField(bounds, rules.boundsAsRealText));
        } else {
            f.emplace_back("bounds", ListField(bounds, DoubleBits));
        }
    }
    if (auto* e = dynamic_cast<const EnumObj*>(&r)) {
        f.emplace_back("options", TableField(e->Options(), optionsByKey, TextField));
    }
    if (auto* a = dynamic_cast<const AddressRegisterObj*>(&r)) {
        f.emplace_back("allowedClasses", ListField(a->AllowedClasses(), NumberText));
    }
    if (auto* b = dynamic_cast<const BoolObj*>(&r)) {
        f.emplace_back("onName", OptionalTextField(b->OnName(), rules));
        f.emplace_back("offName", OptionalTextField(b->OffName(), rules));
        f.emplace_back("onLabel", OptionalTextField(b->OnLabel(), rules));
        f.emplace_back("offLabel", OptionalTextField(b->OffLabel(), rules));
    }
}

// Every field of the object, named, in a fixed order; optionsByKey gives the enumeration
// options in key order instead of table order.
inline FieldList ObjectFields(const TEQObj& o, const FormRules& rules = {}, bool optionsByKey = false)
{
    FieldList f;
    f.emplace_back("class", o.ClassName());
    f.emplace_back("handle", NumberText(o.Handle()));
    f.emplace_back("classId", NumberText(o.ClassId()));
    f.emplace_back("parentHandle", NumberText(o.ParentHandle()));
    f.emplace_back("name", TextField(o.Name()));
    f.emplace_back("label", OptionalTextField(o.Label()));
    f.emplace_back("comment", TextField(o.Comment()));
    f.emplace_back("securityLevels", SecurityLevelsField(o.SecurityLevels(), rules));
    f.emplace_back("descriptors", ListField(o.Descriptors(), TextField));
    if (auto* m = dynamic_cast<const ModuleObj*>(&o)) AddModuleFields(f, *m, rules);
    if (auto* r = dynamic_cast<const RegisterObj*>(&o)) {
        f.emplace_back("time", NumberText(r->Time()));
        const bool valueTextDropped = rules.hiddenValueTextsDropped && o.IsValueHidden();
        f.emplace_back("valueText", valueTextDropped ? "(not written)" : OptionalTextField(r->ValueText(), rules));
        if (!rules.structuredValuesDropped) {
            if (r->StructuredValue()) AddKapFields(f, "structuredValue", *r->StructuredValue(), rules.logTimesAsLowBits);
            else f.emplace_back("structuredValue", "(none)");
        }
        AddRegisterKindFields(f, *r, rules, optionsByKey);
    }
    return f;
}

// Every field of the object on one line, for messages.
inline std::string ObjectText(const TEQObj& o, const FormRules& rules = {})
{
    std::string text;
    for (const auto& [name, value] : ObjectFields(o, rules)) text += (text.empty() ? "" : " ") + name + "=" + value;
    return text;
}

inline std::string HandleName(uint32_t handle)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", handle);
    return text;
}

// The first difference between the two objects, or empty when they are alike.
inline std::string ObjectDifference(const TEQObj& a, const TEQObj& b, const FormRules& rules = {})
{
    // Option tables of different bucket counts iterate in different orders.
    bool optionsByKey = false;
    const auto* enumA = dynamic_cast<const EnumObj*>(&a);
    const auto* enumB = dynamic_cast<const EnumObj*>(&b);
    if (rules.optionOrderFollowsBucketCount && enumA && enumB && enumA->Options() && enumB->Options()) {
        optionsByKey = enumA->Options()->Buckets() != enumB->Options()->Buckets();
    }
    const FieldList left = ObjectFields(a, rules, optionsByKey);
    const FieldList right = ObjectFields(b, rules, optionsByKey);
    for (size_t i = 0; i < left.size() || i < right.size(); ++i) {
        const std::string nameA = i < left.size() ? left[i].first : "(end)";
        const std::string nameB = i < right.size() ? right[i].first : "(end)";
        const std::string valueA = i < left.size() ? left[i].second : "";
        const std::string valueB = i < right.size() ? right[i].second : "";
        if (nameA == nameB && valueA == valueB) continue;
        return "handle " + HandleName(a.Handle()) + " (" + a.ClassName() + "), field " + nameA +
               (nameA == nameB ? "" : " / " + nameB) + ": " + valueA + " / " + valueB;
    }
    return "";
}

// The first difference between the two trees (their names, their handles, then object by
// object in the first tree's order), or empty when they are alike. Each object must also name
// its own tree as its owning tree.
inline std::string FirstDifference(const ObjList& a, const ObjList& b, const FormRules& rules = {})
{
    if (!rules.treeNameDropped && a.Name() != b.Name()) {
        return "tree name: " + TextField(a.Name()) + " / " + TextField(b.Name());
    }
    if (a.Entries() != b.Entries()) {
        return "entries: " + std::to_string(a.Entries()) + " / " + std::to_string(b.Entries());
    }
    for (const ObjList::Entry& entry : a) {
        TEQObj* other = nullptr;
        if (!b.FindValue(entry.key, other)) return "handle " + HandleName(entry.key) + " missing from the second tree";
        if (!entry.value || !other) {
            if (entry.value != other) return "handle " + HandleName(entry.key) + " holds no object in one tree";
            continue;
        }
        if (std::string difference = ObjectDifference(*entry.value, *other, rules); !difference.empty()) {
            return difference;
        }
        if (entry.value->OwningTree() != &a || other->OwningTree() != &b) {
            return "handle " + HandleName(entry.key) + ": owning tree";
        }
    }
    return "";
}

}  // namespace treecompare
