// The structure arrays: NUVStrucArrayBase (an ordered list of whole structure values, held in
// a NUVTypeContainer of the array's blob) and NUVStrucArray<T>, one class per element kind T.
//
// An array starts empty and only grows. Append takes a value of the element class (tested by
// class name) that lives in the array's blob; AppendClone (log records only) takes a clone of a
// value from any blob. Program derives from NUVStrucArray<Statement>.
//
// NUVStrucArray<T> needs no more of T than its name: the whole template is in this header and
// an array of any kind can be built where only this header is included. Element(), which hands
// out an element as a T, needs T's own header. The fifteen kinds are made once in
// nuvstrucarrays.cpp.
#pragma once

#include "nuvcodes.h"
#include "nuvtypecontainer.h"

#include <concepts>
#include <new>

class AlarmType;
class EventType;
class ExtendedHandleType;
class NUVTypeList;
class LogRecordType;
class MethodSecurityType;
class RangeType;
class StringArrayType;
class UnsignedArrayArrayType;
class WaveformType;
class DateType;
class CalendarType;
class ProfileType;
class UnknownStructure;
class Statement;

class NUVStrucArrayBase : public NUVType {
public:
    NUV_ABSTRACT_NAMES
    using ForEachCallback = NUVTypeContainer::ForEachCallback;

    // The number of elements.
    int32_t Count() const { return container ? container->Count() : 0; }
    // The key id of the element structure; -1 for statements, which have none.
    virtual int32_t StructureKey() const = 0;
    // The container of the elements; null only when the blob had no memory for it.
    NUVTypeContainer* Container() const { return container; }
    // The element at a 0-based index; BadIndex past the end (the container's text).
    NUVType* At(uint32_t index) const;

    // Calls callback once per element, in order from the first; its result is not used.
    void ForEach(ForEachCallback callback, void* context) const;
    template <class F>
    void ForEach(F&& visit) const
    {
        if (container) container->ForEach(static_cast<F&&>(visit));
    }

    // The decoder's way of adding a statement to a program: statement must be a Statement and
    // program a Program (InvalidType "Not a NewType" with the failing value's class name
    // otherwise); then the statement is appended with Append.
    static void AppendStatement(NUVType* statement, NUVType* program);

    // STRUCTURE_ARRAY_KEY, the structure key, each element's fields followed by END_STRUCT,
    // then END_STRUCTURE_ARRAY. A kind without a structure key fails with NuvUnknownKeyId.
    void Encode(NuvWriter& writer) const override;
    // Each element nested with the separator "\n\t\t", then the separator.
    void PrintValue(std::ostream& out, const char* separator) const override;
    // Another structure array (of any kind) with the same count and equal containers.
    bool operator==(const NUVType& other) const override;

protected:
    // Binds the array to blob with an empty container in the same blob (none when the blob
    // gives no memory for it).
    explicit NUVStrucArrayBase(MemoryBlob* blob);
    struct NoContainer {};
    NUVStrucArrayBase(MemoryBlob* blob, NoContainer) : NUVType(blob) {}

    // Appends value itself when its class name is elementName (InvalidType "Invalid Type"
    // otherwise) and it lives in the array's blob (FromWrongBlob otherwise).
    void AppendNamed(NUVType* value, const ZMString& elementName);
    // The same over node, memory for the container's node (NUVTypeContainer::Append).
    void AppendNamed(NUVType* value, const ZMString& elementName, NUVTypeContainer::Node* node)
    {
        RequireNamed(*NonNull(value), elementName);
        CheckSameBlob(*value);
        (container ? *container : EnsureContainer()).Append(value, node);
    }
    // Appends a clone of value, built in the array's blob, when its class name is elementName.
    void AppendCloneNamed(const NUVType& value, const ZMString& elementName);
    // Gives copy (a new array in blob) a clone of this array's elements; false when the blob
    // gives no memory.
    bool CloneElementsInto(NUVStrucArrayBase& copy, MemoryBlob* blob) const;

private:
    NUVTypeContainer& EnsureContainer();
    // The element test of the typed appends. The names are process-lifetime strings, so a value
    // of the element class hands back the very string the array holds: the text is compared
    // only for other classes.
    static void RequireNamed(const NUVType& value, const ZMString& elementName)
    {
        const ZMString& name = value.ClassName();
        if (&name != &elementName && name != elementName) throw InvalidType();
    }

