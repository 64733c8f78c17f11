/*
 * Builds a sender for each entry of the definitions asset and keeps them running over scene loads.
 * Init is reached from OnCreated or from Instance, and a completed run is not repeated. It reads
 * the build's constants before it builds the senders, because BuildSender copies them into each
 * one. From then on OnFrame updates the senders, and OnDestroyed shuts them down. s_Instance
 * decides which component is the live one.
 */
#include "TessNet/client/TessNetterManager.h"

#include "TessNet/config/BuildConfig.h"
#include "TessNet/transport/TessNetWWWSpool.h"
#include "engine/assets/Resources.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/scene/World.h"

namespace grumm {

DESCRIBE(TessNetterManager) {}

namespace {

Static<Ref<TessNetterManager>> s_Instance;

bool BuildFlag(std::string_view key)
{
    // A text that does not parse as a boolean counts as off.
    return ParseBool(BuildConfig::GetData(key)).value_or(false);
}

}  // namespace

Ref<TessNetterManager> TessNetterManager::Instance()
{
    // A component that already stands in a scene is preferred to a new one.
    if (!*s_Instance)
        *s_Instance = World::FindComponent<TessNetterManager>();
    // The new component claims s_Instance and initialises itself in its own OnCreated, so neither
    // is done here.
    if (!*s_Instance)
        return SceneObject::Create("TessNet")->AddComponent<TessNetterManager>();
    (*s_Instance)->Init();
    return *s_Instance;
}

Ref<AuthenticatedTessNetter> TessNetterManager::GetTessNetter(std::string_view name) const
{
    if (!m_Initialized)
        Log::Warning("Attempting to get TessNetter before they have been initialized. Wait until Initialized.");
    // The entries stand in the order of their definitions, so of two with the same name the first
    // is found.
    for (const NamedSender& entry : m_Senders) {
        if (name.empty() || entry.name == name)
            return entry.sender.get();
    }
    return nullptr;
}

void TessNetterManager::SetUsingEncryption(bool enabled)
{
    // UsingEncryption reports the member while each sender acts on its own copy, so both change
    // together. Init reads the flag from the build again, so a call made before it has no lasting
    // effect.
    m_UseEncryption = enabled;
    for (const NamedSender& entry : m_Senders)
        entry.sender->EncryptionEnabled = enabled;
}

void TessNetterManager::OnCreated()
{
    // A second component, such as one in a scene loaded later, removes its whole object and leaves
    // the first one's senders alone.
    if (*s_Instance && *s_Instance != this) {
        Log::Info("TessNetterManager already exists. Destroying new duplicate.");
        Destroy(GetObject());
        return;
    }
    *s_Instance = this;
    Init();
}

void TessNetterManager::OnFrame()
{
    for (const NamedSender& entry : m_Senders)
        entry.sender->Update();
}

void TessNetterManager::OnDestroyed()
{
    // A duplicate built no senders, and its end must not be reported as the end of the live
    // manager.
    if (*s_Instance != this)
        return;
    Log::Warning("TessNetterManager is being destroyed, cleaning up associated TessNetters.");
    for (const NamedSender& entry : m_Senders) {
        Log::Warning("Destroying TessNetter: " + entry.name);
        entry.sender->Destroy();
    }
}

void TessNetterManager::Init()
{
    if (m_Initialized)
        return;
    GetObject().KeepOnLoad();
    ReadBuildConfig();
    TessNetWWWSpool::EnsureExists(GetObject());

    const auto definitions = Resources::Load<TessNetterDefinitions>(TessNetterDefinitions::ASSET_NAME);
    // Without the asset m_Initialized stays false, so the next call of Instance tries the whole
    // setup again.
    if (!definitions) {
        Log::Error(
            fmt::format("Error loading TessNetterDefinitions asset, ensure definitions asset exists in editor: {}",
                        TessNetterDefinitions::EDITOR_FULL_PATH));
        return;
    }
    for (const TessNetterDefinitions::TessNetter& definition : definitions->TessNetters)
        BuildSender(definition);
    m_Initialized = true;
    Log::Info(fmt::format("[TessNetterManager] Initialization complete, TessNetter count = {}", m_Senders.size()));
}

void TessNetterManager::ReadBuildConfig()
{
    m_ClientBuildType = BuildConfig::GetData("ClientBuildType");
    m_UseDevServer = BuildFlag("TessNetUseDevServer");
    m_AppVersion = BuildConfig::GetData("AppVersion");
    m_UseEncryption = BuildFlag("TessNetUseEncryption");
}

std::vector<std::string> TessNetterManager::SeedsOf(const TessNetterDefinitions::TessNetter& definition) const
{
    // UseDevServer and ServerType go on reporting the build's flag even when this address is used.
    if (const std::string& chosen = Application::Launch().serverUrl; !chosen.empty())
        return {chosen};
    return m_UseDevServer ? definition.DevSeedAddresses : definition.LiveSeedAddresses;
}

void TessNetterManager::BuildSender(const TessNetterDefinitions::TessNetter& definition)
{
    // The constructor takes only addresses and options. The rest is set before the sender joins
    // m_Senders, from where OnFrame updates it.
    auto sender = std::make_unique<AuthenticatedTessNetter>(SeedsOf(definition), definition.Options);
    sender->ClientBuildType = m_ClientBuildType;
    sender->ClientVersion = m_AppVersion;
    sender->EncryptionEnabled = m_UseEncryption;
    sender->RequestTimeout = definition.RequestTimeout;
    sender->nodeHosts = definition.NodeHosts;
    // The list is the owner; GetTessNetter hands out references to the sender held here.
    m_Senders.push_back({definition.Name, std::move(sender)});
}

}  // namespace grumm
