// What the tree writers need to know about a register's value: the register-kind tests on a
// class name, and the number or the quoted text inside a stored value text.
#pragma once

#include "zmstring.h"

class RegisterObj;

// Exact-case comparisons with whole class names. Numeric: "Numeric_Register",
// "NumericBounded_Register", "NumericVariable_Register", "Pulse_Register". Boolean:
// "Boolean_Register". String: "String_Register", "Enumerated_Register".
bool IsNumericRegisterClass(const ZMString& className);
bool IsBooleanRegisterClass(const ZMString& className);
bool IsStringRegisterClass(const ZMString& className);

// The first number of the value text: from the first digit, "-" or ".", then every digit,
// ".", "e", "+" or "-" that follows (lower-case e only). A text with no start character leaves
// out as it was. A register without a value text raises the null-pointer error.
void ExtractNumberText(const RegisterObj& reg, ZMString& out);
// The characters between the first and the last double quote of the value text, keeping
// printable ASCII, TAB, LF and CR and dropping every other byte; the empty text when there is
// no quote, one quote, or two adjacent quotes. A register without a value text raises the
// null-pointer error.
void ExtractQuotedText(const RegisterObj& reg, ZMString& out);
