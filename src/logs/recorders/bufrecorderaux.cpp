// XLTEQ::BufRecorder: the auxiliary registers through which the event and waveform recorders
// keep the last known position and the auxiliary channels inside their XML tree, and the
// 16-digit hexadecimal text of those values.
#include "bufrecorder.h"

#include "arraytype.h"
#include "memoryblob.h"
#include "moduleobj.h"
#include "registerobj.h"
#include "simplearray.h"
#include "treereader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace XLTEQ {

namespace {

// Stores the last known position and the auxiliary channels as text values of registers in a
// recorder's tree, and reads them back from a restored one. Channel 0 stands for the position at
// handle 0x1001, while real channels count down from 0x1000: channel 1 is 0x0fff, channel 49 is
// 0x0fcf. Writing creates missing registers and fills them with fixed-width hexadecimal text;
// clearing removes the values but keeps the registers. Restoring cuts the text back into 16-digit
// fields and fills the members directly, so it sets no change flag.
uint32_t AuxRegisterHandle(uint32_t channel)
{
    return channel == 0 ? BufRecorder::kAuxValueHandle : BufRecorder::kAuxChannelBaseHandle - channel;
}

ZMString AuxRegisterName(uint32_t channel)
{
    if (channel == 0) return ZMString("AuxValue");
    return ZMString("AuxChannel") + ZMString(std::to_string(channel));
}

// The text of a register whose value is a character array; false otherwise.
bool CharArrayText(const TEQObj* object, ZMString& text)
{
    const auto* reg = dynamic_cast<const RegisterObj*>(object);
    if (!reg) return false;
    // The array may be built in this blob, which therefore has to outlive the copy into text
    // below.
    RegisteredMemoryBlob blob(1024);
    const auto* chars = dynamic_cast<const CharArrayBase*>(reg->GetValueIfSet(&blob));
    if (!chars) return false;
    text = chars->ToString(0, 0, false);
    return true;
}

} // namespace

ModuleObj* BufRecorder::ModuleCopy() const
{
    // A handle that is not found and an object of another type both come out as null, so callers
    // have one test to make.
    return dynamic_cast<ModuleObj*>(mObjects.Find(mModuleHandle));
}

RegisterObj* BufRecorder::LogRegisterCopy() const
{
    return dynamic_cast<RegisterObj*>(mObjects.Find(mRegisterHandle));
}

RegisterObj* BufRecorder::CreateAuxRegister(ModuleObj& moduleCopy, uint32_t channel)
{
    const uint32_t handle = AuxRegisterHandle(channel);
    const ModuleObj::HandleList* outputs = moduleCopy.Outputs();
    const bool listed = outputs && std::find(outputs->begin(), outputs->end(), handle) != outputs->end();
    // An existing entry is reused, so a handle is never listed or inserted twice. The result is
    // null when the handle is listed without an object or belongs to something other than a
    // register; the callers check for that.
    if (listed || mObjects.Find(handle)) return dynamic_cast<RegisterObj*>(mObjects.Find(handle));

    TEQObjFields fields;
    fields.handle = handle;
    fields.classId = kStringRegisterClass;
    fields.parentHandle = moduleCopy.Handle();
    fields.name = AuxRegisterName(channel);
    fields.comment = NewText("");
    auto reg = std::make_unique<RegisterObj>(std::move(fields));
    // The plain pointer is taken before the move, since the tree owns the register afterwards.
    RegisterObj* created = reg.get();
    // The module hands out its list as const, so a copy is extended and put in its place. The old
    // pointer must not be used once SetOutputs has run.
    auto newOutputs = std::make_unique<ModuleObj::HandleList>(outputs ? *outputs : ModuleObj::HandleList{});
    newOutputs->push_back(handle);
    moduleCopy.SetOutputs(std::move(newOutputs));
    mObjects.Insert(std::move(reg));
    return created;
}

