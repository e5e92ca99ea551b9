// The INI reader.
#include "inifile.h"

#include "fileio.h"
#include "win32error.h"

namespace {

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

IniFile IniFile::Parse(std::string_view content)
{
    IniFile ini;
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    std::optional<std::string> section;
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ini.ParseLine(line, section);
    }
    return ini;
}

void IniFile::ParseLine(std::string_view line, std::optional<std::string>& section)
{
    if (line.size() > kMaxLineLength || line.find('\0') != std::string_view::npos) {
        ++mSkippedLines;
        return;
    }
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') return;
    if (line.front() == '[') {
        if (line.size() < 2 || line.back() != ']') {
            ++mSkippedLines;
            section.reset();
            return;
        }
        section = Lower(Trim(line.substr(1, line.size() - 2)));
        return;
    }
    const size_t equals = line.find('=');
    const std::string_view key = equals == std::string_view::npos ? std::string_view() : Trim(line.substr(0, equals));
    if (key.empty() || !section) {
        ++mSkippedLines;
        return;
    }
    const std::string_view value = Unquote(Trim(line.substr(equals + 1)));
    mValues.emplace(std::make_pair(*section, Lower(key)), ZMString(value));
}

std::optional<ZMString> IniFile::Value(std::string_view section, std::string_view key) const
{
    const auto found = mValues.find(std::make_pair(Lower(section), Lower(key)));
    if (found == mValues.end()) return std::nullopt;
    return found->second;
}

std::optional<IniFile> IniFile::Load(const std::string& path, ZMString& reason)
{
    const ZMString quoted = ZMString("'") + path.c_str() + "'";
    std::string content;
    int error = 0;
    // Opened without blocking: a pipe in the file's place is refused instead of waited on.
    switch (ReadRegularFile(path, 0, kMaxFileBytes, content, &error)) {
    case FileReadStep::None: break;
    case FileReadStep::Open:
        reason = ZMString("Cannot open the host configuration file ") + quoted + ": " +
                 Win32ErrorText(static_cast<uint32_t>(error));
        return std::nullopt;
    case FileReadStep::Size:
        reason = ZMString("The host configuration file ") + quoted + " is larger than 1048576 bytes";
        return std::nullopt;
    case FileReadStep::NotRegular:
    case FileReadStep::Read:
        reason = ZMString("Cannot read the host configuration file ") + quoted + ": " +
                 Win32ErrorText(static_cast<uint32_t>(error));
        return std::nullopt;
    }
    return Parse(content);
}
