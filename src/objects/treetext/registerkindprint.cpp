// The tree text parts of the bounded, enumerated, address and boolean registers.
#include "datobjectparts.h"

#include "addressregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "datquote.h"
#include "datreal.h"
#include "datwrite.h"
#include "enumobj.h"
#include "zmxmsg.h"

#include <cstdio>
#include <ostream>

namespace {

// The collection's own bounds error for index i of a list of size entries.
[[noreturn]] void ThrowIndexError(size_t i, size_t size)
{
    char message[96];
    std::snprintf(message, sizeof message, "[INDEX] Index (%u) out of range [0->%u]", static_cast<unsigned>(i),
                  static_cast<unsigned>(size - 1));
    throw ZMXmsg(message);
}

void WriteBoolText(std::ostream& out, const ZMString* text)
{
    if (text) WriteDatString(out, *text);
    else out << "void";
}

} // namespace

void WriteBoundedDat(const BoundedObj& reg, DatObjectContext& context)
{
    WriteRegisterDat(reg, context);
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    const BoundedObj::BoundList* bounds = reg.Bounds();
    if (!bounds) return;
    // The reader takes either no bound or two: a single one has no text that reads back.
    if (bounds->size() == 1) ThrowIndexError(1, 1);
    out << "boundsoptions = { ";
    if (!bounds->empty()) {
        WriteDatReal(out, (*bounds)[0], false, DatRealForm::kRealOrInteger);
        out << ' ';
        WriteDatReal(out, (*bounds)[1], false, DatRealForm::kRealOrInteger);
        out << ' ';
    }
    out << "}\n";
}

void WriteEnumDat(const EnumObj& reg, DatObjectContext& context)
{
    WriteRegisterDat(reg, context);
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    const EnumObj::OptionTable* options = reg.Options();
    if (!options) return;
    out << "enumoptions = {";
    for (const EnumObj::OptionTable::Entry& option : *options) {
        WriteDatPlainText(out, option.value);
        out << " = " << std::dec << option.key << ' ';
    }
    out << "}\n";
}

void WriteAddressRegisterDat(const AddressRegisterObj& reg, DatObjectContext& context)
{
    WriteRegisterDat(reg, context);
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    const AddressRegisterObj::ClassList* allowed = reg.AllowedClasses();
    if (!allowed) return;
    out << "allowedclasses = \n{\n";
    // The list begins with three plain numbers; a shorter list is written as numbers alone,
    // which the reader takes back as the same list.
    const AddressRegisterObj::ClassList& classes = *allowed;
    for (size_t i = 0; i < classes.size(); ++i) {
        if (i < 3) out << std::dec << classes[i];
        else WriteDatClass(out, classes[i], false);
        out << '\n';
    }
    out << "}\n";
}

void WriteBoolDat(const BoolObj& reg, DatObjectContext& context)
{
    WriteRegisterDat(reg, context);
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    out << "boolnames = {";
    WriteBoolText(out, reg.OnName());
    out << ' ';
    WriteBoolText(out, reg.OffName());
    out << "}\n";
    out << "booloptions = {";
    WriteBoolText(out, reg.OnLabel());
    out << ' ';
    WriteBoolText(out, reg.OffLabel());
    out << "}\n";
}
