// TEQ requests for the translator tests: a VSIN message around a chosen body, NUV program
// bodies (their programs encoded by programrequests.h), and the decoded results of a reply.
#pragma once

#include "memoryblob.h"
#include "nuvbodies.h"
#include "nuvdecoder.h"
#include "nuvmessage.h"
#include "nuvprogram.h"
#include "nuvtypecontainer.h"
#include "nuvwriter.h"
#include "programrequests.h"
#include "numerictypes.h"
#include "statement.h"
#include "teqmessage.h"
#include "teqrequestresponse.h"
#include "voidtype.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A NUV_MessageIncluded request body with the actions, pid 7, frequency 2, priority 3 and the
// program bytes.
inline std::unique_ptr<NodeMessage> ProgramBody(uint16_t actions, const std::vector<uint8_t>& program)
{
    NUV_Message nuv;
    nuv.SetActions(actions);
    nuv.SetPID(7);
    nuv.SetFrequency(2);
    nuv.SetPriority(3);
    nuv.SetProgramBytes(program);
    return std::make_unique<NUV_MessageIncluded>(nuv);
}

// A request message: id 1, the flags, source 2, destination 3, session 0x04030201; no body for
// a null body.
inline IRefPtr<XLTEQ::TEQRequest> TEQRequestWith(std::unique_ptr<NodeMessage> body, uint8_t flags = 0x01)
{
    IRefPtr<TEQMessage> message(new VSINMessage);
    VSIN_Header& header = message->Header();
    header.SetMessageId(1);
    header.SetFlags(flags);
    header.SetSource(VSIN_Address(2));
    header.SetDestination(VSIN_Address(3));
    header.SetSessionId(0x04030201);
    if (body) message->SetBody(std::move(body));
    return IRefPtr<XLTEQ::TEQRequest>(new XLTEQ::TEQRequest(message));
}

// The text form of each value of a reply's result bytes, decoded with the real codec, every run
// of white space one blank.
inline std::vector<std::string> DecodedResults(std::span<const uint8_t> bytes)
{
    MemoryBlob* blob = nullptr;
    NUVType* value = NuvBinaryDecode(bytes.data(), static_cast<uint32_t>(bytes.size()), &blob);
    std::unique_ptr<MemoryBlob> owner(blob);
    std::vector<std::string> texts;
    const auto* list = dynamic_cast<const NUVTypeContainer*>(value);
    if (!list) return {"not a value list"};
    for (int32_t i = 0; i < list->Count(); ++i) {
        std::ostringstream text;
        list->At(static_cast<uint32_t>(i))->PrintText(text);
        std::istringstream words(text.str());
        std::string word, joined;
        while (words >> word) joined += (joined.empty() ? "" : " ") + word;
        texts.push_back(joined);
    }
    return texts;
}
