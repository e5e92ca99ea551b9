// The NUV binary parser: structures, structure arrays and the body of every structure kind.
#include "nuvdecoderparser.h"

#include "alarmtype.h"
#include "arraytype.h"
#include "datetypes.h"
#include "eventtype.h"
#include "exceptiontype.h"
#include "extendedhandletype.h"
#include "logrecordtype.h"
#include "nuvdecoderstrucarray.h"
#include "nuvtypecontainer.h"
#include "nuvtypelist.h"
#include "pairtypes.h"
#include "stringarraytype.h"
#include "waveformtype.h"

namespace {

// Accepts the keys that may name a structure's kind. The list has to agree with the switch in
// Body: a key accepted here without a case there would be parsed as an unknown structure, and a
// key with a case there but missing here is a syntax error unless StructureOf was asked for it by
// name.
bool IsStructureKey(int32_t token)
{
    switch (token) {
    case UNKNOWN_STRUCTURE_KEY: case ALARM_KEY: case EVENT_KEY: case EXCEPTION_KEY:
    case EXTENDED_HANDLE_KEY: case LIST_KEY: case LOG_RECORD_KEY: case METHOD_SECURITY_KEY:
    case RANGE_KEY: case STRING_ARRAY_KEY: case UNSIGNED_ARRAY_ARRAY_KEY: case WAVEFORM_KEY:
    case DATE_KEY: case CALENDAR_KEY: case PROFILE_KEY:
        return true;
    default:
        return false;
    }
}

// The calendar and the profile hold 32-bit unsigned arrays only.
NUVType* RequireUint32Array(NUVType* array)
{
    // UnsignedArray checks only the token, which does not settle the element type, so the decoded
    // object itself is tested.
    if (!dynamic_cast<Uint32Array*>(array)) array->RaiseNotANewType();
    return array;
}

} // namespace

// ---- Structures and structure arrays -----------------------------------------------------------

NUVType* NuvBinaryParser::StructureOf(int32_t required, uint32_t h, int32_t& key)
{
    // In these methods h (or b for a body) is the number of symbols already on the stack, and the
    // result lands one above it. With h = 0, STRUCTURE_KEY goes to 1 and its marker to 2, both
    // reduce to structure_start at 1, the kind key goes to 2, the next marker to 3 and the body to
    // 4; the four then reduce to the kind at 1.
    Shift(h + 1);
    Marker(NuvLexStructureKey, h + 2);
    Reduce(NuvP_structure_start, h + 1);
    key = Look<NuvLexStructureKey>();
    // A required key of zero admits every structure kind; otherwise the key must match exactly.
    // The test precedes the shift, so that Body is handed only a key it may dispatch on.
    if (required ? key != required : !IsStructureKey(key)) SyntaxError();
    Shift(h + 2);
    Marker(NuvLexTypeKey, h + 3);
    NUVType* value = Body(key, h + 3);
    ReduceKind(NuvK_kind, key, h + 1);
    return value;
}

// StructureOf stops at the kind's own symbol, such as alarm. The further reduction to structure is
// made here and not there, because the handle and calendar productions take extended_handle and
// date directly.
NUVType* NuvBinaryParser::Structure(uint32_t h)
{
    int32_t key;
    NUVType* value = StructureOf(0, h, key);
    ReduceKind(NuvK_structure, key, h + 1);
    return value;
}

