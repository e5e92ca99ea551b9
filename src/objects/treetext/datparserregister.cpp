// DatParser: the register blocks.
#include "datparser.h"

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "datparserrules.h"
#include "datquote.h"
#include "enumobj.h"
#include "kaptype.h"
#include "objlist.h"

DatParser::RegisterFields DatParser::ParseRegisterFields()
{
    Production rule(*this);
    RegisterFields fields;
    if (Peek() == kTokValue) {
        Production value(*this);
        TakeKeyAndEquals(kTokValue);
        if (Peek() == kTokString) {
            fields.valueText = ParsePieceSequence();
        } else {
            Take(kTokLBrace);
            // Empty braces give neither a value text nor a structured value.
            if (Peek() != kTokRBrace) fields.structuredValue = ParseKapValue();
            Take(kTokRBrace);
        }
        value.Reduce();
    }
    if (Peek() == kTokTime) {
        Production time(*this);
        fields.time = TakeField(kTokTime);
        time.Reduce();
    }
    rule.Reduce();
    return fields;
}

ZMString DatParser::ParsePieceSequence()
{
    TextPieceList pieces;
    List list(*this, false);
    do {
        pieces.Append(Take(kTokString).text);
        list.Next();
    } while (Peek() == kTokString);
    return ZMString(JoinDatStrings(pieces));
}

std::optional<ZMString> DatParser::ParseOptionalPieces(int32_t keyword)
{
    if (Peek() != keyword) return std::nullopt;
    Production rule(*this);
    TakeKeyAndEquals(keyword);
    ZMString text = ParsePieceSequence();
    rule.Reduce();
    return text;
}

void DatParser::BuildRegister(int32_t kind, CommonFields& common)
{
    RegisterFields fields = ParseRegisterFields();
    switch (kind) {
    case kTokSavedAsRegister:
        if (IsDuplicate(common.handle)) return;
        Insert(std::make_unique<RegisterObj>(common.handle, common.classId, common.parent, common.name,
                                             OptionalText(common.label), OptionalText(common.comment),
                                             std::move(common.descriptors), &mTree, std::move(common.securityLevels),
                                             fields.time, OptionalText(fields.valueText),
                                             std::move(fields.structuredValue)));
        return;
    case kTokSavedAsCalendarRegister: {
        const std::optional<ZMString> calendar = ParseOptionalPieces(kTokCalendarValue);
        const std::optional<ZMString> profile = ParseOptionalPieces(kTokProfileValue);
        const std::optional<ZMString> names = ParseOptionalPieces(kTokProfileNames);
        const std::optional<ZMString> labels = ParseOptionalPieces(kTokProfileLabels);
        const uint32_t activityDepth = TakeField(kTokActivityDepth);
        if (IsDuplicate(common.handle)) return;
        // A calendar register carries no value text.
        Insert(std::make_unique<CalendarObj>(
            common.handle, common.classId, common.parent, common.name, OptionalText(common.label),
            OptionalText(common.comment), std::move(common.descriptors), &mTree, std::move(common.securityLevels),
            fields.time, std::move(fields.structuredValue), activityDepth, OptionalText(calendar),
            OptionalText(profile), OptionalText(labels), OptionalText(names)));
        return;
    }
    case kTokSavedAsArrayRegister:
    case kTokSavedAsLogRegister:
    case kTokSavedAsEventLogRegister: BuildArrayRegister(kind, common, fields); return;
    default: BuildKindRegister(kind, common, fields); return;
    }
}

void DatParser::BuildArrayRegister(int32_t kind, CommonFields& common, RegisterFields& fields)
{
    Production arrayFields(*this);
    const uint32_t depth = TakeField(kTokDepth);
    const uint32_t rollover = TakeField(kTokRollover);
    arrayFields.Reduce();
    const uint32_t position = kind == kTokSavedAsArrayRegister ? 0 : TakeField(kTokPosition);
    const uint32_t alarmRollover = kind == kTokSavedAsEventLogRegister ? TakeField(kTokAlarmRollover) : 0;
    if (IsDuplicate(common.handle)) return;
    const ZMString* label = OptionalText(common.label);
    const ZMString* comment = OptionalText(common.comment);
    const ZMString* valueText = OptionalText(fields.valueText);
    if (kind == kTokSavedAsArrayRegister) {
        Insert(std::make_unique<ArrayRegisterObj>(common.handle, common.classId, common.parent, common.name, label,
                                                  comment, std::move(common.descriptors), &mTree,
                                                  std::move(common.securityLevels), fields.time, valueText,
                                                  std::move(fields.structuredValue), depth, rollover));
    } else if (kind == kTokSavedAsLogRegister) {
        Insert(std::make_unique<LogRegisterObj>(common.handle, common.classId, common.parent, common.name, label,
                                                comment, std::move(common.descriptors), &mTree,
                                                std::move(common.securityLevels), fields.time, valueText,
                                                std::move(fields.structuredValue), depth, rollover, position));
    } else {
        Insert(std::make_unique<EventLogRegisterObj>(
            common.handle, common.classId, common.parent, common.name, label, comment, std::move(common.descriptors),
            &mTree, std::move(common.securityLevels), fields.time, valueText, std::move(fields.structuredValue), depth,
            rollover, position, alarmRollover));
    }
}

