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

void DatParser::ParseRegisterFields(TEQObjFields& fields)
{
    Production rule(*this);
    if (Peek() == kTokValue) {
        Production value(*this);
        TakeKeyAndEquals(kTokValue);
        if (Peek() == kTokString) {
            fields.valueText = NewText(ParsePieceSequence());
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

std::unique_ptr<ZMString> DatParser::ParseOptionalPieces(int32_t keyword)
{
    if (Peek() != keyword) return nullptr;
    Production rule(*this);
    TakeKeyAndEquals(keyword);
    auto text = NewText(ParsePieceSequence());
    rule.Reduce();
    return text;
}

void DatParser::BuildRegister(int32_t kind, TEQObjFields& fields)
{
    ParseRegisterFields(fields);
    switch (kind) {
    case kTokSavedAsRegister:
        if (!IsDuplicate(fields.handle)) Insert<RegisterObj>(fields);
        return;
    case kTokSavedAsCalendarRegister:
        fields.calendarValue = ParseOptionalPieces(kTokCalendarValue);
        fields.profileValue = ParseOptionalPieces(kTokProfileValue);
        fields.profileNames = ParseOptionalPieces(kTokProfileNames);
        fields.profileLabels = ParseOptionalPieces(kTokProfileLabels);
        fields.activityDepth = TakeField(kTokActivityDepth);
        // A calendar register carries no value text.
        if (!IsDuplicate(fields.handle)) Insert<CalendarObj>(fields);
        return;
    case kTokSavedAsArrayRegister:
    case kTokSavedAsLogRegister:
    case kTokSavedAsEventLogRegister: BuildArrayRegister(kind, fields); return;
    default: BuildKindRegister(kind, fields); return;
    }
}

void DatParser::BuildArrayRegister(int32_t kind, TEQObjFields& fields)
{
    Production arrayFields(*this);
    fields.depth = TakeField(kTokDepth);
    fields.rollover = TakeField(kTokRollover);
    arrayFields.Reduce();
    if (kind != kTokSavedAsArrayRegister) fields.position = TakeField(kTokPosition);
    if (kind == kTokSavedAsEventLogRegister) fields.alarmRollover = TakeField(kTokAlarmRollover);
    if (IsDuplicate(fields.handle)) return;
    if (kind == kTokSavedAsArrayRegister) Insert<ArrayRegisterObj>(fields);
    else if (kind == kTokSavedAsLogRegister) Insert<LogRegisterObj>(fields);
    else Insert<EventLogRegisterObj>(fields);
}

void DatParser::BuildKindRegister(int32_t kind, TEQObjFields& fields)
{
    if (kind == kTokSavedAsNumericBoundedRegister && Peek() == kTokBoundsOptions) {
        Production rule(*this);
        TakeKeyAndEquals(kTokBoundsOptions);
        Take(kTokLBrace);
        fields.bounds = std::make_unique<BoundedObj::BoundList>();
        if (Peek() == kTokInteger || Peek() == kTokReal) {
            const double lower = ParseNumber();
            const double upper = ParseNumber();
            *fields.bounds = {lower, upper};
        }
        Take(kTokRBrace);
        rule.Reduce();
    } else if (kind == kTokSavedAsEnumeratedRegister && Peek() == kTokEnumOptions) {
        Production rule(*this);
        TakeKeyAndEquals(kTokEnumOptions);
        Take(kTokLBrace);
        // One bucket: the table keeps the order of the text.
        fields.options = std::make_unique<EnumObj::OptionTable>(1);
        if (Peek() == kTokString) {
            List list(*this, false);
            bool first = true;
            while (Peek() == kTokString || (!first && Peek() == kTokComma)) {
                if (!first && Peek() == kTokComma) Take(kTokComma);
                ZMString text = TakeString();
                Take(kTokEquals);
                fields.options->InsertKeyAndValue(TakeInteger(), std::move(text));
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
        fields.allowedClasses = std::make_unique<AddressRegisterObj::ClassList>();
        List list(*this, true);
        while (Peek() == kTokClass || Peek() == kTokInteger) {
            fields.allowedClasses->push_back(ParseClass());
            list.Next();
        }
        Take(kTokRBrace);
        rule.Reduce();
    } else if (kind == kTokSavedAsBooleanRegister) {
        TakeKeyAndEquals(kTokBoolNames);
        Take(kTokLBrace);
        fields.onName = ParseBoolText();
        fields.offName = ParseBoolText();
        Take(kTokRBrace);
        TakeKeyAndEquals(kTokBoolOptions);
        Take(kTokLBrace);
        fields.onLabel = ParseBoolText();
        fields.offLabel = ParseBoolText();
        Take(kTokRBrace);
    }
    if (IsDuplicate(fields.handle)) return;
    switch (kind) {
    case kTokSavedAsNumericBoundedRegister: Insert<BoundedObj>(fields); break;
    case kTokSavedAsEnumeratedRegister: Insert<EnumObj>(fields); break;
    case kTokSavedAsAddressRegister: Insert<AddressRegisterObj>(fields); break;
    default: Insert<BoolObj>(fields); break;
    }
}

std::unique_ptr<ZMString> DatParser::ParseBoolText()
{
    Production rule(*this);
    std::unique_ptr<ZMString> text;
    if (Peek() == kTokVoid) Take(kTokVoid);
    else text = NewText(TakeString());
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
