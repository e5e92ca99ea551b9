// The Translator table's rows read through NOM::ExecuteQuery.
#include "translatorrowssource.h"

#include "nom.h"
#include "nomenvironment.h"
#include "translatorrows.h"
#include "translatortable.h"
#include "zmxmsg.h"

void EnsureTranslatorRowsSource()
{
    if (!NOMEnvironmentInstalled()) return;
    TranslatorTable::SetRowsSourceIfNone([] {
        const RecordsetPtr records = NOM::Instance()->ExecuteQuery(kTranslatorQuery);
        return TranslatorRowsFrom(*NonNull(records.get()));
    });
}
