/*
 * Runs the checks of one document in turn, stopping early where the job has no class descriptions.
 * CheckLengths comes after that stop, so it is passed over as well.
 */
#include "pack/check/Records.h"

#include "pack/check/Catalogue.h"
#include "pack/check/Configuration.h"
#include "pack/check/Crafting.h"
#include "pack/check/Guises.h"
#include "pack/check/Lengths.h"
#include "pack/check/Missions.h"
#include "pack/check/Texts.h"

namespace pack {

void CheckRecords(Job& job, const Document& document)
{
    // English is what the other tables are held against, so it is not checked against itself.
    if (IsLanguageTable(document.m_Name) && document.m_Name != "en")
        CheckTranslation(job, document);
    CheckMissionPools(document.m_Body);
    CheckGuises(document.m_Body);
    const Classes* classes = job.GetClasses();
    if (!classes)
        return;
    Node configuration = document.m_Body;
    CheckConfiguration(job, document.m_Name, configuration);
    if (document.m_Body.IsMap() && document.m_Body["$classname"])
        CheckCatalogue(job, document, *classes);
    ReferIngredients(job, document, *classes);
    ReferCrafting(job, document, *classes);
    CheckLengths(document);
}

}  // namespace pack
