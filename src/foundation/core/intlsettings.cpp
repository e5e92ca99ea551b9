// The process's regional date and time settings.
#include "intlsettings.h"

#include <mutex>

namespace {

std::mutex& SettingsLock()
{
    static std::mutex lock;
    return lock;
}

IntlSettings& ProcessSettings()
{
    static IntlSettings settings;
    return settings;
}

ZMString Cut(const ZMString& text, size_t bufferBytes) { return text.SubString(0, bufferBytes - 1); }

} // namespace

void InitIntlSettings(const IntlSettings& read)
{
    IntlSettings stored = read;
    stored.s1159 = Cut(read.s1159, kDesignatorBytes);
    stored.s2359 = Cut(read.s2359, kDesignatorBytes);
    stored.sTime = Cut(read.sTime, kSeparatorBytes);
    stored.sDate = Cut(read.sDate, kSeparatorBytes);
    std::lock_guard<std::mutex> hold(SettingsLock());
    ProcessSettings() = stored;
}

IntlSettings CurrentIntlSettings()
{
    std::lock_guard<std::mutex> hold(SettingsLock());
    return ProcessSettings();
}
