// XLTEQ::DataLogRecorder: the recorder of a data-recorder module's log register. Each record is
// one snapshot of the module's linked inputs (DataRecord). The ring lies in a cache file of
// fixed-size slots (datalogfile.h) that saves update in place, slot by slot; the file is
// written whole, and then atomically, when it is new, after a clear, after a new auxiliary
// channel and when the file has gone. Saved records are dropped from memory and read back from
// the file when a range read needs them.
#pragma once

#include "bufrecorder.h"
#include "datalogfile.h"

#include <cstdint>

namespace XLTEQ {

class DataLogRecorder : public BufRecorder {
public:
    explicit DataLogRecorder(const BufRecorder::Setup& setup);
    ~DataLogRecorder() override;

    // Stores one record of the linked inputs' values (entries 0 to n - 1 of the list) in the
    // next slot; an empty list records nothing. A list shorter than the linked input count
    // throws ZMXmsg.
    bool AppendValues(double timeStamp, const ValueList& values, int64_t auxValue, uint32_t auxChannel) override;
    // Writes what changed: the header when the position changed, the slots not yet saved and
    // the auxiliary block when values were added, in place and flushed; the whole file instead
    // when the rewrite flag is set or there is no file. A slot counts as saved only once it is
    // on the disk. Failures throw ZMXmsg with the save's messages and are reported to the
    // system log once per kind; the flags then stay set for the next pass.
    void Save() override;
    // Reads the file back: false when it is missing, unreadable or does not match the
    // recorder's configuration (a file that is there but does not match is kept aside as
    // "<file>.bad"). Never throws.
    bool Restore() override;
    // The record, read back from the file (one read for all dropped records) when its record
    // object was dropped; null when the ring or the file no longer holds it.
    LogRecordType* GetRecord(uint32_t recordNumber, MemoryBlob* blob) override;
    // Drops the record objects of saved, releasable slots.
    void ReleaseSavedRecords() override;
    // Reloads, with one read of the file, every record of first..last whose object was dropped.
    void PrepareRangeRead(uint32_t first, uint32_t last) override;

    const ZMString& FileName() const { return mFileName; }
    const DataLogLayout& Layout() const { return mLayout; }
    // How many times the file was read since construction (restore and reloads).
    uint32_t FileReads() const { return mFileReads; }

private:
    void RewriteFile();
    void UpdateFile();
    // Gives every valid slot that lost its record object the file's record of the same number;
    // slots that hold records, and the channels, are left as they are. Unreadable: the file
    // could not be opened or read; Mismatch: it was read but no longer matches the recorder.
    enum class Reload { Read, Unreadable, Mismatch };
    Reload ReloadDroppedRecords();
    bool HasDroppedRecords(uint32_t first, uint32_t last) const;
    void MarkAllValidSaved();

    ZMString mFileName;
    DataLogLayout mLayout;
    uint32_t mFileReads = 0;
    // A reload was tried since the records were last released: a record that it did not bring
    // back is not looked for again in the same read.
    bool mReloadTried = false;
};

} // namespace XLTEQ
