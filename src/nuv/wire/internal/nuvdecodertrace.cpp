// Trace tables and trace lines of the NUV binary decoder (see nuvdecodertrace.h).
#include "nuvdecodertrace.h"

#include <cstdio>
#include <cstring>

namespace {

// Indexed directly by token number: entry 9, for instance, is END_STRUCT. Nothing here checks the
// order against the token constants, so a token inserted or moved there needs the same change in
// this list, or the trace shows wrong names.
constexpr const char* kTokenNames[] = {
    "$end", "UNKNOWN_STRUCTURE_KEY", "CHAR_KEY", "COMPLEX_KEY", "FLOAT_KEY", "SIGNED_KEY",
    "UNSIGNED_KEY", "BOOLEAN_FALSE_KEY", "BOOLEAN_TRUE_KEY", "END_STRUCT",
    "END_STRUCTURE_ARRAY", "PROGRAM_KEY", "VOID_KEY", "FIXED_POINT_ARRAY_KEY",
    "CHAR_ARRAY_KEY", "FLOAT_ARRAY_KEY", "SIGNED_ARRAY_KEY", "UNSIGNED_ARRAY_KEY",
    "COMPLEX_ARRAY_KEY", "OBJECT_HANDLE", "", "METHOD_WITH_VALUE", "METHOD_WITHOUT_VALUE",
    "UNQUALIFIED_VALUE", "ARRAY_SIZE", "DELTA_KEY", "FIXED_POINT_KEY", "BOOLEAN_ARRAY_KEY",
    "STRUCTURE_KEY", "STRUCTURE_ARRAY_KEY", "RESERVED1", "ALARM_KEY", "EVENT_KEY",
    "EXCEPTION_KEY", "EXTENDED_HANDLE_KEY", "LIST_KEY", "LOG_RECORD_KEY",
    "METHOD_SECURITY_KEY", "RANGE_KEY", "STRING_ARRAY_KEY", "UNSIGNED_ARRAY_ARRAY_KEY",
    "WAVEFORM_KEY", "DATE_KEY", "CALENDAR_KEY", "PROFILE_KEY"};

// Left side, then right side, of each production of NuvProduction.
constexpr const char* kProductions[NuvP_count][2] = {
    {"translation_unit", "lex_state_a translation_unit_factor_2"},
    {"translation_unit_factor_2", "program"},
    {"translation_unit_factor_2", "results"},
    {"program", "program_start statements"},
    {"program", "program_start"},
    {"program_start", "PROGRAM_KEY lex_state_d"},
    {"statements", "statement lex_state_d"},
    {"statements", "statements statement lex_state_d"},
    {"statement", "OBJECT_HANDLE lex_state_c method_invocation"},
    {"method_invocation", "METHOD_WITH_VALUE lex_state_a qualified_value"},
    {"method_invocation", "METHOD_WITHOUT_VALUE"},
    {"results", "list_sub"},
    {"list_sub", ""},
    {"list_sub", "list_sub2"},
    {"list_sub2", "qualified_value lex_state_a"},
    {"list_sub2", "list_sub2 qualified_value lex_state_a"},
    {"qualified_value", "simple_qualified_value"},
    {"qualified_value", "aggregate_qualified_value"},
    {"simple_qualified_value", "numeric_val"},
    {"simple_qualified_value", "VOID_KEY"},
    {"simple_qualified_value", "DELTA_KEY"},
    {"numeric_val", "complex_val"},
    {"numeric_val", "real_val"},
    {"real_val", "char_val"},
    {"real_val", "float_val"},
    {"real_val", "signed_val"},
    {"real_val", "unsigned_val"},
    {"real_val", "fixed_point_val"},
    {"real_val", "boolean_val"},
    {"unqualified_value_sub", "lex_state_b UNQUALIFIED_VALUE"},
    {"char_val", "CHAR_KEY unqualified_value_sub"},
    {"unsigned_val", "UNSIGNED_KEY unqualified_value_sub"},
    {"signed_val", "SIGNED_KEY unqualified_value_sub"},
    {"float_val", "FLOAT_KEY unqualified_value_sub"},
    {"fixed_point_val", "FIXED_POINT_KEY unqualified_value_sub"},
    {"boolean_val", "BOOLEAN_TRUE_KEY"},
    {"boolean_val", "BOOLEAN_FALSE_KEY"},
    {"complex_val", "COMPLEX_KEY unqualified_value_sub"},
    {"aggregate_qualified_value", "numeric_array"},
    {"aggregate_qualified_value", "structure"},
    {"aggregate_qualified_value", "structure_array"},
    {"numeric_array", "char_array"},
    {"numeric_array", "boolean_array"},
    {"numeric_array", "float_array"},
    {"numeric_array", "signed_array"},
    {"numeric_array", "unsigned_array"},
    {"numeric_array", "complex_array"},
    {"numeric_array", "fixed_point_array"},
    {"simple_array_value", "lex_state_e ARRAY_SIZE lex_state_b UNQUALIFIED_VALUE"},
    {"char_array", "CHAR_ARRAY_KEY simple_array_value"},
    {"boolean_array", "BOOLEAN_ARRAY_KEY simple_array_value"},
    {"float_array", "FLOAT_ARRAY_KEY simple_array_value"},
    {"signed_array", "SIGNED_ARRAY_KEY simple_array_value"},
    {"unsigned_array", "UNSIGNED_ARRAY_KEY simple_array_value"},
    {"complex_array", "COMPLEX_ARRAY_KEY simple_array_value"},
    {"fixed_point_array", "FIXED_POINT_ARRAY_KEY simple_array_value"},
    {"structure_start", "STRUCTURE_KEY lex_state_f"},
    {"structure_array_start", "STRUCTURE_ARRAY_KEY lex_state_f"},
    {"handle", "unsigned_val"},
    {"handle", "extended_handle"},
    {"alarm_body", "unsigned_val lex_state_a unsigned_val lex_state_a unsigned_val lex_state_a END_STRUCT"},
    {"alarm_body", "unsigned_val lex_state_a unsigned_val lex_state_a unsigned_val lex_state_a "
                   "unsigned_val lex_state_a END_STRUCT"},
    {"event_body", "unsigned_val lex_state_a unsigned_val lex_state_a handle lex_state_a "
                   "qualified_value lex_state_a handle lex_state_a qualified_value lex_state_a "
                   "END_STRUCT"},
    {"exception_body", "unsigned_val lex_state_a qualified_value lex_state_a END_STRUCT"},
    {"exception_body", "unsigned_val lex_state_a qualified_value lex_state_a char_array "
                       "lex_state_a END_STRUCT"},
    {"extended_handle_body", "unsigned_val lex_state_a END_STRUCT"},
    {"extended_handle_body", "unsigned_val lex_state_a char_array lex_state_a END_STRUCT"},
    {"list_body", "list_body_x"},
    {"list_body_x", "list_sub END_STRUCT"},
    {"log_record_body", "unsigned_val lex_state_a numeric_val lex_state_a list_sub lex_state_a "
                        "END_STRUCT"},
    {"method_security_body", "lex_state_a unsigned_val lex_state_a unsigned_val lex_state_a "
                             "END_STRUCT"},
    {"range_body", "lex_state_a unsigned_val lex_state_a unsigned_val lex_state_a END_STRUCT"},
    {"string_array_body", "END_STRUCT"},
    {"string_array_body", "string_array_body_sub END_STRUCT"},
    {"string_array_body_sub", "char_array lex_state_a"},
    {"string_array_body_sub", "string_array_body_sub char_array lex_state_a"},
    {"unsigned_array_array_body", "unsigned_array_array_body_sub END_STRUCT"},
    {"unsigned_array_array_body_sub", ""},
    {"unsigned_array_array_body_sub", "unsigned_array_array_body_sub lex_state_a unsigned_array "
                                      "lex_state_a"},
    {"waveform_body", "numeric_val lex_state_a numeric_val lex_state_a numeric_val lex_state_a "
                      "numeric_val lex_state_a numeric_array lex_state_a END_STRUCT"},
    {"date_body", "unsigned_val lex_state_a unsigned_val lex_state_a unsigned_val lex_state_a "
                  "END_STRUCT"},
    {"calendar_body", "date lex_state_a unsigned_array lex_state_a END_STRUCT"},
    {"profile_body", "unsigned_array lex_state_a unsigned_array lex_state_a END_STRUCT"},
    {"unknown_structure_body", "list_sub lex_state_a END_STRUCT"},
    {"lex_state_a", ""},
    {"lex_state_b", ""},
    {"lex_state_c", ""},
    {"lex_state_d", ""},
    {"lex_state_e", ""},
    {"lex_state_f", ""},
};

// Names of one structure kind: K, K_KEY's token, K_body, K_array, K_bodies.
struct KindNames {
    // Identifies the row for KindIndex and yields the token's printed name through NuvTokenName.
    int32_t key;
    const char* kind;
    const char* body;
    const char* array;
    // Stored in full because the names follow no single pattern: the alarm has alarm_array_bodies,
    // but the unknown kind has unknown_structures.
    const char* bodies;
};

// The position of a row is part of the trace format, since ReduceKind derives production numbers
// from it. Moving a row renumbers the productions of the kinds it passes, and a row inserted in
// the middle renumbers those after it.
constexpr KindNames kKinds[] = {
    {ALARM_KEY, "alarm", "alarm_body", "alarm_array", "alarm_array_bodies"},
    {EVENT_KEY, "event", "event_body", "event_array", "event_array_bodies"},
    {EXCEPTION_KEY, "exception", "exception_body", "exception_array", "exception_array_bodies"},
    {EXTENDED_HANDLE_KEY, "extended_handle", "extended_handle_body", "extended_handle_array",
     "extended_handle_array_bodies"},
    {LIST_KEY, "list", "list_body", "list_array", "list_array_bodies"},
    {LOG_RECORD_KEY, "log_record", "log_record_body", "log_record_array",
     "log_record_array_bodies"},
    {METHOD_SECURITY_KEY, "method_security", "method_security_body", "method_security_array",
     "method_security_array_bodies"},
    {RANGE_KEY, "range", "range_body", "range_array", "range_array_bodies"},
    {STRING_ARRAY_KEY, "string_array", "string_array_body", "string_array_array",
     "string_array_array_bodies"},
    {UNSIGNED_ARRAY_ARRAY_KEY, "unsigned_array_array", "unsigned_array_array_body",
     "unsigned_array_array_array", "unsigned_array_array_array_bodies"},
    {WAVEFORM_KEY, "waveform", "waveform_body", "waveform_array", "waveform_array_bodies"},
    {DATE_KEY, "date", "date_body", "date_array", "date_array_bodies"},
    {CALENDAR_KEY, "calendar", "calendar_body", "calendar_array", "calendar_array_bodies"},
    {PROFILE_KEY, "profile", "profile_body", "profile_array", "profile_array_bodies"},
    {UNKNOWN_STRUCTURE_KEY, "unknown_structure", "unknown_structure_body",
     "unknown_structure_array", "unknown_structures"},
};

constexpr size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);
// Counts the characters of left side, colon and right side together, without the word "reduce".
constexpr size_t kMaxProductionText = 242;

