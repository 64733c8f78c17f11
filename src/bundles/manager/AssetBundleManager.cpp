/*
 * Starts the bundle manager: it picks a server, fetches the manifest and then releases the
 * requests that waited for it. OnCreated makes the queues, OnFirstFrame allows Initialize, and
 * Initialize starts the routine that tries the server and then the packaged copy. TakeManifest
 * parses a reply and SetAssetBundleManifestObject installs it. The manifest also supplies the
 * variants among which RemapVariantName chooses.
 */
#include "bundles/manager/AssetBundleManager.h"

#include "bundles/manager/AssetBundleDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/core/Host.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/device/Files.h"
#include "engine/net/WebRequest.h"

namespace grumm {

std::string_view Utility::GetPlatformForAssetBundles(Platform platform)
{
    switch (platform) {
    case Platform::Android: return "Android";
    case Platform::iOS: return "iOS";
    case Platform::Windows: return "Windows";
    case Platform::Mac: return "OSX";
    default: return {};
    }
}

DESCRIBE(AssetBundleManager)
{
    FIELD(_serverType);
    FIELD(CDNServerBaseUrl);
    FIELD(OTAServerBaseUrl);
    FIELD(AssetBundleVersion);
    FIELD(DownloadQueueCount);
    FIELD(DownloadDependenciesOnSameQueue);
    FIELD(AssetDatabase);
    FIELD(m_LogMode);
}

void AssetBundleManager::OnCreated()
{
    Super::OnCreated();
    GetObject().KeepOnLoad();
    // The count is read only here, so it must be set before the manager is created.
    for (int i = 0; i < DownloadQueueCount; ++i)
        m_DownloadQueues.emplace_back(*this);
}

void AssetBundleManager::OnFirstFrame()
{
    InstallDefaultFactories();
    // Initialize refuses to work until this is set, by which time the factories are in place.
    m_ManagerStarted = true;
}

void AssetBundleManager::OnFrame()
{
    for (DownloadQueue& queue : m_DownloadQueues)
        queue.Update();
}

void AssetBundleManager::Initialize(ServerType serverType, bool useOfflineManifest)
{
    // The other overload reads the server type, so it has to be stored first.
    _serverType = serverType;
    Initialize(useOfflineManifest);
}

void AssetBundleManager::Initialize(bool useOfflineManifest)
{
    // The choice is stored even if the call is then refused for coming too early.
    if (useOfflineManifest)
        ManifestLoadStep = ManifestLoadSteps::StreamingAssets;
    if (!m_ManagerStarted) {
        Log(LogType::Error, "AssetBundleManager has not been started yet. Make sure AssetBundleManager.Start is called "
                            "before AssetBundleManager.Initialize");
        return;
    }
    // This comes before ChooseServer, which may ask whether bundles are simulated. Outside the
    // editor they never are, so there even NoServer goes on to load a manifest.
    m_SimulateAssetBundleInEditor = _serverType == ServerType::NoServer;
    ChooseServer();
    Log(LogType::Info, SimulateAssetBundleInEditor() ? "Simulation Mode: Enabled" : "Simulation Mode: Disabled");
    if (!SimulateAssetBundleInEditor())
        StartRoutine(LoadAssetBundleManifest());
}

void AssetBundleManager::ChooseServer()
{
    // An address set on the manager wins over the one from the launch.
    const std::string& liveServer = CDNServerBaseUrl.empty() ? Application::Launch().serverUrl : CDNServerBaseUrl;
    switch (_serverType) {
    case ServerType::NoServer: break;
    case ServerType::LocalServer: SetDevelopmentAssetBundleServer(); break;
    case ServerType::LiveServer: m_RemoteServerURL = GetSourceAssetBundleURL(liveServer, false); break;
    case ServerType::OTAServer: m_RemoteServerURL = GetSourceAssetBundleURL(OTAServerBaseUrl, true); break;
    }
}

void AssetBundleManager::SetDevelopmentAssetBundleServer()
{
    // Simulated bundles need no server, so a missing address is no error then.
    if (SimulateAssetBundleInEditor())
        return;
    const Ref<TextAsset> file = Resources::Load<TextAsset>("AssetBundleServerURL");
    // Trimming lets the file end in a line break. A blank file counts as a missing one, and the
    // address used so far stays.
    const std::string url = file ? Trim(file->Text()) : "";
    if (url.empty())
        Log(LogType::Error, "Development Server URL could not be found.");
    else
        m_RemoteServerURL = GetSourceAssetBundleURL(url, true);
}

Routine AssetBundleManager::LoadAssetBundleManifest()
{
    // A server's reply that does not parse falls back to the packaged copy as well: without a manifest no load would
    // ever run, and the game would wait at its loading screen for good.
    for (;; ManifestLoadStep = ManifestLoadSteps::StreamingAssets) {
        const std::string url = ManifestLoadStep == ManifestLoadSteps::StreamingAssets
                                    ? GetSourceAssetBundleDirectory(QuillManifest::kFileName)
                                    : m_RemoteServerURL + std::string(QuillManifest::kFileName);
        engine::Log::Info("Trying to get manifest at " + url);
        const WebRequest request({.url = url,
                                  .maxReplyBytes = QuillManifest::kMaxBytes,
                                  .deadlineSeconds = QuillManifest::kDeadlineSeconds});
        // The request is polled once a frame, so the game keeps running meanwhile.
        while (!request.IsDone())
            co_yield Wait::Frame();
        // Only a failed try at the Server step goes round again, now for the packaged copy. There
        // are thus two tries at most, and a failure of the second ends the routine without a
        // manifest.
        if (TakeManifest(request) || ManifestLoadStep != ManifestLoadSteps::Server)
            co_return;
    }
}

bool AssetBundleManager::TakeManifest(const WebRequest& reply)
{
    if (!reply.Error().empty() || reply.Bytes().empty()) {
        // A failed fetch from the server is not logged as an error, because the packaged copy is
        // still to be tried.
        if (ManifestLoadStep != ManifestLoadSteps::Server)
            engine::Log::Error("Could not load QuillManifest file");
        return false;
    }
    try {
        // Parsing comes before the hand-over, so a reply that does not parse leaves the present
        // manifest and the waiting requests untouched.
        SetAssetBundleManifestObject(std::make_unique<QuillManifest>(reply.Bytes()));
        return true;
    } catch (const std::exception& fault) {
        engine::Log::Error(Format("Could not parse QuillManifest {0}", fault.what()));
        return false;
    }
}

void AssetBundleManager::SetAssetBundleManifestObject(std::unique_ptr<QuillManifest> manifest)
{
    m_AssetBundleManifest = std::move(manifest);
    // With a null manifest the waiting requests stay in the backlog.
    if (!m_AssetBundleManifest)
        return;
    // The manifest is already in place, as these requests need it. Taking the list out first means
    // that one which adds to the backlog does not change the list being walked.
    for (const std::function<void()>& request : std::exchange(m_LoadAssetBacklog, {}))
        Guarded(this, request);
}

std::string AssetBundleManager::RemapVariantName(std::string_view bundleName) const
{
    const std::span<const std::string> variants = GetAllAssetBundlesWithVariantCached();
    // A name that already carries a known variant is taken as it is.
    if (std::ranges::count(variants, bundleName) > 0)
        return std::string(bundleName);

    const std::string_view baseName = bundleName.substr(0, bundleName.find('.'));
    const std::string* best = nullptr;
    auto bestVariant = m_ActiveVariants.end();
    for (const std::string& entry : variants) {
        const std::vector<std::string> parts = Split(entry, '.');
        if (parts.size() < 2 || parts[0] != baseName)
            continue;
        // The earlier a variant stands among the active ones, the better. With "hd" and "sd"
        // active in that order, "icons.sd" is taken first and "icons.hd" then replaces it. A
        // variant that is not active ranks last, but is still accepted when nothing else has been
        // found.
        if (const auto variant = std::ranges::find(m_ActiveVariants, parts[1]); !best || variant < bestVariant) {
            best = &entry;
            bestVariant = variant;
        }
    }
    if (best && bestVariant == m_ActiveVariants.end())
        Log(LogType::Warning,
            "Ambiguous asset bundle variant chosen because there was no matching active variant: " + *best);
    // A bundle without variants keeps its name.
    return best ? *best : std::string(bundleName);
}

// The span looks into the manifest, so it must not be kept beyond a change of manifest.
std::span<const std::string> AssetBundleManager::GetAllAssetBundlesWithVariantCached() const
{
    if (!m_AssetBundleManifest)
        return {};
    return m_AssetBundleManifest->BundlesWithVariants;
}

// For version 3 on Android the folder ends in "/3/Android/", or in "/Android/" if isLocal is set.
std::string AssetBundleManager::GetSourceAssetBundleURL(std::string_view absolutePath, bool isLocal) const
{
    const std::string_view platform = Utility::GetPlatformForAssetBundles(DeviceInfo::Current().platform);
    return isLocal ? Format("{0}/{1}/", absolutePath, platform)
                   : Format("{0}/{1}/{2}/", absolutePath, AssetBundleVersion, platform);
}

std::string AssetBundleManager::GetStreamingAssetsPath()
{
    // As a file address it can be fetched by the same kind of WebRequest as the server's copy.
    return Format("file://{0}/{1}/", Host::Get<Files>().DataFolder(), Utility::AssetBundlesOutputPath);
}

std::string AssetBundleManager::GetSourceAssetBundleDirectory(std::string_view relativePath)
{
    return Format("{0}/{1}", GetStreamingAssetsPath(), relativePath);
}

bool AssetBundleManager::SimulateAssetBundleInEditor() const
{
    // The flag starts out true, so the test for the editor is what keeps a released game from
    // simulating.
    return Application::IsEditor() && m_SimulateAssetBundleInEditor;
}

void AssetBundleManager::Log(LogType type, std::string_view text, const Object* context) const
{
    // Warnings are still logged in this mode.
    if (type == LogType::Info && m_LogMode == LogMode::JustErrors)
        return;
    // The order must follow that of LogType, whose value is the index.
    constexpr std::array kEngineTypes{engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error};
    LogHandler& handler = logHandler ? *logHandler : engine::Log::Handler();
    // The text goes in as an argument and not as the format, so braces in it are not taken for
    // placeholders.
    handler.LogFormat(kEngineTypes.at(size_t(type)), context, "[AssetBundleManager] {0}",
                      std::array{FormatArgument(text)});
}

}  // namespace grumm