    NUVTypeContainer* container = nullptr;
};

// Names, element class name and structure key of one kind (specialised below).
template <class T>
struct NUVStrucArrayInfo;

template <class T>
class NUVStrucArray : public NUVStrucArrayBase {
public:
    using Info = NUVStrucArrayInfo<T>;

    static const ZMString& StaticClassNameRef()
    {
        static const ZMString& name = MakeStaticName(Info::kClassName);
        return name;
    }
    static const ZMString& StaticTypeNameRef()
    {
        static const ZMString& name = MakeStaticName(Info::kTypeName);
        return name;
    }
    static ZMString StaticClassName() { return StaticClassNameRef(); }
    // The class name an element must have.
    static const ZMString& ElementClassNameRef()
    {
        static const ZMString& name = MakeStaticName(Info::kElementClassName);
        return name;
    }
    const ZMString& ClassName() const override { return StaticClassNameRef(); }
    const ZMString& TypeName() const override { return StaticTypeNameRef(); }

    // An empty array bound to blob.
    explicit NUVStrucArray(MemoryBlob* blob) : NUVStrucArrayBase(blob) {}

    // Appends value itself: InvalidType "Invalid Type" unless its class name is the element
    // class name, FromWrongBlob unless it lives in the array's blob; unchanged on failure.
    void Append(NUVType* value) { AppendNamed(value, ElementClassNameRef()); }
    // The same over node, memory for the container's node (NUVTypeContainer::Append).
    void Append(NUVType* value, NUVTypeContainer::Node* node)
    {
        AppendNamed(value, ElementClassNameRef(), node);
    }
    // Appends a clone of value (from any blob) built in the array's blob.
    void AppendClone(const NUVType& value)
        requires std::same_as<T, LogRecordType>
    {
        AppendCloneNamed(value, ElementClassNameRef());
    }

    int32_t StructureKey() const override { return Info::kKey; }

    // A NUVStrucArray<T> in blob holding a clone of every element; null when blob is null or
    // gives no memory. A failing element clone passes its exception on.
    NUVType* Clone(MemoryBlob* blob) const override
    {
        auto* copy = new (blob, std::nothrow) NUVStrucArray(blob, NoContainer{});
        if (!copy || !CloneElementsInto(*copy, blob)) return nullptr;
        return copy;
    }

    // The element at index as a T; BadIndex past the end.
    T* Element(uint32_t index) const
    {
        NUVType* value = At(index);
        auto* typed = dynamic_cast<T*>(value);
        if (!typed) value->RaiseNotANewType();
        return typed;
    }

private:
    NUVStrucArray(MemoryBlob* blob, NoContainer none) : NUVStrucArrayBase(blob, none) {}
};

#define NUV_STRUC_ARRAY_INFO(T, classText, typeText, elementText, key)                          \
    template <>                                                                                 \
    struct NUVStrucArrayInfo<T> {                                                               \
        static constexpr const char* kClassName = classText;                                    \
        static constexpr const char* kTypeName = typeText;                                      \
        static constexpr const char* kElementClassName = elementText;                           \
        static constexpr int32_t kKey = key;                                                    \
    };

NUV_STRUC_ARRAY_INFO(AlarmType, "AlarmArray", "AlarmArray", "AlarmType", ALARM_KEY)
NUV_STRUC_ARRAY_INFO(EventType, "EventArray", "EventArray", "EventType", EVENT_KEY)
NUV_STRUC_ARRAY_INFO(ExtendedHandleType, "ExtendedHandleArrayType", "ExtendedHandleArrayType",
                     "ExtendedHandleType", EXTENDED_HANDLE_KEY)
