// Deep comparison of two object trees for the tree-file tests: every object under the same
// handle with the same class and the same fields. Structured values compare by their tree text
// at full precision; reals compare bit for bit.
#pragma once

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "kaptype.h"
#include "managerobj.h"
#include "objlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace treecompare {

inline std::string Describe(const ZMString* text) { return text ? "\"" + text->str() + "\"" : "(none)"; }

inline std::string KapText(const KAPType* value)
{
    if (!value) return "(none)";
    std::ostringstream out;
    out.setf(std::ios_base::showbase | std::ios_base::showpoint);
    out.precision(17);
    value->PrintDat(0, out);
    return out.str();
}

template <class T>
bool SameList(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b)
{
    return (!a && !b) || (a && b && *a == *b);
}

inline bool SameText(const ZMString* a, const ZMString* b) { return (!a && !b) || (a && b && *a == *b); }

template <class Table>
std::string TableText(const Table* table)
{
    if (!table) return "(none)";
    std::ostringstream out;
    for (const auto& entry : *table) out << entry.key << '=' << entry.value << ';';
    return out.str();
}

inline std::string InputClassesText(const InputClassesList* list)
{
    if (!list) return "(none)";
    std::ostringstream out;
    for (size_t i = 0; i < list->Entries(); ++i) {
        const InputClassEntry e = list->Read(i);
        out << '{' << e.startRange << ',' << e.endRange << ',' << e.inputType;
        for (uint32_t c : e.classes) out << ',' << c;
        out << '}';
    }
    return out.str();
}

inline std::string ObjectText(const TEQObj& o)
{
    std::ostringstream out;
    out << o.ClassName() << " h=" << o.Handle() << " c=" << o.ClassId() << " p=" << o.ParentHandle()
        << " n=" << Describe(&o.Name()) << " l=" << Describe(o.Label()) << " cm=" << Describe(&o.Comment())
        << " sl=" << TableText(o.SecurityLevels());
    out << " d=";
    if (o.Descriptors()) {
        for (const ZMString& d : *o.Descriptors()) out << Describe(&d) << ',';
    } else {
        out << "(none)";
    }
    if (auto* m = dynamic_cast<const ModuleObj*>(&o)) {
        out << " st=" << m->State() << " sc=" << m->SetupCounter() << " uc=" << m->UpdateCounter()
            << " up=" << Describe(m->UpdatePeriod()) << " ic=" << InputClassesText(m->InputClasses());
        out << " in=";
        if (m->Inputs()) {
            for (const CompleteObjectHandle& h : *m->Inputs()) out << h.Handle() << '@' << h.Node() << ',';
        } else {
            out << "(none)";
        }
        for (const ModuleObj::HandleList* list : {m->Outputs(), m->Setups()}) {
            out << " hl=";
            if (list) {
                for (uint32_t h : *list) out << h << ',';
            } else {
                out << "(none)";
            }
        }
        out << " inames=";
        if (m->InputNames()) {
            for (const ZMString& n : *m->InputNames()) out << Describe(&n) << ',';
        } else {
            out << "(none)";
        }
    }
    if (auto* m = dynamic_cast<const ManagerObj*>(&o)) {
        out << " mc=" << m->ManagedClass() << " agg=" << m->AggregateSetupCounter() << " cap=" << m->Capacity()
            << " cs=" << m->CollectiveState();
    }
    if (auto* r = dynamic_cast<const RegisterObj*>(&o)) {
        out << " t=" << r->Time() << " v=" << Describe(r->ValueText()) << " kap=" << KapText(r->StructuredValue());
    }
    if (auto* c = dynamic_cast<const CalendarObj*>(&o)) {
        out << " ad=" << c->ActivityDepth() << " cv=" << Describe(c->CalendarValueText())
            << " pv=" << Describe(c->ProfileValueText()) << " pl=" << Describe(c->ProfileLabelsText())
            << " pn=" << Describe(c->ProfileNamesText());
    }
    if (auto* a = dynamic_cast<const ArrayRegisterObj*>(&o)) out << " dp=" << a->Depth() << " ro=" << a->Rollover();
    if (auto* l = dynamic_cast<const LogRegisterObj*>(&o)) out << " pos=" << l->Position();
    if (auto* e = dynamic_cast<const EventLogRegisterObj*>(&o)) out << " ar=" << e->AlarmRollover();
    if (auto* b = dynamic_cast<const BoundedObj*>(&o)) {
        out << " b=";
        if (b->Bounds()) {
            for (double v : *b->Bounds()) {
                uint64_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                out << std::hex << bits << std::dec << ',';
            }
        } else {
            out << "(none)";
        }
    }
    if (auto* e = dynamic_cast<const EnumObj*>(&o)) out << " eo=" << TableText(e->Options());
    if (auto* a = dynamic_cast<const AddressRegisterObj*>(&o)) {
        out << " ac=";
        if (a->AllowedClasses()) {
            for (uint32_t c : *a->AllowedClasses()) out << c << ',';
        } else {
            out << "(none)";
        }
    }
    if (auto* b = dynamic_cast<const BoolObj*>(&o)) {
        out << " bn=" << Describe(b->OnName()) << '/' << Describe(b->OffName()) << " bl=" << Describe(b->OnLabel())
            << '/' << Describe(b->OffLabel());
    }
    return out.str();
}

inline ::testing::AssertionResult TreesEqual(const ObjList& a, const ObjList& b)
{
    if (a.Name() != b.Name()) return ::testing::AssertionFailure() << "names " << a.Name() << " / " << b.Name();
    if (a.Entries() != b.Entries()) {
        return ::testing::AssertionFailure() << "entries " << a.Entries() << " / " << b.Entries();
    }
    for (const ObjList::Entry& entry : a) {
        const TEQObj* other = b.Find(entry.key);
        if (!other) return ::testing::AssertionFailure() << "handle " << entry.key << " missing";
        const std::string left = ObjectText(*entry.value);
        const std::string right = ObjectText(*other);
        if (left != right) return ::testing::AssertionFailure() << "\n  " << left << "\n  " << right;
        if (other->OwningTree() != &b) return ::testing::AssertionFailure() << "owning tree of " << entry.key;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace treecompare
