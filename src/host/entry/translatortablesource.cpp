// The Translator table's rows from the host database.
#include "translatortablesource.h"

#include <mutex>

void InstallTranslatorTableSource(HostDatabase& database)
{
    TranslatorTable::SetRowsSource(
        [&database] { return TranslatorRowsFrom(*database.ExecuteQuery(kTranslatorQuery)); });
}

void EnsureTranslatorTableSource()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        TranslatorTable::SetRowsSourceIfNone(
            [] { return TranslatorRowsFrom(*HostDatabase::Shared().ExecuteQuery(kTranslatorQuery)); });
    });
}
