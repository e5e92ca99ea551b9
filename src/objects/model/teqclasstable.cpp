// The class table and its compile-time index.
#include "teqclasstable.h"

#include "teqtableindex.h"

#include <array>
#include <initializer_list>
#include <string_view>

constexpr TeqTableEntry TEQClassTable[TEQClassTableRows] = {
    {1, "TEQ"},
    {1, "NUV"},
    {20, "TEQ_Register"},
    {20, "NUV_Register"},
    {21, "Boolean_Register"},
    {21, "BooleanVariable_Register"},
    {22, "Enumerated_Register"},
    {23, "Numeric_Register"},
    {24, "NumericBounded_Register"},
    {25, "NumericVariable_Register"},
    {26, "Pulse_Register"},
    {26, "Delta_Register"},
    {27, "Array_Register"},
    {28, "BooleanArray_Register"},
    {29, "NumericArray_Register"},
    {30, "Log_Register"},
    {31, "EventLog_Register"},
    {32, "Waveform_Register"},
    {32, "WaveformFormatter_Register"},
    {33, "Event_Register"},
    {34, "Time_Register"},
    {38, "Table_Register"},
    {39, "Schema_Register"},
    {40, "LogView_Register"},
    {41, "EventView_Register"},
    {42, "LabelTable_Register"},
    {43, "LogSchema_Register"},
    {44, "EventSchema_Register"},
    {45, "Database_Register"},
    {46, "Calendar_Register"},
    {47, "String_Register"},
    {48, "Formula_Register"},
    {49, "Address_Register"},
    {500, "TEQ_Module"},
    {500, "NUV_Module"},
    {501, "PowerMeter_Module"},
    {502, "AnalogInput_Module"},
    {503, "AnalogOutput_Module"},
    {504, "DigitalInput_Module"},
    {505, "DigitalOutput_Module"},
    {506, "Pulser_Module"},
    {508, "SlidingWindowDemand_Module"},
    {509, "ThermalDemand_Module"},
    {510, "Integrator_Module"},
    {511, "Minimum_Module"},
    {512, "Maximum_Module"},
    {513, "Setpoint_Module"},
    {514, "FFT_Module"},
    {515, "HarmonicsAnalyser_Module"},
    {516, "Recorder_Module"},
    {517, "WaveformComb_Module"},
    {517, "WaveformFormatter_Module"},
    {518, "PeriodicTimer_Module"},
    {519, "OneShotTimer_Module"},
    {520, "Counter_Module"},
    {521, "AndOr_Module"},
    {522, "EventLogController_Module"},
    {523, "DataAcquisition_Module"},
    {524, "Communications_Module"},
    {525, "Diagnostics_Module"},
    {526, "RealTimeClock_Module"},
    {527, "Factory_Module"},
    {528, "LogSchema_Module"},
    {529, "EventSchema_Module"},
    {530, "ExternalControl_Module"},
    {531, "SymmetricalComponents_Module"},
    {532, "Label_Module"},
    {533, "LogView_Module"},
    {534, "EventView_Module"},
    {535, "SystemLogController_Module"},
    {536, "WaveformRecorder_Module"},
    {537, "DataRecorder_Module"},
    {537, "SnapshotRecorder_Module"},
    {538, "LogAcquisition_Module"},
    {539, "Scheduler_Module"},
    {540, "SagSwell_Module"},
    {541, "Arithmetic_Module"},
    {542, "PulseMerge_Module"},
    {543, "Spawning_Module"},
    {544, "ExternalPulse_Module"},
    {545, "ExternalBoolean_Module"},
    {546, "ExternalNumeric_Module"},
    {547, "DDE_Input_Module"},
    {548, "Modbus_Master_Input_Module"},
    {549, "Modbus_Master_Output_Module"},
    {550, "Lonworks_Import_Module"},
    {551, "Lonworks_Export_Module"},
    {552, "High_Impedance_Fault_Module"},
    {553, "Modbus_Slave_Read_Module"},
    {554, "DataMonitor_Module"},
    {555, "DistributedNumeric_Module"},
    {556, "DistributedBoolean_Module"},
    {557, "DistributedPulse_Module"},
    {558, "Alert_Module"},
    {559, "Convert_Module"},
    {560, "LogMonitor_Module"},
    {561, "DNP_Slave_Export_Module"},
    {562, "DNP_Slave_Import_Module"},
    {563, "DNP_Slave_Options_Module"},
    {564, "Relative_Setpoint_Module"},
    {565, "Transient_Module"},
    {566, "Power_Harmonics_Module"},
    {567, "Feedback_Module"},
    {568, "Profibus_Slave_Export_Module"},
    {569, "Display_Module"},
    {570, "Display_Options_Module"},
    {571, "Scroll_Module"},
    {572, "Store_Module"},
    {573, "Time_Of_Use_Module"},
    {574, "Calibration_Pulser_Module"},
    {575, "Flicker_Module"},
    {576, "EN50160_Module"},
    {577, "Bin_Module"},
    {578, "Harmonics_Evaluation_Module"},
    {579, "Mains_Signaling_Evaluation_Module"},
    {580, "Disturbance_Analyzer_Module"},
    {581, "Harmonics_Measurement_Module"},
    {582, "Voltage_Selection_Module"},
    {583, "Signal_Limit_Evaluation_Module"},
    {584, "Log_Export_Module"},
    {585, "Security_Module"},
    {586, "Security_Options_Module"},
    {587, "Web_Page_Module"},
    {588, "XML_Import_Module"},
    {589, "Difference_Summation_Module"},
    {590, "ITC_Module"},
    {591, "Query_Module"},
    {592, "Averaging_Module"},
    {593, "Modbus_Master_Map_Module"},
    {594, "Modbus_Master_Device_Module"},
    {595, "Modbus_Master_Options_Module"},
    {596, "Universal_Module"},
    {597, "PowerQualityAggregator_Module"},
    {598, "DistDirectionDetection_Module"},
    {599, "SnmpMapping_Module"},
    {600, "TrendingForecasting_Module"},
    {601, "MmxuMap_Module"},
    {602, "MmtrMap_Module"},
    {603, "MstaMap_Module"},
    {604, "MsqiMap_Module"},
    {605, "GgioCustomAnalogMap_Module"},
    {606, "GgioCustomDigitalMap_Module"},
    {607, "GgioOnboardMap_Module"},
    {608, "GgioExpansionMap_Module"},
    {609, "MhaiMap_Module"},
    {610, "Comtrade_Module"},
    {2000, "Manager_Module"},
};

