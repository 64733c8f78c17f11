/*
 * Runs the validation of every IValidatable in a set of objects, taken either from the loaded
 * themes by path or straight from the caller. Both entry points feed one ValidationRun, which
 * gathers failures as it goes and logs them together at the end. Each returns the number of
 * failures. That counts exceptions rather than objects, so it can exceed the number checked.
 */
#include "base/Validation.h"
#include "bundles/resman/ResMan.h"
#include "track/objects/TrackSystemHelper.h"

namespace grumm::TrackSystemHelper {
namespace {

// The clock starts when the run is constructed, so create it just before the work it should time.
class ValidationRun {
public:
    void Check(const Ref<SceneObject>& object, bool instantiateFirst)
    {
        // Objects that are null or have nothing to validate are passed over and don't count as
        // checked.
        if (!object || !object->GetComponentInChildren<IValidatable>(Inactive::Include))
            return;
        ++m_Checked;
        Ref<SceneObject> subject = object;
        // A failed instantiation counts as one checked object and one failure. Failures are
        // recorded against the given object, not the copy, because the copy is gone by the time of
        // the report.
        if (instantiateFirst && !Attempt<ValidationException>(object, [&] { subject = Instantiate(object); }))
            return;
        // A check that slips is as much a failure as one that finds a fault, and the others still run.
        for (const Ref<IValidatable>& record : subject->GetComponentsInChildren<IValidatable>(Inactive::Include))
            Attempt<std::exception>(object, [&] { record->RunValidation(); });
        // Only the copy is destroyed; without instantiation the subject is the caller's own
        // object.
        if (instantiateFirst)
            DestroyNow(subject);
    }

    int Checked() const { return m_Checked; }
    int Failures() const { return static_cast<int>(m_Failures.size()); }
    double Seconds() const { return Time::Real() - m_Start; }

    void Report(std::string_view summary) const
    {
        for (const auto& [message, object] : m_Failures)
            Log::Error("[Validation] Failed: " + message, object.Get());
        Log::Write(m_Failures.empty() ? LogType::Log : LogType::Error, summary);
    }

private:
    // Catches Fault and types derived from it; anything else passes on to the caller.
    template <class Fault, class Action>
    bool Attempt(const Ref<SceneObject>& blamed, Action action)
    {
        try {
            action();
            return true;
        } catch (const Fault& fault) {
            m_Failures.emplace_back(fault.what(), blamed);
            return false;
        }
    }

    double m_Start = Time::Real();
    int m_Checked = 0;
    std::vector<std::pair<std::string, Ref<SceneObject>>> m_Failures;
};

void CheckTheme(ValidationRun& run, const ResMan& resources, const std::string& theme, std::string_view pathPrefix)
{
    // A theme without a file list counts as having no files.
    for (const std::string& path : resources.TryGetLoadedThemeFiles(theme).value_or(std::vector<std::string>())) {
        if (path.starts_with(pathPrefix) && path.ends_with(kTemplateExtension))
            run.Check(resources.LoadObjectWithTheme<Object>(theme, path).As<SceneObject>(), true);
    }
}

}  // namespace

int ValidateResManResources(std::string_view pathPrefix, std::string_view theme)
{
    ValidationRun run;
    const Ref<ResMan> resources = ResMan::Instance();
    std::vector<std::string> themes = resources->GetListOfLoadedThemes();
    // An empty theme name keeps all loaded themes. A name that isn't loaded leaves none, and the
    // run then succeeds with 0 objects checked.
    std::erase_if(themes, [&](const std::string& name) { return !theme.empty() && name != theme; });
    std::string names;
    for (const std::string& name : themes) {
        CheckTheme(run, *resources, name, pathPrefix);
        names += name + ", ";
    }
    // Done after the last theme, when the copies are already destroyed, and before the report, so
    // its time is part of the seconds shown.
    World::ReleaseUnusedAssets();
    run.Report(fmt::format(
        "[Validation] {} in {:.2f} seconds. Exceptions raised: {} Objects checked: {} Themes Checked: ({}) {}{}{}",
        run.Failures() > 0 ? "Failed" : "Succeeded", run.Seconds(), run.Failures(), run.Checked(), themes.size(), names,
        pathPrefix.empty() ? "" : " Root: ", pathPrefix));
    return run.Failures();
}

int ValidateObjects(std::span<const Ref<SceneObject>> objects, bool instantiateFirst, bool quiet)
{
    ValidationRun run;
    for (const Ref<SceneObject>& object : objects)
        run.Check(object, instantiateFirst);
    // Quiet silences only a run without failures.
    if (!quiet || run.Failures() > 0)
        run.Report(fmt::format("[Validation] Complete in {:.2f} seconds. Exceptions raised: {} Objects checked: {} ",
                               run.Seconds(), run.Failures(), run.Checked()));
    return run.Failures();
}

}  // namespace grumm::TrackSystemHelper
