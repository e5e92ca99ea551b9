// The fixture of the request-path tests: the fake host's components with the system log
// captured, a Translator table whose row 9 is the meter translator, a network model over a
// scripted host database (the fake host has no database of its own), the scripted translator
// installed for it, a scripted host answering the device exchanges, and a helper that runs one
// request through ProcessRequest.
#pragma once

#include "bytebodies.h"
#include "bytereader.h"
#include "createengine.h"
#include "dlinfo.h"
#include "fakehostfixture.h"
#include "hostrequests.h"
#include "modulestate.h"
#include "nomenvironment.h"
#include "processrequest.h"
#include "scriptedhost.h"
#include "scriptednetworkmodel.h"
#include "scriptedtranslator.h"
#include "translatortable.h"

#include <optional>
#include <string>
#include <vector>

inline constexpr uint16_t kMeterProtocol = 0x0777;
inline constexpr const char* kTestModuleName = "TESTMODULE.SO";

struct RunResult {
    uint8_t result = 0;
    int32_t length = 0;            // *replyLength after the call
    std::vector<uint8_t> reply;    // the reply bytes (length of them when positive)
};

class RequestPathTest : public FakeHostTest {
protected:
    RequestPathTest()
    {
        SetModuleName(kTestModuleName);
        TranslatorTable::ResetForTesting();
        TranslatorTable::SetRowsSource([] {
            return TranslatorTable::Rows{{9, {"KV6240", kMeterProtocol}},
                                                                    {3, {"Other", 1}}};
        });
        InstallScriptedNetworkModel(RequestFields().deviceId, "Request meter");
        ScriptedTranslator::Install(script);
    }
    ~RequestPathTest() override
    {
        SetMeterTranslatorFactory({});
        TranslatorTable::ResetForTesting();
        SetNOMEnvironment({});
    }

    RunResult Run(const std::vector<uint8_t>& request, int32_t capacity = 4096)
    {
        RunResult run;
        std::vector<char> reply(capacity > 0 ? static_cast<size_t>(capacity) : 1, '\x7E');
        run.length = capacity;
        run.result = ProcessRequest(devices.Context(), reinterpret_cast<const char*>(request.data()),
                                    static_cast<int32_t>(request.size()), reply.data(), &run.length,
                                    &ScriptedHost::Callback);
        if (run.length > 0) run.reply.assign(reply.begin(), reply.begin() + run.length);
        return run;
    }

    // The DL_Info header of recorded exchange i, with its payload.
    DL_Info ExchangeHeader(size_t i) const
    {
        DL_Info header;
        ByteReader in(devices.exchanges.at(i).packet);
        header.Read(in, false);
        return header;
    }

    // The texts of the system-log calls from call `from` on, with the fields every line of the
    // request path shares checked on the way.
    std::vector<std::string> LogTexts(size_t from = 0) const
    {
        std::vector<std::string> texts;
        const auto calls = host.SystemLogCalls();
        for (size_t i = from; i < calls.size(); ++i) {
            const auto& call = calls[i];
            EXPECT_EQ(call.machine, kTestModuleName);
            EXPECT_EQ(call.code, 100);
            EXPECT_EQ(call.source, "Unknown");
            EXPECT_EQ(call.detail, "");
            texts.push_back(call.text);
        }
        return texts;
    }

    TranslatorScript script;
    ScriptedHost devices; // the host callback side: answers each device exchange
};