// The kind key is read once, ahead of the first element. The elements share it, so each one brings
// only a body closed by its own END_STRUCT.
NUVType* NuvBinaryParser::StructureArray(uint32_t h)
{
    Shift(h + 1);
    Marker(NuvLexStructureKey, h + 2);
    Reduce(NuvP_structure_array_start, h + 1);
    const int32_t key = Look<NuvLexStructureKey>();
    if (!IsStructureKey(key)) SyntaxError();
    Shift(h + 2);
    Marker(NuvLexTypeKey, h + 3);
    NUVType* array;
    // Even an empty array names its kind, and the empty value is built from that key. The end
    // token then takes h + 4, the place of the bodies.
    if (Look<NuvLexTypeKey>() == END_STRUCTURE_ARRAY) {
        Shift(h + 4);
        array = NuvEmptyStructureArray(mArena, key);
        ReduceKind(NuvK_array_empty, key, h + 1);
    } else {
        // However many bodies there are, they end up as one symbol at h + 4, which is why the end
        // token is expected at h + 5.
        array = StructureArrayBodies(key, h + 3);
        Expect<NuvLexTypeKey>(END_STRUCTURE_ARRAY, h + 5);
        ReduceKind(NuvK_array_bodies, key, h + 1);
    }
    ReduceKind(NuvK_structure_array, key, h + 1);
    return array;
}

// Parses one body or more. StructureArray has already dealt with the empty array, so the first
// body is read without looking for the end token.
NUVType* NuvBinaryParser::StructureArrayBodies(int32_t key, uint32_t b)
{
    NUVType* body = Body(key, b);
    Marker(NuvLexTypeKey, b + 2);
    NuvStructureArrayBuilder array(mArena, key);
    array.Append(body);
    ReduceKind(NuvK_bodies_first, key, b + 1);
    // A further body goes to b + 2 and its marker to b + 3, and both fold into the bodies at b +
    // 1, so the stack does not grow with the element count. With b = 3, the second element reduces
    // heights 4, 5 and 6 back to 4.
    while (Look<NuvLexTypeKey>() != END_STRUCTURE_ARRAY) {
        body = Body(key, b + 1);
        Marker(NuvLexTypeKey, b + 3);
        array.Append(body);
        ReduceKind(NuvK_bodies_next, key, b + 1);
    }
    return array.Value();
}

// Every body method consumes its closing END_STRUCT and leaves one symbol at b + 1. The default
// branch serves UNKNOWN_STRUCTURE_KEY, so a new kind needs a case here as well as in
// IsStructureKey.
NUVType* NuvBinaryParser::Body(int32_t key, uint32_t b)
{
    NUVType* body;
    switch (key) {
    case ALARM_KEY: body = AlarmBody(b); break;
    case EVENT_KEY: body = EventBody(b); break;
    case EXCEPTION_KEY: body = ExceptionBody(b); break;
    case EXTENDED_HANDLE_KEY: body = ExtendedHandleBody(b); break;
    case LIST_KEY: body = ListBody(b); break;
    case LOG_RECORD_KEY: body = LogRecordBody(b); break;
    case METHOD_SECURITY_KEY:
    case RANGE_KEY: body = UnsignedPairBody(key, b); break;
    case STRING_ARRAY_KEY: body = StringArrayBody(b); break;
    case UNSIGNED_ARRAY_ARRAY_KEY: body = UnsignedArrayArrayBody(b); break;
    case WAVEFORM_KEY: body = WaveformBody(b); break;
    case DATE_KEY: body = DateBody(b); break;
    case CALENDAR_KEY: body = CalendarBody(b); break;
    case PROFILE_KEY: body = ProfileBody(b); break;
    default: body = UnknownStructureBody(b); break;
    }
    return body;
}

// ---- Bodies -----------------------------------------------------------------------------------

NUVType* NuvBinaryParser::AlarmBody(uint32_t b)
{
    // The lexer is already set to read a type key when a body starts, by the marker its caller
    // placed. Inside the body, each value is followed by the marker for the next token.
    NUVType* handle = UnsignedVal(b);
    Marker(NuvLexTypeKey, b + 2);
    NUVType* second = UnsignedVal(b + 2);
    Marker(NuvLexTypeKey, b + 4);
    NUVType* third = UnsignedVal(b + 4);
    Marker(NuvLexTypeKey, b + 6);
    // No field count is read, so the token after the third value decides the form: END_STRUCT
    // closes the short alarm at b + 7, while a fourth value moves the end to b + 9.
    if (Look<NuvLexTypeKey>() == END_STRUCT) {
        Shift(b + 7);
        auto* alarm = mArena.Make<AlarmType>(handle, second, third);
        Reduce(NuvP_alarm_body3, b + 1);
        return alarm;
    }
    NUVType* fourth = UnsignedVal(b + 6);
    Marker(NuvLexTypeKey, b + 8);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 9);
    auto* alarm = mArena.Make<AlarmType>(handle, second, third, fourth);
    Reduce(NuvP_alarm_body4, b + 1);
    return alarm;
}

