// The map entry of one TEQ handle served from a Modbus device (TranslationInfo, and ModbusInfo,
// the kind the map file reader makes): the register address and access, the data format and
// register count, the scaling, the lists that turn numbers into texts, the not-available rule,
// the cache tokens and the configuration links.
//
// The register formatter writes the format code, the mask and the read-time source; the map
// reader (modbus_map) fills the rest. The shared lists and the dynamic label are only declared
// here and held through CountedRef, which counts through RefBase: copying and destroying an
// entry (and its type information, which the sanitizers' checks reach from the formatter) need
// nothing of the map library. Only the constructor, which makes the dynamic label, lives there.
#pragma once

#include "refbase.h"
#include "zmstring.h"

#include <cstdint>
#include <utility>

// A counted reference to a RefBase-derived T that T's declaration suffices for: the count goes
// through RefBase. Reading or setting it as a T needs T complete where that is done (the
// members are instantiated only there).
template <class T>
class CountedRef {
public:
    CountedRef() = default;
    CountedRef(T* object) : mObject(object) { if (mObject) mObject->AddRef(); }
    CountedRef(const IRefPtr<T>& object) : CountedRef(object.get()) {}
    CountedRef(const CountedRef& other) : mObject(other.mObject) { if (mObject) mObject->AddRef(); }
    CountedRef(CountedRef&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    ~CountedRef() { if (mObject) mObject->Release(); }

    CountedRef& operator=(const CountedRef& other)
    {
        Reset(other.mObject);
        return *this;
    }
    CountedRef& operator=(CountedRef&& other) noexcept
    {
        if (this != &other) {
            RefBase* old = std::exchange(mObject, std::exchange(other.mObject, nullptr));
            if (old) old->Release();
        }
        return *this;
    }
    CountedRef& operator=(T* object)
    {
        Reset(object);
        return *this;
    }
    CountedRef& operator=(const IRefPtr<T>& object)
    {
        Reset(object.get());
        return *this;
    }

    T* get() const { return static_cast<T*>(mObject); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return mObject != nullptr; }
    operator IRefPtr<T>() const { return IRefPtr<T>(get()); }

private:
    void Reset(RefBase* object)
    {
        if (object == mObject) return;
        if (object) object->AddRef();
        RefBase* old = std::exchange(mObject, object);
        if (old) old->Release();
    }

    RefBase* mObject = nullptr;
};

class EnumerationInfo;
class ConfigValueInfo;
class ConfigLabelInfo;
namespace XLTEQ {
class DynamicLabel;
}

class TranslationInfo {
public:
    // The defaults below and a new, empty dynamic label (defined in modbus_map).
    TranslationInfo();
    // Member-wise: texts, numbers and flags are copied; the enumeration, the two label lists
    // and the dynamic label are shared with the source (the map merge copies entries so).
    TranslationInfo(const TranslationInfo& other) = default;
    TranslationInfo& operator=(const TranslationInfo& other) = default;
    virtual ~TranslationInfo() = default;

    uint32_t handle = 0;           // TEQ handle of the mapped register, the entry's key
    ZMString modbusAddress;        // register address text, lower-cased; key of the address index
    ZMString name;
    ZMString requestType = "R";    // "R", "W", "RW" or "CW" (command write), upper-cased
    int32_t format = 0;            // ModbusFormatCode
    uint32_t mask = 0xFFFF;        // bits of the raw value that count
    // Masked booleans: -1 means true when any masked bit is set; otherwise true when the masked
    // value equals mask & matchPattern.
    int32_t matchPattern = -1;

    // Scaling and range. Each value may instead come from another register: a reference
    // handle other than 0 names the register that supplies it.
    bool scalingPresent = false;   // Scale, Multiplier or Offset was given
    bool rangePresent = false;     // ModbusMin, ModbusMax, TEQMin or TEQMax was given
    double scale = 1.0;
    uint32_t scaleHandle = 0;
    double multiplier = 1.0;
    uint32_t multiplierHandle = 0;
    double offset = 0.0;
    uint32_t offsetHandle = 0;
    double modbusMin = 0.0;
    uint32_t modbusMinHandle = 0;
    double modbusMax = 0.0;
    uint32_t modbusMaxHandle = 0;
    double teqMin = 0.0;
    uint32_t teqMinHandle = 0;
    double teqMax = 0.0;
    uint32_t teqMaxHandle = 0;

    bool setupRegister = false;    // SetupReg, or marked as a control handle when the map is prepared
    bool configWrite = true;       // a successful write counts as a setup change of the device
    ZMString defaultEnumValue;     // text for an ordinal without option, before the list's default
    CountedRef<EnumerationInfo> enumeration;
    double writeValue = 1.0;       // value written to a pulse register when the write has none
    ZMString writeValueText;       // register values of a command write (the two word-array formats)
    double checkRegister = 0.0;    // register read back after a command write
    double checkRegValue = 0.0;    // value that register must then hold
    uint16_t registerCount = 1;    // 16-bit registers the value occupies

    bool notAvailableCheck = false;
    uint32_t notAvailableValue = 0xFFFFFFFFu; // raw value that reads as not available

    bool readTimePresent = false;  // Register_read_time on this handle reads the time source
    double readTime = 0.0;         // time source when readTimeHandle is 0
    uint32_t readTimeHandle = 0;   // register that holds the time of this register's value

    uint32_t configValueHandle = 0; // handle whose value selects the text of configValueInfo
    CountedRef<ConfigValueInfo> configValueInfo;
    uint32_t configLabelHandle = 0; // handle whose value selects the label of configLabelInfo
    CountedRef<ConfigLabelInfo> configLabelInfo;
    CountedRef<XLTEQ::DynamicLabel> dynamicLabel;
    ZMString cacheSpec;            // comma-separated cache tokens, upper-cased
};

class ModbusInfo : public TranslationInfo {};
