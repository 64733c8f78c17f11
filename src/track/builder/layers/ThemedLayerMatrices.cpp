/*
 * Loads layer matrices by theme, shares them between contexts and destroys them when no context
 * refers to them any more. Loading records a reference for each kind and context that finds a
 * file, and only a new entry gets a LoadMatrix job, which fills in its matrix as the last step.
 * Unloading takes references away and destroys the matrices left with none. Lookups read the same
 * maps in between, so they can meet entries whose matrix is still empty. Initialise must set the
 * paths before the first load.
 */
#include "track/builder/layers/ThemedLayerMatrices.h"

#include "base/scene/TransformExtensions.h"
#include "track/builder/layers/SideBySide.h"

namespace grumm {

DESCRIBE(ThemedLayerMatrices) {}

void ThemedLayerMatrices::Initialise(DecorationLevel level, std::string laneItemPath, std::string boostPath,
                                     std::string baseMeshPath, std::string decorationPath)
{
    m_DecorationLevel = level;
    // The order must match the MatrixLayer enum, whose values index this array.
    m_TrackLayerMatrixPaths = {std::move(laneItemPath), std::move(boostPath), std::move(baseMeshPath),
                               std::move(decorationPath)};
}

Routine ThemedLayerMatrices::LoadLayerMatricesForThemes(std::vector<Context> contexts, TrackPoolMap trackPools,
                                                        YieldTimerPtr timer, ProgressReport onProgress)
{
    std::vector<Routine> jobs;
    for (const MatrixLayer kind : EnumValues<MatrixLayer>()) {
        for (const Context& context : contexts) {
            const EntryPtr entry = AddReference(kind, context);
            if (entry)
                jobs.push_back(LoadMatrix(entry, {context, contexts, nullptr, trackPools, m_DecorationLevel}, timer));
        }
    }
    Routine all = RunSideBySide(std::move(jobs), timer, std::move(onProgress));
    while (all.Step())
        co_yield all.Current();
}

// The key is the theme that has the file, not the context. If one context searches night, then
// base, another day, then base, and only base has the file, the first creates the entry and gets
// it back, while the second adds its reference and gets null, so the file is loaded once. A
// context passed twice is recorded twice and needs two removals.
ThemedLayerMatrices::EntryPtr ThemedLayerMatrices::AddReference(MatrixLayer kind, const Context& context)
{
    const std::string& path = m_TrackLayerMatrixPaths[size_t(kind)];
    const std::optional<std::string> theme = FindThemeForAssetPath(context, path);
    if (!theme) {
        Log::Error(Format("TrackBuilder could not load TrackLayerMatrixData at path: {0} with ThemeContext: {1}\n",
                          path, context),
                   this);
        return nullptr;
    }
    EntryPtr& entry = m_EntriesByTheme[size_t(kind)][*theme];
    const bool isNew = !entry;
    if (isNew)
        entry = std::make_shared<Entry>(Entry{kind, *theme, nullptr, {}});
    entry->themeContextReferences.push_back(context);
    return isNew ? entry : nullptr;
}

Routine ThemedLayerMatrices::LoadMatrix(EntryPtr entry, TrackLayerMatrix::Fitting fitting, YieldTimerPtr timer)
{
    co_yield Wait::Frame();
    const std::string path = m_TrackLayerMatrixPaths[size_t(entry->matrixLayer)];
    const ResourceRequestPtr request =
        ResMan::Instance()->LoadObjectWithThemeAsync(entry->theme, path, AssetType::Of<TrackLayerMatrixData>());
    while (!request->IsDone()) {
        // The yield below only goes back to RunSideBySide, which gives up the frame when the timer
        // says so. Forcing the timer asks for that, so that the wait does not turn into a busy
        // loop.
        timer->ForceYield();
        co_yield Wait::Frame();
    }
    fitting.data = request->Asset().As<TrackLayerMatrixData>();
    if (!fitting.data)
        throw ValidationException(Format("{0} of {1} is no TrackLayerMatrixData", path, entry->theme), GetObject());
    fitting.data->RunValidation();

    const Ref<Transform> themeGroup =
        Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(GetTransform(), entry->theme);
    const auto matrix =
        SceneObject::Create(ResMan::PrettyAssetName(path), themeGroup)->AddComponent<TrackLayerMatrix>();
    Routine fit = matrix->SetData(std::move(fitting), timer);
    while (fit.Step())
        co_yield Wait::Frame();
    // Set only once the fit is complete, so that lookups and GetAllLayerMatrices do not hand out a
    // half-fitted matrix.
    entry->matrix = matrix;
}

Routine ThemedLayerMatrices::UnloadLayerMatricesForThemes(std::vector<Context> contexts, YieldTimerPtr timer)
{
    co_yield Wait::Frame();
    // All references go in one step, so lookups stop finding the unused matrices before the first
    // is destroyed. The destroying is then spread out, with a yield after each entry.
    for (const EntryPtr& entry : RemoveReferences(contexts)) {
        if (entry->matrix)
            Destroy(entry->matrix->GetObject());
        timer->ForceYield();
        co_yield Wait::Frame();
        timer->ResumedFromYield();
    }
}

std::vector<ThemedLayerMatrices::EntryPtr> ThemedLayerMatrices::RemoveReferences(std::span<const Context> contexts)
{
    std::vector<EntryPtr> unused;
    // The list is a copy of the shared pointers, so the erase from the map does not upset this
    // loop, and the entry outlives its place there.
    for (const EntryPtr& entry : GetAllEntries()) {
        std::vector<Context>& references = entry->themeContextReferences;
        for (const Context& context : contexts) {
            // Removes one occurrence, the latest. The base of next(last) is the forward iterator
            // to the very element that last points to. From A, B, A, unloading A once leaves A, B,
            // and the entry stays.
            if (const auto last = std::find(references.rbegin(), references.rend(), context); last != references.rend())
                references.erase(std::next(last).base());
        }
        if (references.empty()) {
            m_EntriesByTheme[size_t(entry->matrixLayer)].erase(entry->theme);
            unused.push_back(entry);
        }
    }
    return unused;
}

Routine ThemedLayerMatrices::BuildPoolRequirements(TrackLayerMatrix::Sampling sampling, YieldTimerPtr timer,
                                                   ProgressReport onProgress)
{
    std::vector<Ref<TrackLayerMatrix>> matrices = GetAllLayerMatrices();
    std::erase_if(matrices, std::mem_fn(&TrackLayerMatrix::AreAssetRequirementsBuilt));
    for (size_t i = 0; i < matrices.size(); ++i) {
        Routine job = matrices[i]->BuildPoolRequirements(m_DecorationLevel, sampling, timer,
                                                         ProgressOfPart(onProgress, i, matrices.size()));
        while (job.Step())
            co_yield job.Current();
    }
}

Ref<TrackLayerMatrix> ThemedLayerMatrices::GetMatrixWithContext(const Context& context, MatrixLayer kind) const
{
    for (const std::string& theme : context.SearchOrder()) {
        if (const EntryPtr entry = TryGetLayerMatrixEntry(theme, kind))
            return entry->matrix;
    }
    return nullptr;
}

std::vector<Ref<TrackLayerMatrix>> ThemedLayerMatrices::GetAllMatricesWithContext(const Context& context) const
{
    std::vector<Ref<TrackLayerMatrix>> matrices;
    for (const MatrixLayer kind : EnumValues<MatrixLayer>()) {
        if (const Ref<TrackLayerMatrix> matrix = GetMatrixWithContext(context, kind))
            matrices.push_back(matrix);
    }
    return matrices;
}

bool ThemedLayerMatrices::AreMatricesLoadedForContext(const Context& context) const
{
    // A kind whose entry is still loading gives an empty reference and does not count.
    return std::ranges::any_of(std::views::iota(size_t{0}, kMatrixLayerNum),
                               [&](size_t kind) { return bool(GetMatrixWithContext(context, MatrixLayer(kind))); });
}

std::vector<Ref<TrackLayerMatrix>> ThemedLayerMatrices::GetAllLayerMatrices() const
{
    std::vector<Ref<TrackLayerMatrix>> matrices;
    for (const EntryPtr& entry : GetAllEntries()) {
        if (entry->matrix)
            matrices.push_back(entry->matrix);
    }
    return matrices;
}

ThemedLayerMatrices::EntryPtr ThemedLayerMatrices::TryGetLayerMatrixEntry(std::string_view theme,
                                                                          MatrixLayer kind) const
{
    // The shared pointer is returned by value, so the entry stays valid for the caller even after
    // it is removed from the map.
    const EntryPtr* entry = m_EntriesByTheme.at(size_t(kind)).Find(theme);
    return entry ? *entry : nullptr;
}

std::vector<ThemedLayerMatrices::EntryPtr> ThemedLayerMatrices::GetAllEntries() const
{
    std::vector<EntryPtr> entries;
    for (const auto& ofKind : m_EntriesByTheme)
        std::ranges::copy(std::views::values(ofKind), std::back_inserter(entries));
    return entries;
}

std::optional<std::string> ThemedLayerMatrices::FindThemeForAssetPath(const Context& context, std::string_view path)
{
    for (const std::string& theme : context.SearchOrder()) {
        if (ResMan::Instance()->HasFile(theme, path))
            return theme;
    }
    return std::nullopt;
}

void ThemedLayerMatrices::RunValidation()
{
    std::ranges::for_each(GetAllEntries(), &Entry::ValidateForActiveThemeContexts);
}

// Validates once for each recorded reference, so a context loaded twice is checked twice. An entry
// that is still loading is skipped.
void ThemedLayerMatrices::Entry::ValidateForActiveThemeContexts() const
{
    if (!matrix)
        return;
    for (const Context& context : themeContextReferences)
        matrix->ValidateForTheme(context);
}

}  // namespace grumm