// A handle is either a plain unsigned value or an extended handle structure; a structure of
// another kind is a syntax error. Both forms leave a single handle symbol at h + 1.
NUVType* NuvBinaryParser::Handle(uint32_t h)
{
    if (Look<NuvLexTypeKey>() == STRUCTURE_KEY) {
        int32_t key;
        NUVType* handle = StructureOf(EXTENDED_HANDLE_KEY, h, key);
        Reduce(NuvP_handle_extended, h + 1);
        return handle;
    }
    NUVType* handle = UnsignedVal(h);
    Reduce(NuvP_handle_unsigned, h + 1);
    return handle;
}

NUVType* NuvBinaryParser::EventBody(uint32_t b)
{
    NUVType* priority = UnsignedVal(b);
    Marker(NuvLexTypeKey, b + 2);
    NUVType* code = UnsignedVal(b + 2);
    Marker(NuvLexTypeKey, b + 4);
    NUVType* causeHandle = Handle(b + 4);
    Marker(NuvLexTypeKey, b + 6);
    NUVType* causeValue = QualifiedValue(b + 6);
    Marker(NuvLexTypeKey, b + 8);
    NUVType* effectHandle = Handle(b + 8);
    Marker(NuvLexTypeKey, b + 10);
    NUVType* effectValue = QualifiedValue(b + 10);
    Marker(NuvLexTypeKey, b + 12);
    // Six values with a marker each fill b + 1 to b + 12. A handle or a nested structure counts as
    // one symbol here, whatever it contained.
    Expect<NuvLexTypeKey>(END_STRUCT, b + 13);
    auto* event = mArena.Make<EventType>(priority, code, causeHandle, causeValue, effectHandle,
                                         effectValue);
    Reduce(NuvP_event_body, b + 1);
    return event;
}

NUVType* NuvBinaryParser::ExceptionBody(uint32_t b)
{
    NUVType* code = UnsignedVal(b);
    Marker(NuvLexTypeKey, b + 2);
    NUVType* value = QualifiedValue(b + 2);
    Marker(NuvLexTypeKey, b + 4);
    // The message is optional, and as with the alarm only the next token tells whether it follows.
    if (Look<NuvLexTypeKey>() == END_STRUCT) {
        Shift(b + 5);
        auto* exception = mArena.Make<ExceptionType>(code, value);
        Reduce(NuvP_exception_body, b + 1);
        return exception;
    }
    NUVType* message = CharArray(b + 4);
    Marker(NuvLexTypeKey, b + 6);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 7);
    auto* exception = mArena.Make<ExceptionType>(code, value, message);
    Reduce(NuvP_exception_body_message, b + 1);
    return exception;
}

NUVType* NuvBinaryParser::ExtendedHandleBody(uint32_t b)
{
    NUVType* handle = UnsignedVal(b);
    Marker(NuvLexTypeKey, b + 2);
    if (Look<NuvLexTypeKey>() == END_STRUCT) {
        Shift(b + 3);
        // A null name records that the handle came without one.
        auto* extended = mArena.Make<ExtendedHandleType>(handle, nullptr);
        Reduce(NuvP_extended_handle_body, b + 1);
        return extended;
    }
    NUVType* name = CharArray(b + 2);
    Marker(NuvLexTypeKey, b + 4);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 5);
    auto* extended = mArena.Make<ExtendedHandleType>(handle, name);
    Reduce(NuvP_extended_handle_body_name, b + 1);
    return extended;
}