void DatParser::BuildKindRegister(int32_t kind, CommonFields& common, RegisterFields& fields)
{
    std::unique_ptr<BoundedObj::BoundList> bounds;
    std::unique_ptr<EnumObj::OptionTable> options;
    std::unique_ptr<AddressRegisterObj::ClassList> allowed;
    std::optional<ZMString> onName, offName, onLabel, offLabel;
    if (kind == kTokSavedAsNumericBoundedRegister && Peek() == kTokBoundsOptions) {
        Production rule(*this);
        TakeKeyAndEquals(kTokBoundsOptions);
        Take(kTokLBrace);
        bounds = std::make_unique<BoundedObj::BoundList>();
        if (Peek() == kTokInteger || Peek() == kTokReal) {
            const double lower = ParseNumber();
            const double upper = ParseNumber();
            *bounds = {lower, upper};
        }
        Take(kTokRBrace);
        rule.Reduce();
    } else if (kind == kTokSavedAsEnumeratedRegister && Peek() == kTokEnumOptions) {
        Production rule(*this);
        TakeKeyAndEquals(kTokEnumOptions);
        Take(kTokLBrace);
        // One bucket: the table keeps the order of the text.
        options = std::make_unique<EnumObj::OptionTable>(1);
        if (Peek() == kTokString) {
            List list(*this, false);
            bool first = true;
            while (Peek() == kTokString || (!first && Peek() == kTokComma)) {
                if (!first && Peek() == kTokComma) Take(kTokComma);
                ZMString text = TakeString();
                Take(kTokEquals);
                options->InsertKeyAndValue(TakeInteger(), std::move(text));
                list.Next();
                first = false;
            }
        }
        Take(kTokRBrace);
        rule.Reduce();
    } else if (kind == kTokSavedAsAddressRegister && Peek() == kTokAllowedClasses) {
        Production rule(*this);
        TakeKeyAndEquals(kTokAllowedClasses);
        Take(kTokLBrace);
        allowed = std::make_unique<AddressRegisterObj::ClassList>();
        List list(*this, true);
        while (Peek() == kTokClass || Peek() == kTokInteger) {
            allowed->push_back(ParseClass());
            list.Next();
        }
        Take(kTokRBrace);
        rule.Reduce();
    } else if (kind == kTokSavedAsBooleanRegister) {
        TakeKeyAndEquals(kTokBoolNames);
        Take(kTokLBrace);
        onName = ParseBoolText();
        offName = ParseBoolText();
        Take(kTokRBrace);
        TakeKeyAndEquals(kTokBoolOptions);
        Take(kTokLBrace);
        onLabel = ParseBoolText();
        offLabel = ParseBoolText();
        Take(kTokRBrace);
    }
    if (IsDuplicate(common.handle)) return;
    const ZMString* label = OptionalText(common.label);
    const ZMString* comment = OptionalText(common.comment);
    const ZMString* valueText = OptionalText(fields.valueText);
    auto descriptors = std::move(common.descriptors);
    auto levels = std::move(common.securityLevels);
    auto value = std::move(fields.structuredValue);
    switch (kind) {
    case kTokSavedAsNumericBoundedRegister:
        Insert(std::make_unique<BoundedObj>(common.handle, common.classId, common.parent, common.name, label, comment,
                                            std::move(descriptors), &mTree, std::move(levels), fields.time, valueText,
                                            std::move(value), std::move(bounds)));
        break;
    case kTokSavedAsEnumeratedRegister:
        Insert(std::make_unique<EnumObj>(common.handle, common.classId, common.parent, common.name, label, comment,
                                         std::move(descriptors), &mTree, std::move(levels), fields.time, valueText,
                                         std::move(value), std::move(options)));
        break;
    case kTokSavedAsAddressRegister:
        Insert(std::make_unique<AddressRegisterObj>(common.handle, common.classId, common.parent, common.name, label,
                                                    comment, std::move(descriptors), &mTree, std::move(levels),
                                                    fields.time, valueText, std::move(value), std::move(allowed)));
        break;
    default:
        Insert(std::make_unique<BoolObj>(common.handle, common.classId, common.parent, common.name, label, comment,
                                         std::move(descriptors), &mTree, std::move(levels), fields.time, valueText,
                                         std::move(value), OptionalText(onLabel), OptionalText(offLabel),
                                         OptionalText(onName), OptionalText(offName)));
        break;
    }
}

std::optional<ZMString> DatParser::ParseBoolText()
{
    Production rule(*this);
    std::optional<ZMString> text;
    if (Peek() == kTokVoid) Take(kTokVoid);
    else text = TakeString();
    rule.Reduce();
    return text;
}

double DatParser::ParseNumber()
{
    Production rule(*this);
    double number;
    if (Peek() == kTokInteger) number = static_cast<double>(static_cast<int32_t>(TakeInteger()));
    else number = Take(kTokReal).real;
    rule.Reduce();
    return number;
}
