// The tree text of a KAP value: the not-available marker, the scalar forms and the dispatch to
// the payloads' own writers. Numbers are written in the stream's current base unless a form
// switches it; the stream's show-base and show-point flags are the caller's.
#include "kaptype.h"

#include "datreal.h"
#include "kaptypeevent.h"
#include "kaptypeeventlog.h"
#include "kaptypelog.h"
#include "kaptypeprint.h"
#include "kaptypeschedule.h"

#include <cmath>
#include <ostream>

void PrintDatIndent(uint32_t tabs, std::ostream& out)
{
    for (uint32_t i = 0; i < tabs; ++i) out << '\t';
}

void WriteKAPCountedString(std::ostream& out, const ZMString& text)
{
    out << std::dec << '<' << text.length() << '>' << text;
}

void PrintDatWordLine(uint32_t tabs, std::ostream& out, const char* word)
{
    PrintDatIndent(tabs, out);
    out << word << '\n';
}

namespace {

// The reader takes only the sign-and-word forms for the special values; other values keep the
// stream's formatting unless that loses precision (datreal.h).
void PrintReal(std::ostream& out, double value, bool single)
{
    WriteDatReal(out, value, single, DatRealForm::kReal);
}

} // namespace

void KAPType::PrintSimpleForm(uint32_t tabs, std::ostream& out) const
{
    PrintDatIndent(tabs, out);
    switch (mCode) {
    case kKAPVoid: out << "void"; break;
    case kKAPUnsignedP: out << "(p)" << mPayload.scalar; break;
    case kKAPUnsigned: out << "(u)" << mPayload.scalar; break;
    case kKAPBool: out << (Bool() ? "true" : "false"); break;
    case kKAPSigned: out << "(s)" << Signed(); break;
    case kKAPFloat:
        out << "(f)";
        PrintReal(out, Float(), true);
        break;
    case kKAPDouble:
        out << "(d)";
        PrintReal(out, *mPayload.real, false);
        break;
    case kKAPLongDouble:
        out << "(l)";
        PrintReal(out, *mPayload.real, false);
        break;
    case kKAPString: WriteKAPCountedString(out, *mPayload.text); break;
    default: break;
    }
    out << '\n';
}

void KAPType::PrintDat(uint32_t tabs, std::ostream& out) const
{
    if (mAvailable == 0) PrintDatWordLine(tabs, out, "not available");
    switch (mCode) {
    case kKAPVoid:
    case kKAPUnsignedP:
    case kKAPBool:
    case kKAPUnsigned:
    case kKAPSigned:
    case kKAPFloat:
    case kKAPDouble:
    case kKAPLongDouble:
    case kKAPString: PrintSimpleForm(tabs, out); break;
    case kKAPEvent: mPayload.event->PrintDat(tabs, out); break;
    case kKAPArrayLogRecord: mPayload.arrayLog->PrintDat(tabs, out); break;
    case kKAPEventLog: mPayload.eventLog->PrintDat(tabs, out); break;
    case kKAPSchedule: mPayload.schedule->PrintDat(tabs, out); break;
    case kKAPHandleArray:
        PrintDatWordLine(tabs, out, "HandleArray");
        PrintDatWordLine(tabs, out, "{");
        for (const CompleteObjectHandle& handle : *mPayload.handles) {
            PrintDatIndent(tabs + 1, out);
            out << std::hex;
            handle.Write(out) << '\n';
        }
        PrintDatWordLine(tabs, out, "}");
        break;
    default: break;
    }
}