namespace {

constexpr TeqTableIndex kClassIndex{TEQClassTable};

// The class names in an open-addressing hash table built at compile time, for the readers that
// look a class up by name for every object: one hash of the name's bytes and, mostly, one
// comparison, where a binary search compares a name at every probe. A name that occurs in two
// rows keeps its first row.
class ClassNameHash {
public:
    consteval explicit ClassNameHash(const TeqTableEntry (&table)[TEQClassTableRows]) : mTable(table)
    {
        for (size_t row = 0; row < TEQClassTableRows; ++row) {
            const std::string_view name = NameOf(table[row]);
            const uint32_t hash = Hash(name);
            size_t slot = hash & kMask;
            while (mSlots[slot].row != kEmpty && NameOf(table[mSlots[slot].row]) != name) slot = (slot + 1) & kMask;
            if (mSlots[slot].row == kEmpty) {
                mSlots[slot] = Slot{static_cast<uint16_t>(row), static_cast<uint16_t>(name.size()), hash};
            }
        }
    }

    constexpr const TeqTableEntry* Find(std::string_view name) const
    {
        const uint32_t hash = Hash(name);
        for (size_t slot = hash & kMask; mSlots[slot].row != kEmpty; slot = (slot + 1) & kMask) {
            const Slot& candidate = mSlots[slot];
            if (candidate.hash == hash && candidate.length == name.size()) {
                const TeqTableEntry& row = mTable[candidate.row];
                if (std::string_view(row.name, candidate.length) == name) return &row;
            }
        }
        return nullptr;
    }

private:
    // Four times the rows, so that probe runs stay short.
    static constexpr size_t kSlots = 1024;
    static constexpr size_t kMask = kSlots - 1;
    static constexpr uint16_t kEmpty = 0xFFFF;
    static_assert(TEQClassTableRows * 4 <= kSlots);

    struct Slot {
        uint16_t row = kEmpty;
        uint16_t length = 0;  // of the row's name, which is then compared without measuring it
        uint32_t hash = 0;
    };

    static constexpr std::string_view NameOf(const TeqTableEntry& row)
    {
        return row.name ? std::string_view(row.name) : std::string_view();
    }
    // FNV-1a over the length and four bytes that tell the names apart (the first two, the one in
    // the middle and the last); the names share long runs such as "_Register", which are left
    // to the comparison.
    static constexpr uint32_t Hash(std::string_view name)
    {
        const size_t n = name.size();
        if (n == 0) return 0;
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(name[i]); };
        uint32_t hash = 2166136261u;
        for (const uint32_t part : {static_cast<uint32_t>(n), uint32_t{byte(0)}, uint32_t{byte(n > 1 ? 1 : 0)},
                                    uint32_t{byte(n / 2)}, uint32_t{byte(n - 1)}}) {
            hash = (hash ^ part) * 16777619u;
        }
        return hash;
    }

    const TeqTableEntry* mTable;
    std::array<Slot, kSlots> mSlots{};
};

constexpr ClassNameHash kClassNames{TEQClassTable};

// The hash table gives every row's name the row the index gives.
constexpr bool HashAgreesWithIndex()
{
    for (const TeqTableEntry& row : TEQClassTable) {
        if (kClassNames.Find(row.name) != kClassIndex.FirstByName(row.name)) return false;
    }
    return kClassNames.Find("") == nullptr && kClassNames.Find("TEQ_") == nullptr;
}
static_assert(HashAgreesWithIndex(), "a class name finds its first row");

constexpr bool AscendingById()
{
    for (size_t i = 1; i < TEQClassTableRows; ++i) {
        if (TEQClassTable[i - 1].id > TEQClassTable[i].id) return false;
    }
    return true;
}
static_assert(AscendingById(), "the class table is kept in ascending id order");
static_assert(kClassIndex.FirstById(21) == &TEQClassTable[4], "an alias prints as its first name");

}  // namespace

const TeqTableEntry* FindTeqClassId(std::string_view name, uint32_t& id)
{
    const TeqTableEntry* row = kClassNames.Find(name);
    if (row) id = row->id;
    return row;
}

const char* TeqClassName(uint32_t id)
{
    const TeqTableEntry* row = kClassIndex.FirstById(id);
    return row ? row->name : nullptr;
}
