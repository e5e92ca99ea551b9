// The node-message base: the refusals of its wide interface and the body factory.
#include "nodemessage.h"

#include "bytebodies.h"
#include "controlbodies.h"
#include "modulestreams.h"
#include "nuvbodies.h"
#include "timebodies.h"

#include <string>

namespace {

// The note goes out as one unformatted write, so lines of other threads do not interleave.
void NoteThrow(const char* source, int32_t number)
{
    const std::string line = std::string("\nThrow in ") + source + " at " + std::to_string(number);
    ModuleStandardError().write(line.data(), static_cast<std::streamsize>(line.size())).flush();
}

} // namespace

void ThrowNoNuvIn(const char* source, int32_t number)
{
    NoteThrow(source, number);
    throw NoNUV_MessageIncluded();
}

void ThrowNoPollIn(const char* source, int32_t number)
{
    NoteThrow(source, number);
    throw NoPollNUV_Message();
}

void ThrowUnderflowIn(const char* source, int32_t number)
{
    NoteThrow(source, number);
    throw UnderflowStream();
}

uint8_t ReadIncludedType(ByteReader& in, int32_t number)
{
    if (in.AtEnd()) ThrowUnderflowIn("nmm_mesg", number);
    return in.ReadU8();
}

std::unique_ptr<NodeMessage> NodeMessage::Create(ByteReader& in) { return CreateNested(in, 1); }

std::unique_ptr<NodeMessage> NodeMessage::CreateNested(ByteReader& in, int32_t depth)
{
    // The body's own Read takes the service and type bytes again, so they are only looked at.
    const std::span<const uint8_t> rest = in.Rest();
    // A message that ends after its header carries no body.
    if (rest.empty()) return nullptr;
    std::unique_ptr<NodeMessage> body;
    if (rest[0] == kServicePollMessage) {
        body = std::make_unique<PollNUV_Message>();
    } else if (rest[0] == kServiceIncludedMessage) {
        if (rest.size() < 2) throw UnderflowStream();
        switch (rest[1]) {
        case kTypeNuvMessage: body = std::make_unique<NUV_MessageIncluded>(); break;
        case kTypeVerbatim: body = std::make_unique<VerbatimIncluded>(); break;
        case kTypeBuffer: body = std::make_unique<BufferIncluded>(); break;
        case kTypeTime: body = std::make_unique<TimeMessageIncluded>(); break;
        case kTypeTimeFull: body = std::make_unique<TimeMessageIncludedFull>(0, 0); break;
        case kTypeClearNuvMessages: body = std::make_unique<ClearNUV_Messages>(); break;
        case kTypeUseChannel: body = std::make_unique<XLUseChannelMessage>(); break;
        case kTypeChangePassword: body = std::make_unique<ChangePasswordMessage>(); break;
        case kTypeCttp: body = std::make_unique<CTTPIncluded>(); break;
        case kTypeSystemResponse: {
            auto response = std::make_unique<SystemResponse>();
            response->ReadNested(in, depth);
            return response;
        }
        default: {
            const std::string line = " NMm_Service = 1 NMm_MessageIncludedType = " + std::to_string(rest[1]);
            ModuleStandardError().write(line.data(), static_cast<std::streamsize>(line.size())).flush();
            return nullptr;
        }
        }
    } else {
        return nullptr;
    }
    body->Read(in);
    return body;
}

std::unique_ptr<NodeMessage> NodeMessage::Clone() const { return std::make_unique<NodeMessage>(mService); }

void NodeMessage::Write(ByteWriter& out) const { out.WriteU8(mService); }

void NodeMessage::Dump(std::ostream&, bool) const {}

void NodeMessage::Read(ByteReader& in)
{
    if (in.AtEnd()) ThrowUnderflowIn("nmm_base", 67);
    mService = in.ReadU8();
}

int32_t NodeMessage::ConvertActions(uint16_t) { ThrowNoNuvIn("nmm_base", 155); }
void NodeMessage::SetActions(uint16_t) { ThrowNoNuvIn("nmm_base", 162); }
void NodeMessage::SetStatus(uint8_t) { ThrowNoNuvIn("nmm_base", 168); }
void NodeMessage::SetPID(uint16_t) { ThrowNoNuvIn("nmm_base", 174); }
void NodeMessage::SetPriority(uint8_t) { ThrowNoNuvIn("nmm_base", 180); }
void NodeMessage::SetFrequency(uint8_t) { ThrowNoPollIn("nmm_base", 186); }
void NodeMessage::SetPollPriority(uint8_t) { ThrowNoPollIn("nmm_base", 192); }
void NodeMessage::SetPollFlags(uint8_t) { ThrowNoPollIn("nmm_base", 198); }
void NodeMessage::SetSleep() { ThrowNoPollIn("nmm_base", 204); }
void NodeMessage::SetAwaken() { ThrowNoPollIn("nmm_base", 210); }
void NodeMessage::ClearProgramAndResult() { ThrowNoNuvIn("nmm_base", 216); }
uint8_t NodeMessage::GetType() const { ThrowNoNuvIn("nmm_base", 236); }
NUV_Message* NodeMessage::GetNUV_Message() { ThrowNoNuvIn("nmm_base", 243); }
bool NodeMessage::IsSleep() const { ThrowNoNuvIn("nmm_base", 250); }
bool NodeMessage::IsAwaken() const { ThrowNoNuvIn("nmm_base", 257); }
uint16_t NodeMessage::GetPID() const { ThrowNoNuvIn("nmm_base", 266); }
uint8_t NodeMessage::GetStatus() const { ThrowNoNuvIn("nmm_base", 280); }
uint16_t NodeMessage::GetActions() const { ThrowNoNuvIn("nmm_base", 273); }
uint8_t NodeMessage::GetPriority() const { ThrowNoNuvIn("nmm_base", 287); }
uint8_t NodeMessage::GetPollFrequency() const { ThrowNoPollIn("nmm_base", 294); }
uint8_t NodeMessage::GetPollPriority() const { ThrowNoPollIn("nmm_base", 301); }
uint8_t NodeMessage::GetPollFlags() const { ThrowNoPollIn("nmm_base", 308); }
void NodeMessage::BumpProgramLength() { ThrowNoNuvIn("nmm_base", 321); }

void IncludedMessage::Write(ByteWriter& out) const
{
    NodeMessage::Write(out);
    out.WriteU8(mType);
}

void IncludedMessage::ReadServiceAndType(ByteReader& in, int32_t number)
{
    NodeMessage::Read(in);
    mType = ReadIncludedType(in, number);
}
