// XLTEQ::BufRecorder: the range read, the position value and the auxiliary channels.
#include "bufrecorder.h"

#include "comerror.h"
#include "exceptiontype.h"
#include "logrecordtype.h"
#include "numerictype.h"
#include "numerictypes.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "pairtypes.h"
#include "voidtype.h"
#include "waveformtype.h"
#include "zmxmsg.h"

#include <algorithm>
#include <new>

namespace XLTEQ {

namespace {

constexpr uint32_t kCodeWrongDataType = 3;
constexpr uint32_t kCodeNotAvailable = 5;

NUVType* ExceptionResult(MemoryBlob* blob, uint32_t code, const char* text)
{
    return new (blob) ExceptionType(blob, code, *new (blob) VoidType(blob), ZMString(text));
}

uint32_t NumberOf(const NUVType* value)
{
    const auto* number = dynamic_cast<const NumericType*>(value);
    return number ? number->AsUnsignedLong() : 0;
}

bool IsWaveformRecord(const LogRecordType& record)
{
    const NUVTypeContainer* values = record.Values();
    if (!values || values->Count() == 0) return false;
    const NUVType* first = values->At(0);
    return first && first->ClassName() == WaveformType::StaticClassNameRef();
}

} // namespace

NUVType* BufRecorder::GetLogs(const NUVType& argument)
{
    MemoryBlob* blob = argument.OwningBlob();
    try {
        const auto* range = dynamic_cast<const RangeType*>(&argument);
        if (!range) return ExceptionResult(blob, kCodeWrongDataType, "Wrong Data Type");
        const int64_t from = std::max<int64_t>(static_cast<int32_t>(NumberOf(range->First())), 0);
        const int64_t to = static_cast<int32_t>(NumberOf(range->Last()));
        if (to < 0) return ExceptionResult(blob, kCodeNotAvailable, "Not Available");

        const int64_t next = mNextRecordNumber;
        const int64_t first = std::max<int64_t>({from, next - static_cast<int64_t>(mDepth), 0});
        const int64_t last = std::min<int64_t>(to, next - 1);
        auto* records = new (blob) NUVStrucArray<LogRecordType>(blob);
        int32_t appended = 0;
        if (first <= last && mDepth != 0) {
            PrepareRangeRead(static_cast<uint32_t>(first), static_cast<uint32_t>(last));
            for (int64_t r = first; r <= last && appended < kMaxRecordsPerRead; ++r) {
                const auto number = static_cast<uint32_t>(r);
                if (!HoldsRecord(number)) continue;
                LogRecordType* record = GetRecord(number, blob);
                if (!record) continue;
                records->Append(record);
                ++appended;
                if (IsWaveformRecord(*record)) break;
            }
        }
        ReleaseSavedRecords();
        if (appended == 0) return ExceptionResult(blob, kCodeNotAvailable, "Not Available");
        return records;
    } catch (const ComError& error) {
        throw ZMXmsg("Could not get logs from the log recorder buffer. Reason: " + ComErrorText(error));
    } catch (const ZMXmsg&) {
        throw;
    } catch (...) {
        throw ZMXmsg("An unknown error occurred in BufRecorder::GetLogs");
    }
}

NUVType* BufRecorder::GetPositionValue(MemoryBlob* blob) const
{
    return new (blob) UnsignedType(blob, mNextRecordNumber);
}

bool BufRecorder::AuxContains(int64_t value, uint32_t channel) const
{
    if (value == 0 || mDepth == 0 || channel == 0) return false;
    const auto found = mAuxChannels.find(channel);
    if (found == mAuxChannels.end() || !found->second) return false;
    const std::vector<int64_t>& values = found->second->values;
    return std::find(values.begin(), values.end(), value) != values.end();
}

void BufRecorder::AuxAdd(int64_t value, uint32_t channel)
{
    if (value == 0 || mDepth == 0 || channel == 0) return;
    IRefPtr<AuxVector>& vector = mAuxChannels[channel];
    if (!vector) {
        vector = new AuxVector();
        // A new channel changes the layout of the files that hold the channels.
        mRewrite = true;
    }
    std::vector<int64_t>& values = vector->values;
    values.push_back(value);
    mAuxValuesChanged = true;
    if (values.size() > mDepth) values.erase(values.begin(), values.end() - mDepth);
}

} // namespace XLTEQ
