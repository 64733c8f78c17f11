/*
 * On its first frame the component enters itself under its configured name in a table shared by
 * the whole program, then builds the document cache that it owns. Others look it up in that table
 * and read the document through Data(). When it is destroyed it gives the name up again.
 */
#include "TessNet/caches/StaticDataManager.h"

#include "TessNet/client/TessNetterManager.h"

namespace grumm {

DESCRIBE(StaticDataManager)
{
    FIELD(m_ManagerName);
    FIELD(m_DocumentName);
    FIELD(m_VariantName);
    FIELD(m_TessNetterName);
    FIELD(m_UpdateRequestOnStart);
}

namespace {

Static<StaticDataManager::ManagerCollection> s_Managers;

void LogOutcome(const Shared<TessNetError>& error, const Shared<TessNetStaticDataCache::Document>&)
{
    if (error)
        Log::Error("Error getting data: " + error->message);
    else
        Log::Info("Data recieved.");
}

}  // namespace

// Uses find, as the map's own operator[] would insert an empty entry for an unknown name.
Ref<StaticDataManager> StaticDataManager::ManagerCollection::operator[](std::string_view name) const
{
    const auto found = m_ByName.find(name);
    return found == m_ByName.end() ? nullptr : found->second;
}

bool StaticDataManager::ManagerCollection::ContainsValue(const Ref<StaticDataManager>& manager) const
{
    return std::ranges::any_of(m_ByName, [&](const auto& entry) { return entry.second == manager; });
}

StaticDataManager::ManagerCollection& StaticDataManager::Managers()
{
    return *s_Managers;
}

void StaticDataManager::OnFirstFrame()
{
    Register();
    m_Data = std::make_unique<TessNetStaticDataCache>(TessNetterManager::Instance()->GetTessNetter(m_TessNetterName),
                                                      m_DocumentName, m_VariantName);
    // The outcome is only logged here; a newer document reaches readers through the cache's stored
    // copy.
    if (m_UpdateRequestOnStart)
        m_Data->GetLatestStaticData(LogOutcome);
}

void StaticDataManager::OnDestroyed()
{
    // Of two components with one name, only the first is in the table, so the second must not
    // remove that entry when it goes.
    if (Managers()[m_ManagerName] == this)
        Managers().Remove(m_ManagerName);
}

void StaticDataManager::Register()
{
    if (Managers().ContainsKey(m_ManagerName))
        Log::Error(fmt::format("Duplicate name detected for StaticDataManager > '{}'. Ensure your managers have unique "
                               "names or you may get the wrong manager back at runtime when requesting it.",
                               m_ManagerName));
    else
        Managers().Add(m_ManagerName, this);
}

}  // namespace grumm
