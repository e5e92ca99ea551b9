// The words of a command line in the Windows form, for starting a program without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The longest command line a start takes.
constexpr size_t kMaxCommandLineLength = 32767;

// Splits at blanks and tabs outside double quotes. A double quote opens or closes a quoted part
// and is dropped; backslashes are literal except before a double quote, where 2n backslashes
// give n and the quote keeps its meaning, and 2n + 1 give n and a literal quote. No other
// character is special: nothing is expanded or substituted.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
