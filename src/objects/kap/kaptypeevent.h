// The small records of a KAP value: KAPEvent (the event payload) and KAPAlarm (one entry of an
// event log's alarm table), each with its tree text.
#pragma once

#include "completeobjecthandle.h"
#include "zmstring.h"

#include <cstdint>
#include <iosfwd>

// A new event has both bytes 0, both handles 0 on the local node and both texts empty.
struct KAPEvent {
    uint8_t firstByte = 0;
    uint8_t secondByte = 0;
    CompleteObjectHandle firstHandle;
    ZMString firstText;
    CompleteObjectHandle secondHandle;
    ZMString secondText;

    // "Event", "{", the six fields one per line one level deeper, "}".
    void PrintDat(uint32_t tabs, std::ostream& out) const;
};

// A new entry has handle 0 on the local node and all numbers 0.
struct KAPAlarm {
    CompleteObjectHandle handle;
    uint32_t number = 0;
    uint8_t firstByte = 0;
    uint8_t secondByte = 0;

    // "Alarm", "{", handle, firstByte, number and secondByte one per line one level deeper, "}".
    void PrintDat(uint32_t tabs, std::ostream& out) const;
};
