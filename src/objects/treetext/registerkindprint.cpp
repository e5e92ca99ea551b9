// The tree text writers of the bounded, enumerated, address and boolean registers.
#include "addressregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "datquote.h"
#include "datreal.h"
#include "datwrite.h"
#include "enumobj.h"
#include "uint32bag.h"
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

void BoundedObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_NumericBoundedRegister\n";
}

void BoundedObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    RegisterObj::Print(out, level, written);
    DatLevel raised(level);
    if (!mBounds) return;
    // The reader takes either no bound or two: a single one has no text that reads back.
    if (mBounds->size() == 1) ThrowIndexError(1, 1);
    out << "boundsoptions = { ";
    if (!mBounds->empty()) {
        WriteDatReal(out, (*mBounds)[0], false, DatRealForm::kRealOrInteger);
        out << ' ';
        WriteDatReal(out, (*mBounds)[1], false, DatRealForm::kRealOrInteger);
        out << ' ';
    }
    out << "}\n";
}

void EnumObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_EnumeratedRegister\n";
}

void EnumObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    RegisterObj::Print(out, level, written);
    DatLevel raised(level);
    if (!mOptions) return;
    out << "enumoptions = {";
    for (const OptionTable::Entry& option : *mOptions) {
        WriteDatPlainText(out, option.value);
        out << " = " << std::dec << option.key << ' ';
    }
    out << "}\n";
}

void AddressRegisterObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_AddressRegister\n";
}

void AddressRegisterObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    RegisterObj::Print(out, level, written);
    DatLevel raised(level);
    if (!mAllowedClasses) return;
    out << "allowedclasses = \n{\n";
    // The list begins with three plain numbers; a shorter list is written as numbers alone,
    // which the reader takes back as the same list.
    const ClassList& classes = *mAllowedClasses;
    for (size_t i = 0; i < classes.size(); ++i) {
        if (i < 3) out << std::dec << classes[i];
        else WriteDatClass(out, classes[i], false);
        out << '\n';
    }
    out << "}\n";
}

void BoolObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_BooleanRegister\n";
}

void BoolObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    RegisterObj::Print(out, level, written);
    DatLevel raised(level);
    out << "boolnames = {";
    WriteBoolText(out, mOnName.get());
    out << ' ';
    WriteBoolText(out, mOffName.get());
    out << "}\n";
    out << "booloptions = {";
    WriteBoolText(out, mOnLabel.get());
    out << ' ';
    WriteBoolText(out, mOffLabel.get());
    out << "}\n";
}
