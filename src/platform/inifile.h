// IniFile: the sections and "key = value" lines of an INI text, read defensively: any content
// parses (lines that are too long, hold a NUL byte or have no form are skipped), and a file
// larger than kMaxFileBytes is refused whole.
//
// Rules: lines end in LF or CR LF; a UTF-8 byte-order mark at the start is skipped; blanks and
// tabs around names and values are dropped; lines starting with ";" or "#" are comments (there
// are no comments after a value); "[name]" starts a section, and a malformed section line drops
// the keys up to the next good one, as do keys before the first section; section and key names
// compare without regard to ASCII case; the first of two equal keys counts; one pair of matching
// double or single quotes around a value is removed.
#pragma once

#include "zmstring.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class IniFile {
public:
    static constexpr size_t kMaxLineLength = 4096;
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    static IniFile Parse(std::string_view content);
    // None, with the reason, when the file cannot be read or is too large.
    static std::optional<IniFile> Load(const std::string& path, ZMString& reason);

    std::optional<ZMString> Value(std::string_view section, std::string_view key) const;
    size_t KeyCount() const { return mValues.size(); }
    // Lines skipped as too long, holding a NUL byte, or without the form of a line.
    size_t SkippedLines() const { return mSkippedLines; }

private:
    void ParseLine(std::string_view line, std::optional<std::string>& section);

    std::map<std::pair<std::string, std::string>, ZMString> mValues;
    size_t mSkippedLines = 0;
};
