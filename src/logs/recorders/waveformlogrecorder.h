// XLTEQ::WaveformLogRecorder: the recorder of a waveform-recorder module's log register. Each
// record is one WaveformType value (WaveformRecord). Every ring slot has a record file of its
// own (waveformrecordfile.h), named by the slot, and the recorder's tree lies in an XML metadata
// file beside them, all in a folder of the recorder's own. Every file is replaced atomically.
#pragma once

#include "bufrecorder.h"

#include <cstdint>

namespace XLTEQ {

class WaveformLogRecorder : public BufRecorder {
public:
    explicit WaveformLogRecorder(const BufRecorder::Setup& setup);
    ~WaveformLogRecorder() override;

    // Stores the waveform in the next slot; a value that is not a WaveformType with an array of
    // samples throws ZMXmsg "Not supported type of record value".
    bool AppendValue(double timeStamp, const NUVType* value, int64_t auxValue, uint32_t auxChannel) override;
    // The record, read back from its slot's file when its record object was dropped.
    LogRecordType* GetRecord(uint32_t recordNumber, MemoryBlob* blob) override;
    // The metadata when the rewrite, position or auxiliary state changed; the record file of
    // each slot not yet saved; after a clear, first the record files of the slots without a
    // saved record are removed. Throws ZMXmsg (or the DOM helpers' exception of a failed metadata write).
    void Save() override;
    // False for missing or mismatching metadata (kept aside as "<file>.bad", with the record
    // files); a bad or missing record file loses only its slot. Never throws.
    bool Restore() override;
    // Drops every record and channel, and removes the old record files at once, so cleared
    // records do not come back after a restart.
    void Clear() override;
    void ReleaseSavedRecords() override;
    // The base directory followed by the recorder name and "/"; both are created when missing.
    ZMString GetDirectory() override;

    const ZMString& MetaDataFileName() const { return mFileNameMetaData; }
    // The record file of ring slot k: the folder, the recorder name and ".%04d.dat".
    ZMString RecordFileName(uint32_t slot) const;

private:
    // Removes the record files of slots that hold no saved record; false when one could not be
    // removed (a missing file counts as removed).
    bool RemoveStaleRecordFiles();
    void SaveMetaData();
    void SaveRecordFiles();
    bool RestoreFromFiles();
    void KeepFilesAside();

    ZMString mFolder;
    ZMString mFileNameMetaData;
};

} // namespace XLTEQ
