/*
 * Saves and restores the theme, and lays the start of a run. AddStartingTracks turns the distance
 * already covered in the theme into transitions to skip; its debug counterpart sets a forced
 * transition or queues test pieces instead. Both go through BeginRun, which sets the next
 * transition and queues the start piece, and both end with TryDequeueTracks. The state must be on
 * the stack beforehand, because OnPush would reset the distances and indices that they set.
 */
#include "TessNet/config/BuildConfig.h"
#include "base/VersionNumber.h"
#include "endless/states/EndlessState.h"
#include "game/GameController.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "track/builder/queue/TrackSectionListData.h"

namespace grumm {

namespace {

using ErrorReport = QueueConstructor::ErrorReport;
using Mode = ThemeSelectState::Mode;
constexpr int kNoLimit = EndlessTrackController::kNoLimit;
constexpr int kTestLaneItemCount = 32;
constexpr int kTestCriteriaCount = 60;

std::string AppVersion()
{
    return BuildConfig::GetData("AppVersion");
}

}  // namespace

DESCRIBE(EndlessState::DebugStartData)
{
    FIELD(testLaneitem);
    FIELD(testTrackList);
    FIELD(themeChangeTransition);
    FIELD(testCriteria);
}

void EndlessState::SaveTheme(const EndlessThemeDescriptor& theme)
{
    if (theme.IsTransition())
        return;
    // Theme and version are written together, because TryGetSavedTheme accepts neither without the
    // other.
    User::Instance()->Set(keys::kCurrentTheme, theme.ToJson());
    User::Instance()->Set(keys::kCurrentThemeVersion, AppVersion());
}

std::optional<EndlessThemeDescriptor> EndlessState::TryGetSavedTheme(const EndlessThemePackage& package)
{
    const std::optional<EndlessThemeDescriptor> theme =
        EndlessThemeDescriptor::FromJson(User::Instance()->Get(keys::kCurrentTheme));
    const std::optional<std::string> version = User::Instance()->Find(keys::kCurrentThemeVersion);
    // The order of the checks matters: theme and version are each tested before they are
    // dereferenced.
    const bool isUsable = theme && !theme->IsTransition() && theme->IsValidForThemePackage(package) && version &&
                          VersionNumber(*version) == VersionNumber(AppVersion());
    return isUsable ? theme : std::nullopt;
}

EndlessThemeDescriptor EndlessState::GetSavedThemeOrDefault(const EndlessThemePackage& package)
{
    return TryGetSavedTheme(package).value_or(GetDefaultThemeDescriptor());
}

EndlessThemeDescriptor EndlessState::GetRunnableSavedTheme(const EndlessTrackController& controller)
{
    const EndlessThemeDescriptor saved = GetSavedThemeOrDefault(controller.ThemePackage());
    const std::optional<EndlessThemeDescriptor>& loaded = controller.LoadedTheme();
    // With no theme loaded there is nothing to hold the saved one against, so it stands.
    if (!loaded || saved.IsSameSubTheme(*loaded))
        return saved;
    Log::Info(Format("[Endless] The saved theme {0} is not loaded, so the track stays in {1}",
                     saved.GetThemeContext(controller.ThemePackage()),
                     loaded->GetThemeContext(controller.ThemePackage())));
    SaveTheme(*loaded);
    return *loaded;
}

EndlessThemeDescriptor EndlessState::GetDefaultThemeDescriptor()
{
    return EndlessThemeDescriptor::CreateTheme(0, 0, false);
}

void EndlessState::AddStartingTracks(StartMode mode, float speedOffset)
{
    const float distanceInTheme = GameController::Instance()->stats.distanceInTheme;
    float firstTransition = m_Data->intialTransitionDistanceMax;
    int skipped = 0;
    // Say the maximum is 1000, the distance in the theme 2500, and the first two transitions are
    // skippable, each 200 long with an exit zone of 800. firstTransition goes to 2000 and then
    // 3000, two are skipped, and 500 remain, which a minimum of 600 raises to 600.
    for (const TransitionDimensions& transition : m_Data->transitionDimensions) {
        if (firstTransition >= distanceInTheme || !transition.isSkippable)
            break;
        firstTransition += transition.transitionLength + transition.exitZoneLength;
        ++skipped;
    }

    BeginRun(speedOffset, std::max(m_Data->intialTransitionDistanceMin, firstTransition - distanceInTheme), skipped);
    if (mode == StartMode::Tutorial)
        EnqueueTestTracks(*m_Data->tutorialTracks);
    // The base update ignores an empty track, so the first piece has to be laid here.
    TryDequeueTracks();
}

// The distance counts only when transitions are skipped.
void EndlessState::BeginRun(float speedOffset, float firstTransitionDistance, int firstTransitionIndex)
{
    m_Target->SetGrummSpeedOffset(speedOffset);
    // This stands if nothing is skipped. Otherwise, outside the transition test, each pass below
    // puts firstTransitionDistance in its place and moves on to the next transition.
    SetNextTransitionDistance(m_Data->intialTransitionDistanceMax);
    for (int i = 0; i < firstTransitionIndex; ++i)
        DequeueTransition(firstTransitionDistance);

    // Taken before the queue grows, so it marks where the pieces added here begin.
    const int position = m_Target->TrackQueueCount();
    m_Target->EnqueueOneTrack(m_CachedNodeData, m_Data->startTrackCriteria);
    IntersperseAltThemes(position);
}

void EndlessState::AddStartingTracksDebug(const DebugStartData& startData, float speedOffset, DebugStartMode mode)
{
    BeginRun(speedOffset, m_Data->intialTransitionDistanceMin, 0);
    m_ForceThemeTransition = Mode::None;
    // A debug start without its data still lays the start piece that BeginRun queued.
    if (!EnqueueDebugStart(startData, mode))
        Log::Error("No debug data provided for debugmode: " + EnumName(mode), m_Data.Get());
    TryDequeueTracks();
}

bool EndlessState::EnqueueDebugStart(const DebugStartData& startData, DebugStartMode mode)
{
    switch (mode) {
    // The transition and boss modes queue no pieces. EnqueueTracks finds the forced mode once the
    // start piece has left the queue, and begins the transition then.
    case DebugStartMode::TestThemeTransitions: m_TestThemeTransitions = true; [[fallthrough]];
    case DebugStartMode::Transition: m_ForceThemeTransition = Mode::ThemeTransition; return true;
    case DebugStartMode::BossNormal: m_ForceThemeTransition = Mode::BossNormal; return true;
    case DebugStartMode::BossUnlocked: m_ForceThemeTransition = Mode::BossUnlocked; return true;
    case DebugStartMode::TestLaneItem:
        if (!startData.testLaneitem.empty()) {
            // The same lane item is asked for up to 32 times, so its repetition is not reported as
            // an error.
            const EndlessTrackCriteriaData criteria{.errorReporting =
                                                        ErrorReport::Any & ~ErrorReport::LaneItemsRepeated,
                                                    .laneItemPathContains = startData.testLaneitem};
            m_Target->EnqueueTrack(m_CachedNodeData, criteria, kNoLimit, kTestLaneItemCount);
        }
        return !startData.testLaneitem.empty();
    case DebugStartMode::TestCriteria:
        if (startData.testCriteria)
            m_Target->EnqueueTrack(m_CachedNodeData, *startData.testCriteria, kNoLimit, kTestCriteriaCount);
        return startData.testCriteria.has_value();
    case DebugStartMode::TestTrackList:
        if (startData.testTrackList)
            EnqueueTestTracks(*startData.testTrackList);
        return bool(startData.testTrackList);
    case DebugStartMode::Default: break;
    }
    return false;
}

void EndlessState::EnqueueTestTracks(const TrackSectionListData& list)
{
    // The count is of repeats after the first pass: 0 gives one pass and 2 gives three.
    for (int pass = 0; pass <= list.repeatListCount; ++pass) {
        for (const TrackSectionData& section : list.sections) {
            // An ignored section counts as done, while a full queue ends the remaining passes too.
            if (section.ignore || EnqueueSection(section))
                continue;
            Log::Error("[TrackBuilder] Queue Full - not all Test Sections could be added. Try reducing any repeating "
                       "sections.");
            return;
        }
    }
}

bool EndlessState::EnqueueSection(const TrackSectionData& section)
{
    // Ruled out for lane items, base meshes, decorations and boosts alike, so that no layer of a
    // test piece is at odds with the bend of the world.
    const LayerCategory excluded = GetBendExcludeCategories();
    EndlessTrackCriteriaData criteria{.trackCatsRequire = section.laneItemCriteria.trackCatsRequire,
                                      .trackCatsExclude = section.laneItemCriteria.trackCatsExclude,
                                      .laneItemsExclude = excluded,
                                      .baseMeshesExclude = excluded,
                                      .decorationsExclude = excluded,
                                      .boostLayerExclude = excluded};
    for (int pass = 0; pass <= section.repeatLaneItems; ++pass) {
        for (const std::string& path : section.laneItems) {
            // Tested before each path. If the maximum were 100, a path would still be taken at a
            // count of 98 and refused at 99. Pieces queued before the refusal stay in the queue.
            if (m_Target->TrackQueueCount() >= EndlessTrackController::kMaxQueueSize - 1)
                return false;
            criteria.laneItemPathContains = path;
            m_Target->EnqueueTrack(m_CachedNodeData, criteria, 1, kNoLimit);
        }
    }
    return true;
}

}  // namespace grumm