// Finds the row of a kind by a linear search. A key that has no row gets row 0, the alarm, so the
// result can always be used as an index; a kind left out of kKinds would therefore be traced under
// the alarm's names and numbers.
uint32_t KindIndex(int32_t key)
{
    for (uint32_t i = 0; i < kKindCount; ++i)
        if (kKinds[i].key == key) return i;
    return 0;
}

// Counts the grammar symbols of a right side, which are separated by blanks. A word is counted at
// its first character, so repeated blanks add nothing and an empty right side gives 0.
uint32_t WordCount(const char* text)
{
    uint32_t words = 0;
    bool inWord = false;
    for (const char* p = text; *p; ++p) {
        const bool blank = *p == ' ';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words;
}

// Writes the lines for one reduction. The number of popped symbols is derived from the text of the
// right side, so the production texts are data and not just labels: a missing or additional word
// changes the reported numbers.
void WriteReduction(uint32_t number, const char* left, const char* right, uint32_t height)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s: %s", left, right);
    if (std::strlen(text) > kMaxProductionText)
        std::fprintf(stderr, "reduce %.*s ...\n", static_cast<int>(kMaxProductionText), text);
    else
        std::fprintf(stderr, "reduce %s\n", text);
    // Counted on the complete right side, so shortening the printed text above does not affect the
    // count.
    const uint32_t pops = WordCount(right);
    // The last number is the stack height before the pops. A range reduced from its four symbols
    // to height 1 prints "pops 4 (4)", as 1 + 4 - 1 = 4. A marker reduced at height 3 pops nothing
    // and prints "pops 0 (2)", because the stack held two symbols before it.
    std::fprintf(stderr, " %u (%u), pops %u (%u)\n", number, height, pops, height + pops - 1);
    std::fprintf(stderr, "goto %s\n %u (%u)\n", left, height, number);
}

} // namespace

