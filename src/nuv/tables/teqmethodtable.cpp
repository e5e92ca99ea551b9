// The method table, its compile-time index and the shared exact-case name search.
#include "teqmethodtable.h"

#include <cstring>
#include <string_view>

#include "teqtableindex.h"

constexpr TeqTableEntry TEQMethodTable[TEQMethodTableRows] = {
    {1, "TEQ_read_class"},
    {2, "TEQ_read_name"},
    {3, "TEQ_read_label"},
    {128, "TEQ_write_label"},
    {129, "TEQ_read_security_level"},
    {130, "TEQ_read_all_security_levels"},
    {131, "TEQ_read_parent_handle"},
    {132, "TEQ_read_owners"},
    {133, "TEQ_isa"},
    {134, "TEQ_check_sanity"},
    {20, "Register_read_time"},
    {300, "Register_write_time"},
    {21, "Register_read_value"},
    {22, "Register_write_value"},
    {23, "Register_read_staletime"},
    {28, "BVReg_read_on_name"},
    {30, "BVReg_read_on_label"},
    {500, "BVReg_write_on_label"},
    {29, "BVReg_read_off_name"},
    {31, "BVReg_read_off_label"},
    {501, "BVReg_write_off_label"},
    {32, "BVReg_current_state_label"},
    {520, "ENReg_read_enumerations"},
    {540, "NBReg_read_bounds"},
    {541, "NBReg_write_bounds"},
    {35, "ArrayReg_read_depth"},
    {36, "ArrayReg_write_depth"},
    {37, "ArrayReg_read_rollover"},
    {40, "LogReg_read_position"},
    {41, "LogReg_write_position"},
    {45, "EventLogReg_read_alarms"},
    {46, "EventLogReg_write_alarms"},
    {560, "EventLogReg_read_alarm_count_rollover"},
    {583, "LogView_read_updates"},
    {584, "EventView_acknowledge"},
    {585, "DBReg_columns"},
    {586, "DBReg_connect"},
    {587, "DBReg_disconnect"},
    {588, "DBReg_fetch"},
    {589, "DBReg_free"},
    {590, "DBReg_invoke"},
    {591, "DBReg_results"},
    {592, "DBReg_tables"},
    {593, "DBReg_query"},
    {594, "DBReg_transact"},
    {595, "DBReg_fetch_updates"},
    {601, "CalReg_read_calendar_value"},
    {602, "CalReg_write_calendar_value"},
    {603, "CalReg_read_profile_value"},
    {604, "CalReg_write_profile_value"},
    {605, "CalReg_read_profile_labels"},
    {606, "CalReg_write_profile_labels"},
    {607, "CalReg_read_profile_names"},
    {608, "CalReg_read_activity_depth"},
    {621, "FormReg_read_formula_value"},
    {622, "FormReg_write_formula_value"},
    {623, "FormReg_read_reset_powerup_value"},
    {624, "FormReg_write_reset_powerup_value"},
    {627, "ADReg_read_allowed_classes"},
    {1000, "Module_read_input_handles"},
    {1001, "Module_write_input_handles"},
    {1002, "Module_read_input_classes"},
    {1007, "Module_read_input_names"},
    {1003, "Module_read_output_handles"},
    {1004, "Module_read_setup_handles"},
    {80, "Module_read_setup_counter"},
    {1020, "Module_write_setup_counter"},
    {81, "Module_read_update_counter"},
    {1021, "Module_write_update_counter"},
    {1005, "Module_read_update_period"},
    {1022, "Module_write_update_period"},
    {1006, "Module_read_module_security"},
    {1030, "Module_read_state"},
    {1031, "Module_write_state"},
    {1032, "RecorderModule_write_rearm"},
    {100, "Manager_read_aggregate_setup_counter"},
    {1503, "Manager_write_aggregate_setup_counter"},
    {101, "Manager_read_aggregate_update_counter"},
    {1504, "Manager_write_aggregate_update_counter"},
    {1505, "Manager_read_collective_state"},
    {1500, "Manager_create_module"},
    {1501, "Manager_destroy_module"},
    {1502, "Manager_read_managed_class"},
    {1505, "Manager_read_collective_state"},
    {1506, "Manager_read_capacity"},
};

namespace {

constexpr TeqTableIndex kMethodIndex{TEQMethodTable};

static_assert(kMethodIndex.FirstByName("Manager_read_collective_state") == &TEQMethodTable[79],
              "the repeated row is found at its first place");
static_assert(kMethodIndex.FirstByNameNoCase("teq_read_name") == &TEQMethodTable[1]);

}  // namespace

const TeqTableEntry* FindTeqMethodId(const ZMString& name, uint32_t& id)
{
    return FindTeqTableEntry(name, id, TEQMethodTable, TEQMethodTableRows);
}

const TeqTableEntry* FindTeqMethodIdNoCase(const char* name, uint32_t& id)
{
    const std::string_view text = name ? std::string_view(name, std::strlen(name))
                                       : std::string_view();
    const TeqTableEntry* row = kMethodIndex.FirstByNameNoCase(text);
    if (row) id = row->id;
    return row;
}

const char* TeqMethodName(uint32_t id)
{
    const TeqTableEntry* row = kMethodIndex.FirstById(id);
    return row ? row->name : nullptr;
}

// Lives beside the method table so that the method table, the one table of this library,
// is searched through its index; rows past the end of that table do not exist.
const TeqTableEntry* FindTeqTableEntry(const ZMString& name, uint32_t& id,
                                       const TeqTableEntry* table, size_t rows)
{
    const TeqTableEntry* found = nullptr;
    if (table == TEQMethodTable) {
        const TeqTableEntry* row = kMethodIndex.FirstByName(name.view());
        if (row && static_cast<size_t>(row - table) < rows) found = row;
    } else if (table) {
        for (size_t i = 0; i < rows && !found; ++i) {
            if (name == table[i].name) found = &table[i];
        }
    }
    if (found) id = found->id;
    return found;
}
