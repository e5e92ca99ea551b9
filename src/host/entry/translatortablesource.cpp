// The Translator table's rows from the host database, through the network model's query.
#include "translatortablesource.h"

#include "nom.h"
#include "translatorrows.h"
#include "zmxmsg.h"

#include <mutex>

TranslatorTable::Rows TranslatorRowsFromModel()
{
    const RecordsetPtr records = NOM::Instance()->ExecuteQuery(kTranslatorQuery);
    return TranslatorRowsFrom(*NonNull(records.get()));
}

void EnsureTranslatorTableSource()
{
    static std::once_flag installed;
    std::call_once(installed, [] { TranslatorTable::SetRowsSourceIfNone(&TranslatorRowsFromModel); });
}