// The result is never null and points to a string literal, so callers can print it at once and
// need not free it.
const char* NuvTokenName(int32_t token)
{
    // The negative test comes first, so the cast to an unsigned type sees only values it
    // preserves.
    if (token < 0 || static_cast<size_t>(token) >= sizeof(kTokenNames) / sizeof(kTokenNames[0]))
        return "";
    return kTokenNames[token];
}

namespace NuvDecodeTrace {

// Written with the lexer state as a plain number; the cast gives the enumerator the type that the
// format expects.
void State(uint32_t height, NuvLexState lexState)
{
    std::fprintf(stderr, "state %u (%u), char %s (%d)\n", height, static_cast<unsigned>(lexState),
                 "", -1);
}

void Read(int32_t token)
{
    std::fprintf(stderr, "read %s (%d)\n", NuvTokenName(token), token);
}

void Shift(int32_t token, uint32_t height)
{
    std::fprintf(stderr, "shift %s %u (%d)\n", NuvTokenName(token), height, token);
}

void Reduce(NuvProduction production, uint32_t height)
{
    // The enumerator is the row number, so NuvProduction and kProductions must keep the same
    // order. The array's size is fixed by NuvP_count: a surplus row does not compile, but a
    // missing one leaves null pointers at the end.
    WriteReduction(production, kProductions[production][0], kProductions[production][1], height);
}

// Builds the production text from the kind's names instead of looking it up, since the same seven
// forms recur for each kind. WriteReduction then treats it like a text from the fixed table.
void ReduceKind(NuvKindForm form, int32_t kindKey, uint32_t height)
{
    const KindNames& k = kKinds[KindIndex(kindKey)];
    const char* keyName = NuvTokenName(k.key);
    // The text must fit whole, because the pops are counted from it. The longest one, for a
    // non-empty array of unsigned array arrays, has 112 characters.
    char right[256];
    // This is the left side for NuvK_kind; the other forms replace it.
    const char* left = k.kind;
    switch (form) {
    case NuvK_structure:
        left = "structure";
        std::snprintf(right, sizeof right, "%s", k.kind);
        break;
    case NuvK_kind:
        // Four words, matching the four symbols StructureOf has on the stack when it reduces the
        // kind.
        std::snprintf(right, sizeof right, "structure_start %s lex_state_a %s", keyName, k.body);
        break;
    case NuvK_structure_array:
        left = "structure_array";
        std::snprintf(right, sizeof right, "%s", k.array);
        break;
    case NuvK_array_empty:
        left = k.array;
        std::snprintf(right, sizeof right, "structure_array_start %s lex_state_a END_STRUCTURE_ARRAY",
                      keyName);
        break;
    case NuvK_array_bodies:
        left = k.array;
        std::snprintf(right, sizeof right,
                      "structure_array_start %s lex_state_a %s END_STRUCTURE_ARRAY", keyName,
                      k.bodies);
        break;
    case NuvK_bodies_first:
        left = k.bodies;
        std::snprintf(right, sizeof right, "%s lex_state_a", k.body);
        break;
    // Takes NuvK_bodies_next, the one remaining form. A form added to the enum would also end up
    // here until it gets its own case.
    default:
        left = k.bodies;
        std::snprintf(right, sizeof right, "%s %s lex_state_a", k.bodies, k.body);
        break;
    }
    // Numbers of the kinds continue after the fixed productions, in blocks of one number per form.
    // With 90 fixed productions and 7 forms, a range, which is row 7, reduces by NuvK_kind as 90 +
    // 7 * 7 + 1 = 140. Adding a fixed production or a form therefore shifts these numbers.
    const uint32_t number = NuvP_count + KindIndex(kindKey) * NuvK_form_count + form;
    WriteReduction(number, left, right, height);
}

} // namespace NuvDecodeTrace
