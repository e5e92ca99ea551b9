// The keyword dictionary of the tree text, built once and read-only afterwards.
#include "datkeywords.h"

#include "teqclasstable.h"
#include "teqmethodtable.h"

#include <unordered_map>

namespace {

struct Keyword {
    const char* word;
    int32_t token;
};

constexpr Keyword kKeywords[kDatKeywordCount] = {
    {"securitylevels", kTokSecurityLevels},
    {"REVISION", kTokRevision},
    {"inputclasses", kTokInputClasses},
    {"inputnames", kTokInputNames},
    {"descriptors", kTokDescriptors},
    {"managedclass", kTokManagedClass},
    {"enumoptions", kTokEnumOptions},
    {"boundsoptions", kTokBoundsOptions},
    {"booloptions", kTokBoolOptions},
    {"inputs", kTokInputs},
    {"outputs", kTokOutputs},
    {"setups", kTokSetups},
    {"classid", kTokClassId},
    {"parent", kTokParent},
    {"name", kTokName},
    {"value", kTokValue},
    {"label", kTokLabel},
    {"comment", kTokComment},
    {"setupcount", kTokSetupCount},
    {"updatecount", kTokUpdateCount},
    {"start_range", kTokStartRange},
    {"end_range", kTokEndRange},
    {"input_type", kTokInputType},
    {"pre_programmed", kTokPreProgrammed},
    {"local_only", kTokLocalOnly},
    {"local_extended", kTokLocalExtended},
    {"extended_only", kTokExtendedOnly},
    {"update_period", kTokUpdatePeriod},
    {"calendar_value", kTokCalendarValue},
    {"profile_value", kTokProfileValue},
    {"profile_names", kTokProfileNames},
    {"profile_labels", kTokProfileLabels},
    {"ProfileLabels", kTokProfileLabels},
    {"boolnames", kTokBoolNames},
    {"time", kTokTime},
    {"state", kTokState},
    {"aggregate_setup_counter", kTokAggregateSetupCounter},
    {"collective_state", kTokCollectiveState},
    {"depth", kTokDepth},
    {"rollover", kTokRollover},
    {"position", kTokPosition},
    {"alarm_rollover", kTokAlarmRollover},
    {"capacity", kTokCapacity},
    {"allowedclasses", kTokAllowedClasses},
    {"tree_revision", kTokTreeRevision},
    {"Alarm", kTokAlarm},
    {"ArrayLogRecord", kTokArrayLogRecord},
    {"Event", kTokEvent},
    {"EventLog", kTokEventLog},
    {"AlarmTable", kTokAlarmTable},
    {"LogRecord", kTokLogRecord},
    {"void", kTokVoid},
    {"true", kTokTrue},
    {"false", kTokFalse},
    {"(p)", kTokP},
    {"(u)", kTokU},
    {"(s)", kTokS},
    {"(f)", kTokF},
    {"(d)", kTokD},
    {"(l)", kTokL},
    {"Schedule", kTokSchedule},
    {"StartDate", kTokStartDate},
    {"Calendar", kTokCalendar},
    {"Profiles", kTokProfiles},
    {"Activities", kTokActivities},
    {"activity_depth", kTokActivityDepth},
    {"HandleArray", kTokHandleArray},
    {"saved_as_TEQ", kTokSavedAsTEQ},
    {"saved_as_Module", kTokSavedAsModule},
    {"saved_as_Manager", kTokSavedAsManager},
    {"saved_as_Register", kTokSavedAsRegister},
    {"saved_as_CalendarRegister", kTokSavedAsCalendarRegister},
    {"saved_as_ArrayRegister", kTokSavedAsArrayRegister},
    {"saved_as_LogRegister", kTokSavedAsLogRegister},
    {"saved_as_EventLogRegister", kTokSavedAsEventLogRegister},
    {"saved_as_NumericBoundedRegister", kTokSavedAsNumericBoundedRegister},
    {"saved_as_EnumeratedRegister", kTokSavedAsEnumeratedRegister},
    {"saved_as_BooleanRegister", kTokSavedAsBooleanRegister},
    {"saved_as_AddressRegister", kTokSavedAsAddressRegister},
};

const std::unordered_map<std::string_view, int32_t>& Dictionary()
{
    static const std::unordered_map<std::string_view, int32_t> dictionary = [] {
        std::unordered_map<std::string_view, int32_t> words;
        words.reserve(kDatKeywordCount);
        for (const Keyword& keyword : kKeywords) words.emplace(keyword.word, keyword.token);
        return words;
    }();
    return dictionary;
}

bool IsWord(std::string_view text)
{
    if (text.empty()) return false;
    for (const char c : text) {
        if (!IsDatWordChar(static_cast<unsigned char>(c))) return false;
    }
    int32_t token;
    return !LookupDatKeyword(text, token);
}

} // namespace

bool LookupDatKeyword(std::string_view word, int32_t& token)
{
    const auto& dictionary = Dictionary();
    const auto found = dictionary.find(word);
    if (found == dictionary.end()) return false;
    token = found->second;
    return true;
}

bool IsDatClassWord(std::string_view text, uint32_t classId)
{
    if (!IsWord(text)) return false;
    uint32_t id = 0;
    return FindTeqClassId(ZMString(text), id) && id == classId;
}

bool IsDatMethodWord(std::string_view text, uint32_t methodId)
{
    if (!IsWord(text)) return false;
    uint32_t id = 0;
    if (FindTeqClassId(ZMString(text), id)) return false;
    return FindTeqMethodId(ZMString(text), id) && id == methodId;
}