// Unlike the log record and the unknown structure, the list takes END_STRUCT straight after the
// items, with no marker between, so the end token is at b + 2. The two reductions at the same
// height follow the grammar, where list_body wraps list_body_x.
NUVType* NuvBinaryParser::ListBody(uint32_t b)
{
    NUVTypeContainer* items = ListSub(b);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 2);
    auto* list = mArena.Make<NUVTypeList>(items);
    Reduce(NuvP_list_body_x, b + 1);
    Reduce(NuvP_list_body, b + 1);
    return list;
}

NUVType* NuvBinaryParser::LogRecordBody(uint32_t b)
{
    NUVType* record = UnsignedVal(b);
    Marker(NuvLexTypeKey, b + 2);
    NUVType* time = NumericVal(b + 2);
    Marker(NuvLexTypeKey, b + 4);
    NUVTypeContainer* values = ListSub(b + 4);
    Marker(NuvLexTypeKey, b + 6);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 7);
    auto* log = mArena.Make<LogRecordType>(record, time, values);
    Reduce(NuvP_log_record_body, b + 1);
    return log;
}

// Both kinds share one layout, and both start with an additional marker of their own. That shifts
// everything up by one compared with other bodies: the values sit at b + 2 and b + 4 and the end
// token at b + 6.
NUVType* NuvBinaryParser::UnsignedPairBody(int32_t key, uint32_t b)
{
    Marker(NuvLexTypeKey, b + 1);
    UnsignedType* first = UnsignedVal(b + 1);
    Marker(NuvLexTypeKey, b + 3);
    UnsignedType* second = UnsignedVal(b + 3);
    Marker(NuvLexTypeKey, b + 5);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 6);
    NUVType* pair;
    // A range is built from the two raw numbers, a method security value from the two parsed
    // objects.
    if (key == RANGE_KEY) {
        pair = mArena.Make<RangeType>(first->GetRaw(), second->GetRaw());
        Reduce(NuvP_range_body, b + 1);
    } else {
        pair = mArena.Make<MethodSecurityType>(first, second);
        Reduce(NuvP_method_security_body, b + 1);
    }
    return pair;
}

NUVType* NuvBinaryParser::StringArrayBody(uint32_t b)
{
    if (Look<NuvLexTypeKey>() == END_STRUCT) {
        Shift(b + 1);
        auto* empty = mArena.Make<StringArrayType>();
        Reduce(NuvP_string_array_body_empty, b + 1);
        return empty;
    }
    NUVType* text = CharArray(b);
    Marker(NuvLexTypeKey, b + 2);
    auto* strings = mArena.Make<StringArrayType>();
    AppendItem(strings->Strings(), text);
    Reduce(NuvP_string_array_body_sub_first, b + 1);
    // The strings gathered so far are one symbol at b + 1, so each further string is parsed from b
    // + 1 and folded back. Any token other than another string leaves the loop and must then be
    // END_STRUCT.
    while (Look<NuvLexTypeKey>() == CHAR_ARRAY_KEY) {
        text = CharArray(b + 1);
        Marker(NuvLexTypeKey, b + 3);
        AppendItem(strings->Strings(), text);
        Reduce(NuvP_string_array_body_sub_next, b + 1);
    }
    Expect<NuvLexTypeKey>(END_STRUCT, b + 2);
    Reduce(NuvP_string_array_body, b + 1);
    return strings;
}