void BufRecorder::WriteAuxRegisters(MemoryBlob* blob)
{
    ModuleObj* module = ModuleCopy();
    if (!module) return;
    if (RegisterObj* reg = CreateAuxRegister(*module, 0)) {
        const ZMString text = EncodeAuxValues(&mLastKnownPosition, 1);
        // The value is built in the caller's blob, so the blob has to last until the tree has been
        // written or the values are cleared. A position of 0x1a2b becomes "0000000000001a2b".
        reg->SetValue(NewCharArray(blob, text.c_str()));
    }
    for (const auto& [channel, vector] : mAuxChannels) {
        RegisterObj* reg = CreateAuxRegister(*module, channel);
        if (!reg || !vector) continue;
        const ZMString text = EncodeAuxValues(vector->values.data(), vector->values.size());
        reg->SetValue(NewCharArray(blob, text.c_str()));
    }
}

void BufRecorder::ClearAuxRegisterValues()
{
    // Registers are only looked up here, not created, so clearing before any write is harmless.
    if (auto* reg = dynamic_cast<RegisterObj*>(mObjects.Find(AuxRegisterHandle(0)))) reg->SetValueText(nullptr);
    for (const auto& entry : mAuxChannels) {
        if (auto* reg = dynamic_cast<RegisterObj*>(mObjects.Find(AuxRegisterHandle(entry.first))))
            reg->SetValueText(nullptr);
    }
}

void BufRecorder::RestoreAuxChannels(const TreeReader& restored)
{
    for (uint32_t channel = 1; channel <= kMaxRestoredAuxChannel; ++channel) {
        TEQObj* object = nullptr;
        ZMString text;
        // A channel without a register, or whose value is not a character array, gets no entry and
        // the loop goes on, so gaps between channels are allowed.
        if (!restored.Lookup(AuxRegisterHandle(channel), object) || !CharArrayText(object, text)) continue;
        IRefPtr<AuxVector> vector(new AuxVector(mDepth));
        vector->values = DecodeAuxValues(text, mDepth);
        mAuxChannels[channel] = vector;
    }
    TEQObj* object = nullptr;
    ZMString text;
    if (restored.Lookup(AuxRegisterHandle(0), object) && CharArrayText(object, text)) {
        const std::vector<int64_t> values = DecodeAuxValues(text, 1);
        // A text too short for one field leaves the position as it was.
        if (!values.empty()) mLastKnownPosition = values.front();
    }
}

ZMString BufRecorder::EncodeAuxValues(const int64_t* values, size_t count)
{
    std::string text;
    text.reserve(count * 16);
    // Room for 16 digits and the terminator that snprintf adds; only the digits are appended.
    char field[17];
    for (size_t i = 0; i < count; ++i) {
        // The unsigned cast writes negative values as their bit pattern, -1 as sixteen f's.
        // Padding to a fixed width is what lets the decoder work without separators.
        std::snprintf(field, sizeof field, "%016llx", static_cast<unsigned long long>(values[i]));
        text.append(field, 16);
    }
    return ZMString(std::move(text));
}

std::vector<int64_t> BufRecorder::DecodeAuxValues(const ZMString& text, size_t capacity)
{
    // Division drops an incomplete last field: 40 characters hold 2 values and the remaining 8 are
    // ignored. With capacity 1 only the first is read.
    const size_t count = std::min(text.length() / 16, capacity);
    std::vector<int64_t> values;
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const char* begin = text.data() + 16 * i;
        // from_chars leaves its target alone when no digit comes first, so the zero set here is
        // the result for such a field. Sixteen digits fill 64 bits exactly and cannot overflow.
        uint64_t value = 0;
        // A field that stops being hexadecimal keeps the digits before the stop.
        std::from_chars(begin, begin + 16, value, 16);
        // The cast back restores the sign: sixteen f's become -1 again.
        values.push_back(static_cast<int64_t>(value));
    }
    return values;
}

} // namespace XLTEQ
