// The node address's wire form and its dotted dump.
#include "vsinaddress.h"

#include "bytereader.h"
#include "bytewriter.h"

void VSIN_Address::Read(ByteReader& in) { mValue = in.ReadVarLength(); }

void VSIN_Address::Write(ByteWriter& out) const { out.WriteU32BE(mValue | 0x80000000u); }

void VSIN_Address::Dump(std::ostream& out) const
{
    // Printed through unsigned, never char-sized types, so the stream shows numbers.
    out << ' ' << (mValue & 0xFFFFu) << '.' << ((mValue >> 16) & 0x3FFFu) << '.' << ((mValue >> 30) & 1u);
}
