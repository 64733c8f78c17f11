/*
 * Checks a layer's settings and its assets, and reports failures by throwing. RunValidation goes
 * through the authoring context, the speeds and the chicane rules in that order, and the first
 * failure ends it. ValidateForThemes is a separate entry that takes the contexts to test; it
 * collects the missing paths of all of them through FindMissingAssets and ListAssets before it
 * throws one combined report.
 */
#include "bundles/pools/AssetPathVariation.h"
#include "engine/core/Strings.h"
#include "track/builder/layers/TrackLayer.h"

namespace grumm {

namespace {
constexpr int kSpeedSamples = 20;
constexpr float kListingDistance = 200;
constexpr int kEveryFlag = 0x7FFFFFFF;
}  // namespace

void TrackLayer::RunValidation()
{
    if (IsAuthoring() && !IsVisualisationThemeContextValid()) {
        throw ValidationException("TrackLayer visualisation Theme Context is not valid. Check for unset values",
                                  GetObject());
    }
    ValidateSpeeds();
    ValidateChicane();
}

void TrackLayer::ValidateSpeeds() const
{
    const Ref<ITrackGame> game = ITrackGame::Current();
    // Without a current game, or when the game gives no range, there is nothing to test against
    // and the check passes silently.
    const std::optional<ITrackGame::SpeedRange> range = game ? game->GetHeroSpeedRange() : std::nullopt;
    if (!range)
        return;
    for (int sample = 0; sample < kSpeedSamples; ++sample) {
        // Samples start at the minimum and are a twentieth of the range apart: 10 to 30 is tested
        // at 10, 11 and so on up to 29.
        const float speed = Lerp(range->min, range->max, static_cast<float>(sample) / kSpeedSamples);
        // An ignored configuration does not count as cover, even if its speed range fits.
        const auto covers = [&](const Configuration& c) { return !c.ignore && c.IsSpeedInRange(speed); };
        if (std::ranges::none_of(configurations, covers)) {
            throw ValidationException(Format("Expected all TrackLayers to have a config for all speed ranges "
                                             "between:{0} and {1} But there was no config for speed: {2} Or it is set "
                                             "to be ignored.",
                                             range->min, range->max, speed),
                                      GetObject());
        }
    }
}

void TrackLayer::ValidateChicane() const
{
    // The rules hang on the layer's name, whatever its case, so renaming a layer can switch them
    // on or off. A name without a side is still subject to the mirroring rule.
    if (!ContainsIgnoreCase(Name(), "CHICANE"))
        return;
    const auto fail = [&](const std::string& expectation) {
        throw ValidationException(expectation + ": " + Name(), GetObject());
    };
    if (ContainsIgnoreCase(Name(), "LEFT") && !HasCategories(LayerCategory::RequiresBendLeft))
        fail("Expected Chicane left to have LayerCategory.RequiresBendLeft");
    if (ContainsIgnoreCase(Name(), "RIGHT") && !HasCategories(LayerCategory::RequiresBendRight))
        fail("Expected Chicane right to have LayerCategory.RequiresBendRight");
    if (std::ranges::any_of(configurations, &Configuration::mirrorable))
        fail("Expected chicane configurations to not be mirrorable");
}

void TrackLayer::ValidateForThemes(std::span<const Context> contexts) const
{
    OrderedMap<Context, std::vector<std::string>> missing;
    for (const Context& context : contexts) {
        // Contexts that the layer's own theme rules shut out are not tested, and one already found
        // lacking is not searched or listed again.
        if (!HasRequiredTheme(context) || HasExcludedTheme(context) || missing.contains(context))
            continue;
        for (const std::string& theme : context.Themes()) {
            // Throws at once, so anything gathered for earlier contexts goes unreported.
            if (!ResMan::Instance()->IsThemeLoaded(theme)) {
                throw ValidationException(
                    Format("Theme is not loaded: {0} in context:{1} for TrackLayer:{2}", theme, context, Name()),
                    GetObject());
            }
        }
        if (std::vector<std::string> paths = FindMissingAssets(context); !paths.empty())
            missing.emplace(context, std::move(paths));
    }

    size_t total = 0;
    std::string lines;
    for (const auto& [context, paths] : missing) {
        // The total counts a path once for each context that lacks it: two paths missing in one
        // context and one of them in another make 3.
        total += paths.size();
        FormatTo(lines, "{0}\n  {1}\n", context, Join(paths, "\n  "));
    }
    if (total > 0)
        throw ValidationException(Format("{0} is missing {1} assets in themes:\n{2}", Name(), total, lines),
                                  GetObject());
}

std::vector<std::string> TrackLayer::FindMissingAssets(const Context& context) const
{
    // Full masks, so that assets are sought for every configuration and decoration level and not
    // just those of one run.
    std::vector<std::string> paths = ListAssets(kEveryFlag, DecorationLevelFlags{kEveryFlag});
    std::erase_if(paths, [&](const std::string& path) {
        // The pools make do with a model's variations when there is no plain file.
        const ResMan& resources = *ResMan::Instance();
        // A path is missing only if both the plain file and variation 1 are absent; no other
        // variation number is tried.
        return resources.HasFile(context, path) ||
               resources.HasFile(context, TrackSystemHelper::SetAssetPathVariation(path, 1));
    });
    return paths;
}

std::vector<std::string> TrackLayer::ListAssets(int configMask, DecorationLevelFlags levels) const
{
    AssetRequirementDictionary needs;
    for (const Ref<ITrackObjectData>& data : GetAllTrackData(false)) {
        if (IsTrackDataActive(*data, configMask, levels))
            data->AddAssetPoolRequirements(needs, kListingDistance);
    }
    // The pool requirements serve only as a way to collect paths. The counts are thrown away, and
    // as the paths are keys, an asset shared by several objects is listed once.
    const auto paths = std::views::keys(needs.AssetCounts());
    return {paths.begin(), paths.end()};
}

}  // namespace grumm
