// XLTEQ::EventLogRecorder: the recorder of an event-log register. Each record is one EventType
// value, cloned into a blob of the recorder's own; an event already held with the same time
// stamp is refused. The whole log is kept as an XML tree file (the module copy, the log register
// whose value is the stored text of the records, the depth register and the auxiliary
// registers), replaced atomically at every save that has something to write.
#pragma once

#include "bufrecorder.h"
#include "memoryblob.h"
#include "nuvstrucarray.h"
#include "refbase.h"

#include <cstdint>

namespace XLTEQ {

class EventLogRecorder : public BufRecorder {
public:
    explicit EventLogRecorder(const BufRecorder::Setup& setup);
    ~EventLogRecorder() override;

    // True when the event was stored; false when it was refused as one already held. A value
    // that is not an EventType throws ZMXmsg "Not supported type of record value".
    bool AppendValue(double timeStamp, const NUVType* value, int64_t auxValue, uint32_t auxChannel) override;
    // A LogRecordType in blob holding a clone of the event; null when the ring does not hold r.
    LogRecordType* GetRecord(uint32_t recordNumber, MemoryBlob* blob) override;
    // Writes the whole file when any change flag is set. Throws ZMXmsg ("Could not save
    // recorder cache." and its forms, or the DOM helpers' exception of a failed file write).
    void Save() override;
    // False for a missing file or one that does not match (kept aside as "<file>.bad"); never
    // throws. The next record number only ever rises from what the file holds.
    bool Restore() override;
    // Events stay in memory.
    void ReleaseSavedRecords() override {}

    const ZMString& FileName() const { return mFileName; }
    // The blob the held events live in (replaced by every sixteenth append).
    const RegisteredMemoryBlob* RecordBlob() const { return mRecordBlob.get(); }

private:
    bool IsHeld(double timeStamp, const NUVType& event) const;
    // The records whose text reads back on its own, in blob; each one left out is reported.
    NUVStrucArray<LogRecordType>* ReadableRecords(const NUVStrucArray<LogRecordType>& records, MemoryBlob* blob);
    // Moves every held event into a new blob, freeing the values of overwritten slots.
    void Compact();
    bool RestoreFromFile();

    ZMString mFileName;
    RefPtr<RegisteredMemoryBlob> mRecordBlob;
};

} // namespace XLTEQ