NUVType* NuvBinaryParser::UnsignedArrayArrayBody(uint32_t b)
{
    auto* arrays = mArena.Make<UnsignedArrayArrayType>();
    // This empty reduction adds a symbol that no Shift or Marker accounts for, so its height is
    // passed to Grow explicitly.
    Grow(b + 1);
    Reduce(NuvP_unsigned_array_array_body_sub_empty, b + 1);
    // The look-ahead comes before the marker, because that marker belongs to the production for a
    // further array and must not appear when the end follows. Having no arrays simply skips the
    // loop.
    while (Look<NuvLexTypeKey>() != END_STRUCT) {
        Marker(NuvLexTypeKey, b + 2);
        NUVType* array = UnsignedArray(b + 2);
        Marker(NuvLexTypeKey, b + 4);
        AppendItem(arrays->Arrays(), array);
        Reduce(NuvP_unsigned_array_array_body_sub_next, b + 1);
    }
    Shift(b + 2);
    Reduce(NuvP_unsigned_array_array_body, b + 1);
    return arrays;
}

NUVType* NuvBinaryParser::WaveformBody(uint32_t b)
{
    NUVType* parameters[4];
    // The parameters land at b + 1, b + 3, b + 5 and b + 7, with markers between, so after the
    // last round the marker is at b + 8 and the samples start from there.
    for (uint32_t i = 0; i < 4; ++i) {
        parameters[i] = NumericVal(b + 2 * i);
        Marker(NuvLexTypeKey, b + 2 * i + 2);
    }
    NUVType* samples = NumericArray(b + 8);
    Marker(NuvLexTypeKey, b + 10);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 11);
    auto* waveform = mArena.Make<WaveformType>(parameters[0], parameters[1], parameters[2],
                                              parameters[3], samples);
    Reduce(NuvP_waveform_body, b + 1);
    return waveform;
}

NUVType* NuvBinaryParser::DateBody(uint32_t b)
{
    NUVType* first = UnsignedVal(b);
    Marker(NuvLexTypeKey, b + 2);
    NUVType* second = UnsignedVal(b + 2);
    Marker(NuvLexTypeKey, b + 4);
    NUVType* third = UnsignedVal(b + 4);
    Marker(NuvLexTypeKey, b + 6);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 7);
    auto* date = mArena.Make<DateType>(first, second, third);
    Reduce(NuvP_date_body, b + 1);
    return date;
}

NUVType* NuvBinaryParser::CalendarBody(uint32_t b)
{
    // StructureOf shifts the current token without checking it, so the structure key has to be
    // verified first. The date's own END_STRUCT is consumed inside that call; the one expected
    // below closes the calendar.
    if (Look<NuvLexTypeKey>() != STRUCTURE_KEY) SyntaxError();
    int32_t key;
    NUVType* date = StructureOf(DATE_KEY, b, key);
    Marker(NuvLexTypeKey, b + 2);
    NUVType* entries = UnsignedArray(b + 2);
    Marker(NuvLexTypeKey, b + 4);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 5);
    auto* calendar = mArena.Make<CalendarType>(date, RequireUint32Array(entries));
    Reduce(NuvP_calendar_body, b + 1);
    return calendar;
}

NUVType* NuvBinaryParser::ProfileBody(uint32_t b)
{
    NUVType* first = UnsignedArray(b);
    Marker(NuvLexTypeKey, b + 2);
    NUVType* second = UnsignedArray(b + 2);
    Marker(NuvLexTypeKey, b + 4);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 5);
    // The element types are tested only after END_STRUCT has been accepted, so a malformed body is
    // reported as a syntax error first.
    RequireUint32Array(first);
    RequireUint32Array(second);
    auto* profile = mArena.Make<ProfileType>(first, second);
    Reduce(NuvP_profile_body, b + 1);
    return profile;
}

// The items are returned as the bare container, with no type around them that would mark them as a
// structure.
NUVType* NuvBinaryParser::UnknownStructureBody(uint32_t b)
{
    NUVTypeContainer* items = ListSub(b);
    Marker(NuvLexTypeKey, b + 2);
    Expect<NuvLexTypeKey>(END_STRUCT, b + 3);
    Reduce(NuvP_unknown_structure_body, b + 1);
    return items;
}
