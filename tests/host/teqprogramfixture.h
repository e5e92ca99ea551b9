// A scripted program translator for the program-translator tests. Each statement's handle
// picks its behaviour: how many device requests its translation needs (a sub-transaction holds
// at most perSub of them) and what its result is. The engine answers every device request at
// one status; a result that is not ResponseOkay becomes the failure status, as a device
// translator does. Events record the order of translation, results and the null request.
#pragma once

#include "enginefactory.h"
#include "exceptiontype.h"
#include "numerictypes.h"
#include "teqexceptions.h"
#include "teqprogramtranslator.h"
#include "teqrequests.h"
#include "translator.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

enum class ResultKind { Value, Null, ExceptType, Mapped, MappedNoText, Foreign, Refused, Huge };

struct Behaviour {
    int work = 0;               // device requests the statement needs
    ResultKind result = ResultKind::Value;
    bool neverFinishes = false; // neither finishes nor completes the sub-transaction
};

struct DeviceRequest : XL::Request {
    explicit DeviceRequest(uint32_t h) : handle(h) {}
    uint32_t handle;
};

inline XL::ResponseStatus gEngineStatus = XL::ResponseOkay;

struct AnsweringEngine : XL::Engine {
    bool ProcessTransaction(XL::Transaction& sub) override
    {
        for (size_t i = 0; i < sub.RequestCount(); ++i) {
            IRefPtr<XL::Response> response(new XL::Response);
            response->SetStatus(gEngineStatus);
            sub.SetResponse(static_cast<int32_t>(i), response);
        }
        return true;
    }
};

class ScriptedProgramTranslator : public XLTEQ::TEQProgramTranslator {
public:
    bool GetTargetRequests(uint32_t handle, uint32_t, NUVType*, XL::Transaction& outer,
                           IRefPtr<XL::Transaction>& sub) override
    {
        events.push_back("target " + std::to_string(handle));
        ++targetCalls[handle];
        Behaviour& b = behaviours[handle];
        if (b.neverFinishes) return false;
        if (b.work > 0 && !sub) sub = new XL::Transaction(IRefPtr<XL::Transaction>(&outer));
        for (; b.work > 0; --b.work) {
            if (sub->RequestCount() >= perSub) {
                sub->SetComplete(true);
                return false;
            }
            sub->AddRequest(new DeviceRequest(handle));
        }
        return true;
    }
    NUVType* GetMethodResult(uint32_t handle, uint32_t methodId, NUVType* argument) override
    {
        MemoryBlob* blob = argument->OwningBlob();
        switch (behaviours[handle].result) {
        case ResultKind::Value:
            return new (blob) UnsignedType(blob, handle * 10 + methodId);
        case ResultKind::Null:
            return nullptr;
        case ResultKind::ExceptType:
            throw Except_type(6);
        case ResultKind::Mapped:
            throw XLTEQ::MappedTEQException(3, "Bad register reference (not available)");
        case ResultKind::MappedNoText:
            throw XLTEQ::MappedTEQException(5, ZMString());
        case ResultKind::Foreign:
            throw std::runtime_error("device gone");
        case ResultKind::Refused:
            throw ZMXmsg("Register missing");
        case ResultKind::Huge:
            throw XLTEQ::MappedTEQException(3, ZMString(std::string(70000, 'x').c_str()));
        }
        return nullptr;
    }
    bool CanTranslate(XL::Transaction&, IRefPtr<XL::Transaction>&) override { return canTranslate; }
    void FinishRequests(XL::Transaction& outer, IRefPtr<XL::Transaction>& sub) override
    {
        events.push_back("null");
        TEQProgramTranslator::FinishRequests(outer, sub);
    }
    void ProcessResult(XL::Request* request, XL::Response* response) override
    {
        auto* device = static_cast<DeviceRequest*>(request);
        events.push_back("result " + std::to_string(device->handle));
        if (response && response->GetStatus() != XL::ResponseOkay && GetFailureStatus() == XL::ResponseOkay)
            SetFailureStatus(response->GetStatus());
    }

    std::map<uint32_t, Behaviour> behaviours;
    std::map<uint32_t, int> targetCalls;
    std::vector<std::string> events;
    size_t perSub = 8;
    bool canTranslate = true;
};

// What a program request's reply says.
struct ProgramOutcome {
    uint16_t actions = 0;
    uint8_t nuvStatus = 0;
    XL::ResponseStatus status = XL::ResponseOkay;
    std::vector<std::string> results;
    std::vector<uint8_t> programBytes;

    bool operator==(const ProgramOutcome&) const = default;
};

inline void PrintTo(const ProgramOutcome& o, std::ostream* out)
{
    *out << "{actions " << o.actions << ", nuv " << int{o.nuvStatus} << ", status " << o.status << ", results";
    for (const std::string& r : o.results) *out << " [" << r << "]";
    *out << ", " << o.programBytes.size() << " program bytes}";
}

class ProgramTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFactory = XL::SetEngineFactory([](XL::Transaction&, IRefPtr<XL::Engine>& engine) {
            engine = new AnsweringEngine;
        });
        gEngineStatus = XL::ResponseOkay;
    }
    void TearDown() override
    {
        XL::SetEngineFactory(mFactory);
        XL::Translator::SetMaxPasses(XL::Translator::kDefaultMaxPasses);
    }

    // Runs the request through the translator; the response it delivered (null for none).
    XL::Response* Run(const IRefPtr<XLTEQ::TEQRequest>& request)
    {
        outer = new XL::Transaction;
        outer->AddRequest(request);
        translator->ProcessTransaction(*outer);
        return outer->GetResponse(0);
    }
    // The text of the ZMXmsg the run ends with; "no refusal" when it ends normally.
    std::string Refusal(const IRefPtr<XLTEQ::TEQRequest>& request)
    {
        try {
            Run(request);
        } catch (const ZMXmsg& error) {
            return error.what();
        }
        return "no refusal";
    }
    static ProgramOutcome OutcomeOf(const XL::Response* response)
    {
        auto* teq = dynamic_cast<const XLTEQ::TEQResponse*>(response);
        if (!teq) throw ZMXmsg("no TEQ response");
        NUV_Message& nuv = *NonNull(NonNull(teq->Message()->Body())->GetNUV_Message());
        ProgramOutcome outcome{nuv.Actions(), nuv.Status(), teq->GetStatus(), {}, {}};
        if (!nuv.ResultBytes().empty()) outcome.results = DecodedResults(nuv.ResultBytes());
        outcome.programBytes.assign(nuv.ProgramBytes().begin(), nuv.ProgramBytes().end());
        return outcome;
    }

    IRefPtr<ScriptedProgramTranslator> translator{new ScriptedProgramTranslator};
    IRefPtr<XL::Transaction> outer;

private:
    XL::EngineFactory mFactory = nullptr;
};
