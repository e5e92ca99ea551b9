// Fuzz target of the request path with its device exchanges: the input is split into the reply
// capacity, a plan of packets, a request and the host's scripted answers, and runs through
// ProcessRequest with a scripted translator. Any input must end in 0 or 1 without a crash,
// the reply length must stay within the buffer (or be -1), a failed request must leave it
// untouched, and a written reply must read back as a DL_Info around a framed VSIN message.
//
// Input: mode (bit 0: no reply buffer, bit 1: no reply length), capacity (2 bytes, signed,
// little-endian), packet plan (bits 0-2: packet count, bit 3: broadcast, bits 4-7: the first
// four packets want no answer), request length (2 bytes little-endian), the request, then the
// answers: a kind byte (0: DL_Info answer with a status byte, a length byte and that many
// payload bytes; 1: nothing; 2: raw bytes, a length byte and the bytes; 3: a bare count, 2
// bytes signed) per exchange, as far as the input goes.
#include "bytereader.h"
#include "dlinfo.h"
#include "processrequest.h"
#include "scriptedhost.h"
#include "scriptedtranslator.h"
#include "teqmessage.h"
#include "translatortable.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

TranslatorScript& Script()
{
    static TranslatorScript* script = [] {
        auto* s = new TranslatorScript;
        TranslatorTable::SetRowsSource([] {
            return TranslatorTable::Rows{{9, {"KV6240", 0x0777}}};
        });
        ScriptedTranslator::Install(*s);
        return s;
    }();
    return *script;
}

class Input {
public:
    explicit Input(std::span<const uint8_t> bytes) : mBytes(bytes) {}
    uint8_t Byte() { return mAt < mBytes.size() ? mBytes[mAt++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
    std::span<const uint8_t> Take(size_t count)
    {
        const size_t n = count < Remaining() ? count : Remaining();
        std::span<const uint8_t> part = mBytes.subspan(mAt, n);
        mAt += n;
        return part;
    }
    size_t Remaining() const { return mBytes.size() - mAt; }

private:
    std::span<const uint8_t> mBytes;
    size_t mAt = 0;
};

void Fail()
{
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TranslatorScript& script = Script();
    script = TranslatorScript();
    Input input(std::span<const uint8_t>(data, size));
    const uint8_t mode = input.Byte();
    const int32_t capacity = static_cast<int16_t>(input.U16());
    const uint8_t plan = input.Byte();
    const std::span<const uint8_t> request = input.Take(input.U16());

    ScriptedSub sub;
    sub.broadcast = (plan & 0x08) != 0;
    sub.broadcastDevice = 0xFFFF;
    for (int i = 0; i < (plan & 0x07); ++i)
        sub.packets.push_back({{static_cast<uint8_t>(i), 0x55}, i < 4 && (plan & (0x10 << i)) != 0,
                               static_cast<uint32_t>(i)});
    script.subs = {sub};

    ScriptedHost host;
    host.record = false;
    while (input.Remaining() > 0) {
        DeviceAnswer answer;
        switch (input.Byte() & 3) {
        case 0: {
            answer.kind = DeviceAnswer::Packet;
            answer.status = input.Byte();
            const auto bytes = input.Take(input.Byte());
            answer.bytes.assign(bytes.begin(), bytes.end());
            break;
        }
        case 1: answer.kind = DeviceAnswer::Nothing; break;
        case 2: {
            answer.kind = DeviceAnswer::RawBytes;
            const auto bytes = input.Take(input.Byte());
            answer.bytes.assign(bytes.begin(), bytes.end());
            break;
        }
        default:
            answer.kind = DeviceAnswer::CountOnly;
            answer.count = static_cast<int16_t>(input.U16());
            break;
        }
        host.answers.push_back(std::move(answer));
    }

    std::vector<char> reply(capacity > 0 ? static_cast<size_t>(capacity) : 1);
    int32_t length = capacity;
    const uint8_t result = ProcessRequest(
        host.Context(), request.empty() ? nullptr : reinterpret_cast<const char*>(request.data()),
        static_cast<int32_t>(request.size()), (mode & 1) ? nullptr : reply.data(),
        (mode & 2) ? nullptr : &length, &ScriptedHost::Callback);
    if (result > 1) Fail();
    if (result == 0 || (mode & 3)) {
        if (length != capacity) Fail();
        return 0;
    }
    if (length < -1 || length > (capacity > 0 ? capacity : 0)) Fail();
    if (length > 0) {
        ByteReader in(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(reply.data()),
                                               static_cast<size_t>(length)));
        DL_Info header;
        header.Read(in, false);
        if (!in.AtEnd()) Fail();
        ByteReader payload(header.Payload());
        VSINMessage message;
        ReadFramedMessage(payload, message);
        if (!message.Body() || !payload.AtEnd()) Fail();
    }
    return 0;
}
