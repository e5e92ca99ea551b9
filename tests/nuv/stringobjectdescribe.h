// A compact, class-exact description of a value tree for the string-object parser tests:
// U5 (UnsignedType), S-5 (SignedType), C65, B1, F32(1.5), F64(1.5), FP(1.5), void,
// Chars"ab\0" (every element of a Char08Array, a zero as \0), Uint32Array[1,2],
// EH(7@"a.b") (handle and node name text; EH(7) without a name), structures as
// ClassName(field,...) with "-" for an absent field, containers and structure arrays as
// ClassName{item,...}, statements as Statement(handle,method,argument).
#pragma once

#include "arraytype.h"
#include "nuvstrucarray.h"
#include "nuvstructures.h"
#include "nuvtypecontainer.h"
#include "statement.h"

#include <sstream>
#include <string>

struct SODescribe {
    static std::string Number(double x)
    {
        std::ostringstream out;
        out.precision(17);
        out << x;
        return out.str();
    }

    template <class A> static bool DescribeArray(const NUVType& value, const char* name, std::string& text)
    {
        const auto* array = dynamic_cast<const A*>(&value);
        if (!array) return false;
        text = std::string(name) + "[";
        for (uint32_t i = 0; i < array->Count(); ++i) {
            if (i) text += ",";
            text += Number(static_cast<double>(array->Elements()[i]));
        }
        text += "]";
        return true;
    }

    static std::string Items(const NUVTypeContainer* items)
    {
        std::string text = "{";
        bool first = true;
        if (items)
            items->ForEach([&](NUVType* item) {
                if (!first) text += ",";
                first = false;
                text += Describe(item);
            });
        return text + "}";
    }

    static std::string Fields(const char* name, std::initializer_list<const NUVType*> fields)
    {
        std::string text = std::string(name) + "(";
        bool first = true;
        for (const NUVType* field : fields) {
            if (!first) text += ",";
            first = false;
            text += field ? Describe(field) : "-";
        }
        return text + ")";
    }

    static std::string Describe(const NUVType* value)
    {
        if (!value) return "null";
        const std::string name = value->ClassName().c_str();
        std::string text;
        if (const auto* u = dynamic_cast<const UnsignedType*>(value))
            return "U" + std::to_string(u->GetRaw());
        if (const auto* s = dynamic_cast<const SignedType*>(value)) return "S" + std::to_string(s->GetRaw());
        if (const auto* c = dynamic_cast<const CharType*>(value)) return "C" + std::to_string(c->GetRaw());
        if (const auto* b = dynamic_cast<const BooleanType*>(value)) return "B" + std::to_string(b->GetRaw());
        if (const auto* f = dynamic_cast<const Float32Type*>(value))
            return "F32(" + Number(f->GetRaw()) + ")";
        if (const auto* d = dynamic_cast<const Float64Type*>(value))
            return "F64(" + Number(d->GetRaw()) + ")";
        if (const auto* p = dynamic_cast<const FixedPointType*>(value))
            return "FP(" + Number(p->GetRaw().ToDouble()) + ")";
        if (dynamic_cast<const VoidType*>(value)) return "void";
        if (const auto* chars = dynamic_cast<const Char08Array*>(value)) {
            text = "Chars\"";
            for (uint32_t i = 0; i < chars->Count(); ++i) {
                const uint8_t c = chars->Elements()[i];
                text += c ? std::string(1, static_cast<char>(c)) : std::string("\\0");
            }
            return text + "\"";
        }
        if (DescribeArray<Uint32Array>(*value, "Uint32Array", text) ||
            DescribeArray<Sint32Array>(*value, "Sint32Array", text) ||
            DescribeArray<Float32Array>(*value, "Float32Array", text))
            return text;
        if (const auto* h = dynamic_cast<const ExtendedHandleType*>(value)) {
            const auto* handle = dynamic_cast<const UnsignedType*>(h->Handle());
            text = "EH(" + (handle ? std::to_string(handle->GetRaw()) : Describe(h->Handle()));
            if (const auto* node = dynamic_cast<const CharArrayBase*>(h->NodeName()))
                text += "@\"" + std::string(node->ToString(0, 0, false).c_str()) + "\"";
            return text + ")";
        }
        if (const auto* c = dynamic_cast<const NUVTypeContainer*>(value)) return "Container" + Items(c);
        if (const auto* a = dynamic_cast<const NUVStrucArrayBase*>(value))
            return name + Items(a->Container());
        if (const auto* s = dynamic_cast<const StringArrayType*>(value)) return name + Items(s->Strings());
        if (const auto* u = dynamic_cast<const UnsignedArrayArrayType*>(value))
            return name + Items(u->Arrays());
        if (const auto* r = dynamic_cast<const RangeType*>(value))
            return Fields("RangeType", {r->First(), r->Last()});
        if (const auto* d = dynamic_cast<const DateType*>(value))
            return Fields("DateType", {d->First(), d->Second(), d->Third()});
        if (const auto* c = dynamic_cast<const CalendarType*>(value))
            return Fields("CalendarType", {c->Date(), c->Entries()});
        if (const auto* p = dynamic_cast<const ProfileType*>(value))
            return Fields("ProfileType", {p->First(), p->Second()});
        if (const auto* m = dynamic_cast<const MethodSecurityType*>(value))
            return Fields("MethodSecurityType", {m->MethodId(), m->SecurityLevel()});
        if (const auto* l = dynamic_cast<const LogRecordType*>(value))
            return Fields("LogRecordType", {l->RecordNumberValue(), l->Time()}) + Items(l->Values());
        if (const auto* e = dynamic_cast<const ExceptionType*>(value))
            return Fields("ExceptionType", {e->Code(), e->Value(), e->Message()});
        if (const auto* e = dynamic_cast<const EventType*>(value))
            return Fields("EventType", {e->Priority(), e->EventCode(), e->CauseHandle(), e->CauseValue(),
                                        e->EffectHandle(), e->EffectValue()});
        if (const auto* a = dynamic_cast<const AlarmType*>(value))
            return Fields("AlarmType", {a->Handle(), a->Second(), a->Third(), a->Fourth()});
        if (const auto* w = dynamic_cast<const WaveformType*>(value))
            return Fields("WaveformType",
                          {w->Parameter1(), w->Parameter2(), w->Parameter3(), w->Parameter4(), w->Samples()});
        if (const auto* s = dynamic_cast<const Statement*>(value))
            return "Statement(" + std::to_string(s->handle) + "," + std::to_string(s->invocation->methodId) +
                   "," + Describe(s->invocation->argument) + ")";
        return "?" + name;
    }
};

inline std::string Describe(const NUVType* value)
{
    return SODescribe::Describe(value);
}