NUV_STRUC_ARRAY_INFO(NUVTypeList, "NUVTypeListArray", "NUVTypeListArray", "NUVTypeList", LIST_KEY)
NUV_STRUC_ARRAY_INFO(LogRecordType, "LogArrayType", "LogArrayType", "LogRecordType", LOG_RECORD_KEY)
NUV_STRUC_ARRAY_INFO(MethodSecurityType, "MethodSecurityArrayType", "MethodSecurityArrayType",
                     "MethodSecurityType", METHOD_SECURITY_KEY)
NUV_STRUC_ARRAY_INFO(RangeType, "RangeArray", "RangeArray", "RangeType", RANGE_KEY)
NUV_STRUC_ARRAY_INFO(StringArrayType, "StringArrayArrayType", "StringArrayArrayType",
                     "StringArrayType", STRING_ARRAY_KEY)
NUV_STRUC_ARRAY_INFO(UnsignedArrayArrayType, "UnsignedArrayArrayArrayType",
                     "UnsignedArrayArrayArrayType", "UnsignedArrayArrayType",
                     UNSIGNED_ARRAY_ARRAY_KEY)
NUV_STRUC_ARRAY_INFO(WaveformType, "WaveformArray", "WaveformArray", "WaveformType", WAVEFORM_KEY)
NUV_STRUC_ARRAY_INFO(DateType, "DateArray", "DateArray", "DateType", DATE_KEY)
NUV_STRUC_ARRAY_INFO(CalendarType, "CalendarArray", "CalendarArray", "CalendarType", CALENDAR_KEY)
NUV_STRUC_ARRAY_INFO(ProfileType, "ProfileArray", "ProfileArray", "ProfileType", PROFILE_KEY)
NUV_STRUC_ARRAY_INFO(UnknownStructure, "UnknownStructureArray", "UnknownStructureArray",
                     "UnknownStructure", UNKNOWN_STRUCTURE_KEY)
// A program's elements are statements, which have no structure key.
NUV_STRUC_ARRAY_INFO(Statement, "Program", "noname", "StatementType", -1)

#undef NUV_STRUC_ARRAY_INFO

using AlarmArray = NUVStrucArray<AlarmType>;
using EventArray = NUVStrucArray<EventType>;
using ExtendedHandleArrayType = NUVStrucArray<ExtendedHandleType>;
using NUVTypeListArray = NUVStrucArray<NUVTypeList>;
using LogArrayType = NUVStrucArray<LogRecordType>;
using MethodSecurityArrayType = NUVStrucArray<MethodSecurityType>;
using RangeArray = NUVStrucArray<RangeType>;
using StringArrayArrayType = NUVStrucArray<StringArrayType>;
using UnsignedArrayArrayArrayType = NUVStrucArray<UnsignedArrayArrayType>;
using WaveformArray = NUVStrucArray<WaveformType>;
using DateArray = NUVStrucArray<DateType>;
using CalendarArray = NUVStrucArray<CalendarType>;
using ProfileArray = NUVStrucArray<ProfileType>;
using UnknownStructureArray = NUVStrucArray<UnknownStructure>;

extern template class NUVStrucArray<AlarmType>;
extern template class NUVStrucArray<EventType>;
extern template class NUVStrucArray<ExtendedHandleType>;
extern template class NUVStrucArray<NUVTypeList>;
extern template class NUVStrucArray<LogRecordType>;
extern template class NUVStrucArray<MethodSecurityType>;
extern template class NUVStrucArray<RangeType>;
extern template class NUVStrucArray<StringArrayType>;
extern template class NUVStrucArray<UnsignedArrayArrayType>;
extern template class NUVStrucArray<WaveformType>;
extern template class NUVStrucArray<DateType>;
extern template class NUVStrucArray<CalendarType>;
extern template class NUVStrucArray<ProfileType>;
extern template class NUVStrucArray<UnknownStructure>;
extern template class NUVStrucArray<Statement>;
