// NUV program requests for tests and benchmarks of the request path: programs of (handle,
// method, argument) statements encoded with the real codec, the request packet that carries one
// in a NUV message, and the reply packet read back into its DL_Info and VSIN message.
#pragma once

#include "bytereader.h"
#include "bytewriter.h"
#include "dlinfo.h"
#include "hostrequests.h"
#include "memoryblob.h"
#include "nuvbodies.h"
#include "nuvmessage.h"
#include "nuvprogram.h"
#include "nuvwriter.h"
#include "numerictypes.h"
#include "statement.h"
#include "teqmessage.h"
#include "voidtype.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct StatementSpec {
    uint32_t handle;
    uint32_t method;
    int64_t argument = -1; // -1: no argument (VoidType); otherwise an UnsignedType
};

// The wire form of a program of the given statements.
inline std::vector<uint8_t> EncodeProgram(const std::vector<StatementSpec>& statements)
{
    RegisteredMemoryBlob blob(4096);
    auto* program = new (&blob) Program(&blob);
    for (const StatementSpec& s : statements) {
        NUVType* argument = s.argument < 0 ? static_cast<NUVType*>(new (&blob) VoidType(&blob))
                                           : new (&blob) UnsignedType(&blob, static_cast<uint32_t>(s.argument));
        auto* call = new (&blob) MethodInvocation(&blob, s.method, argument);
        program->Append(new (&blob) Statement(&blob, s.handle, call));
    }
    NuvWriter writer;
    program->Encode(writer);
    return writer.Bytes();
}

// The framed VSIN message of FramedMessage (id 1, request flag, source 2, destination 3) whose
// body is a NUV message with the actions, PID 7, frequency 2, priority 3 and the program bytes.
inline std::vector<uint8_t> FramedProgramMessage(uint16_t actions, std::span<const uint8_t> program)
{
    NUV_Message nuv;
    nuv.SetActions(actions);
    nuv.SetPID(7);
    nuv.SetFrequency(2);
    nuv.SetPriority(3);
    nuv.SetProgramBytes(program);
    VSINMessage message;
    VSIN_Header& header = message.Header();
    header.SetMessageId(1);
    header.SetFlags(0x01);
    header.SetSource(VSIN_Address(2));
    header.SetDestination(VSIN_Address(3));
    header.SetSessionId(0x04030201);
    message.SetBody(std::make_unique<NUV_MessageIncluded>(nuv));
    ByteWriter framed;
    WriteFramedMessage(framed, message);
    return {framed.Bytes().begin(), framed.Bytes().end()};
}

// A request packet with the given header fields carrying that message.
inline std::vector<uint8_t> ProgramRequest(uint16_t actions, std::span<const uint8_t> program,
                                           RequestFields fields = {})
{
    fields.payload = FramedProgramMessage(actions, program);
    return BuildRequest(fields);
}

// A reply packet as a host reads it: the DL_Info (its status not checked) and the framed VSIN
// message of its payload.
struct ReplyPacket {
    DL_Info header;
    IRefPtr<TEQMessage> message{new VSINMessage};

    // The reply's NUV message; null when its body carries none.
    const NUV_Message* Nuv() const
    {
        NodeMessage* body = message->Body();
        NUV_MessageIncluded* included = body ? body->AsNUV_MessageIncluded() : nullptr;
        return included ? included->GetNUV_Message() : nullptr;
    }
};

inline ReplyPacket ReadReplyPacket(std::span<const uint8_t> bytes)
{
    ReplyPacket reply;
    ByteReader in(bytes);
    ByteReader payload(reply.header.ReadInPlace(in, false));
    ReadFramedMessage(payload, *reply.message);
    return reply;
}
