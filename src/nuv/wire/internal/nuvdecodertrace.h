// The parse trace of the NUV binary decoder: the names of its tokens and grammar symbols, the
// text of every production, and the lines written to standard error while a traced decode runs.
// The numbers in the lines are the decoder's own: the parser stack height (grammar symbols on
// the stack) and the production numbers of this table.
#pragma once

#include "nuvdecoderlexer.h"

#include <cstdint>

// Productions that are not repeated per structure kind.
enum NuvProduction : uint16_t {
    NuvP_translation_unit,
    NuvP_tu_program,
    NuvP_tu_results,
    NuvP_program_statements,
    NuvP_program_empty,
    NuvP_program_start,
    NuvP_statements_first,
    NuvP_statements_next,
    NuvP_statement,
    NuvP_invocation_value,
    NuvP_invocation_void,
    NuvP_results,
    NuvP_list_sub_empty,
    NuvP_list_sub_items,
    NuvP_list_sub2_first,
    NuvP_list_sub2_next,
    NuvP_qv_simple,
    NuvP_qv_aggregate,
    NuvP_sqv_numeric,
    NuvP_sqv_void,
    NuvP_sqv_delta,
    NuvP_numeric_complex,
    NuvP_numeric_real,
    NuvP_real_char,
    NuvP_real_float,
    NuvP_real_signed,
    NuvP_real_unsigned,
    NuvP_real_fixed_point,
    NuvP_real_boolean,
    NuvP_unqualified_value_sub,
    NuvP_char_val,
    NuvP_unsigned_val,
    NuvP_signed_val,
    NuvP_float_val,
    NuvP_fixed_point_val,
    NuvP_boolean_true,
    NuvP_boolean_false,
    NuvP_complex_val,
    NuvP_aqv_numeric_array,
    NuvP_aqv_structure,
    NuvP_aqv_structure_array,
    NuvP_na_char,
    NuvP_na_boolean,
    NuvP_na_float,
    NuvP_na_signed,
    NuvP_na_unsigned,
    NuvP_na_complex,
    NuvP_na_fixed_point,
    NuvP_simple_array_value,
    NuvP_char_array,
    NuvP_boolean_array,
    NuvP_float_array,
    NuvP_signed_array,
    NuvP_unsigned_array,
    NuvP_complex_array,
    NuvP_fixed_point_array,
    NuvP_structure_start,
    NuvP_structure_array_start,
    NuvP_handle_unsigned,
    NuvP_handle_extended,
    NuvP_alarm_body3,
    NuvP_alarm_body4,
    NuvP_event_body,
    NuvP_exception_body,
    NuvP_exception_body_message,
    NuvP_extended_handle_body,
    NuvP_extended_handle_body_name,
    NuvP_list_body,
    NuvP_list_body_x,
    NuvP_log_record_body,
    NuvP_method_security_body,
    NuvP_range_body,
    NuvP_string_array_body_empty,
    NuvP_string_array_body,
    NuvP_string_array_body_sub_first,
    NuvP_string_array_body_sub_next,
    NuvP_unsigned_array_array_body,
    NuvP_unsigned_array_array_body_sub_empty,
    NuvP_unsigned_array_array_body_sub_next,
    NuvP_waveform_body,
    NuvP_date_body,
    NuvP_calendar_body,
    NuvP_profile_body,
    NuvP_unknown_structure_body,
    NuvP_lex_state_a, // the six markers, in lexer-state order
    NuvP_lex_state_b,
    NuvP_lex_state_c,
    NuvP_lex_state_d,
    NuvP_lex_state_e,
    NuvP_lex_state_f,
    NuvP_count
};

// The productions every structure kind has, with K standing for the kind.
enum NuvKindForm : uint8_t {
    NuvK_structure,     // structure: K
    NuvK_kind,          // K: structure_start K_KEY lex_state_a K_body
    NuvK_structure_array, // structure_array: K_array
    NuvK_array_empty,   // K_array: structure_array_start K_KEY lex_state_a END_STRUCTURE_ARRAY
    NuvK_array_bodies,  // K_array: structure_array_start K_KEY lex_state_a K_bodies END_STRUCTURE_ARRAY
    NuvK_bodies_first,  // K_bodies: K_body lex_state_a
    NuvK_bodies_next,   // K_bodies: K_bodies K_body lex_state_a
    NuvK_form_count
};

// The name of a token number ("" for a number that is no token).
const char* NuvTokenName(int32_t token);

namespace NuvDecodeTrace {
// "state %d (%d), char %s (%d)\n" before a token is read: stack height, lexer state, no token.
void State(uint32_t height, NuvLexState lexState);
// "read %s (%d)\n".
void Read(int32_t token);
// "shift %s %d (%d)\n": the token, the stack height after the shift, the token number.
void Shift(int32_t token, uint32_t height);
// "reduce ...\n %d (%d), pops %d (%d)\n" and "goto %s\n %d (%d)\n"; height is where the left
// side lands.
void Reduce(NuvProduction production, uint32_t height);
// The same for a production of a structure kind, named by its K_KEY token.
void ReduceKind(NuvKindForm form, int32_t kindKey, uint32_t height);
} // namespace NuvDecodeTrace
