// ScriptedTranslator: a stand-in for the meter translator in tests, fuzzers and benchmarks of
// the request path. Installed through the meter-translator factory, it runs the serial
// sub-transactions of its script through the host exchange, records every outcome the
// exchange parses, and answers the request with its own message echoed back (addresses
// swapped) or with a given reply body, at a given status.
#pragma once

#include "createengine.h"
#include "nodemessage.h"
#include "serialtransaction.h"
#include "teqrequestresponse.h"
#include "transaction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct ScriptedPacket {
    std::vector<uint8_t> bytes;
    bool noReply = false;
    uint32_t unitId = 0;
};

struct ScriptedSub {
    std::vector<ScriptedPacket> packets;
    bool broadcast = false;
    uint16_t broadcastDevice = 0;
    int32_t buildFailsAt = -1; // BuildPacket returns false at this index
};

struct ParsedOutcome {
    size_t sub = 0;
    int32_t packet = 0;
    XL::ResponseStatus status = XL::ResponseNone;
    std::vector<uint8_t> answer;
};

struct TranslatorScript {
    std::vector<ScriptedSub> subs;
    XL::ResponseStatus replyStatus = XL::ResponseOkay;
    bool leaveResponseEmpty = false;
    bool result = true;
    std::function<void()> fail;              // runs first when set (throws what a test needs)
    std::shared_ptr<NodeMessage> replyBody;  // the request's own body when null
    bool recordOutcomes = true;

    std::vector<ParsedOutcome> outcomes;
    int32_t deviceId = -1;
};

class ScriptedSerial : public XL::SerialTransaction {
public:
  ScriptedSerial(IRefPtr<XL::Transaction> parent, const ScriptedSub& sub, size_t index,
                 TranslatorScript& script)
      : XL::SerialTransaction(std::move(parent)), mSub(sub), mIndex(index), mScript(script)
  {
    }
    bool BuildPacket(int32_t i, std::vector<uint8_t>& packet) override
    {
        if (i == mSub.buildFailsAt) return false;
        const auto& bytes = mSub.packets[static_cast<size_t>(i)].bytes;
        packet.insert(packet.end(), bytes.begin(), bytes.end());
        return true;
    }
    void ParseResponse(int32_t i, XL::ResponseStatus status, std::span<const uint8_t> answer) override
    {
        if (mScript.recordOutcomes)
            mScript.outcomes.push_back({mIndex, i, status, {answer.begin(), answer.end()}});
    }
    int32_t GetPacketCount() override { return static_cast<int32_t>(mSub.packets.size()); }
    bool IsBroadcast() override { return mSub.broadcast; }
    bool IsNoReply(int32_t i) override { return mSub.packets[static_cast<size_t>(i)].noReply; }
    uint32_t GetUnitID(int32_t i) override { return mSub.packets[static_cast<size_t>(i)].unitId; }
    uint16_t GetBroadcastDeviceID() override { return mSub.broadcastDevice; }

private:
    const ScriptedSub& mSub;
    size_t mIndex;
    TranslatorScript& mScript;
};

class ScriptedTranslator : public XL::Engine {
public:
    explicit ScriptedTranslator(TranslatorScript& script) : mScript(script) {}

    bool ProcessTransaction(XL::Transaction& outer) override
    {
        if (mScript.fail) mScript.fail();
        for (size_t s = 0; s < mScript.subs.size(); ++s) {
            IRefPtr<XL::Transaction> sub(
                new ScriptedSerial(IRefPtr<XL::Transaction>(&outer), mScript.subs[s], s, mScript));
            IRefPtr<XL::Engine> engine = sub->GetEngine();
            engine->ProcessTransaction(*sub);
        }
        if (!mScript.leaveResponseEmpty) {
            auto* request = static_cast<XLTEQ::TEQRequest*>(outer.GetRequest(0));
            const TEQMessage& asked = *request->Message();
            const NodeMessage& body = mScript.replyBody ? *mScript.replyBody : *asked.Body();
            IRefPtr<TEQMessage> message(new VSINMessage(asked.Header(), body));
            message->Header().SwapAddresses();
            IRefPtr<XLTEQ::TEQResponse> response(new XLTEQ::TEQResponse(message));
            response->SetStatus(mScript.replyStatus);
            outer.SetResponse(0, response);
        }
        return mScript.result;
    }

    // Installs a factory that runs this script for every "KV6240" request.
    static void Install(TranslatorScript& script)
    {
        SetMeterTranslatorFactory([&script](int32_t deviceId) {
            script.deviceId = deviceId;
            return IRefPtr<XL::Engine>(new ScriptedTranslator(script));
        });
    }

private:
    TranslatorScript& mScript;
};
