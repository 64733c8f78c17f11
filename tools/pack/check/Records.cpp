#include "pack/check/Records.h"

#include "pack/check/Catalogue.h"
#include "pack/check/Lengths.h"
#include "pack/check/Texts.h"

namespace pack {

void CheckRecords(Job& job, const Document& document)
{
    if (IsLanguageTable(document.m_Name) && document.m_Name != "en")
        CheckTranslation(job, document);
    const Classes* classes = job.GetClasses();
    if (!classes)
        return;
    if (document.m_Body.IsMap() && document.m_Body["$classname"])
        CheckCatalogue(job, document, *classes);
    ReferIngredients(job, document, *classes);
    CheckLengths(document);
}

}  // namespace pack
