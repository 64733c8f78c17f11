#pragma once

#include "track/builder/layers/TrackLayerMatrix.h"

namespace grumm {

// Holds a builder's loaded matrices, by kind and by the theme that supplies the file. Contexts that find the same file
// share one matrix, which lives until the last of them is unloaded.
class ThemedLayerMatrices : public Component, public IValidatable {
    TYPE(ThemedLayerMatrices, Component);

public:
    // Not the order of a node's slots.
    ENUM(MatrixLayer, Laneitems, Boost, BaseMeshes, Decorations);
    static constexpr size_t kMatrixLayerNum = 4;

    struct Entry {
        void ValidateForActiveThemeContexts() const;

        MatrixLayer matrixLayer{};
        std::string theme;
        Ref<TrackLayerMatrix> matrix;  // empty while it loads
        std::vector<Context> themeContextReferences;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    void Initialise(DecorationLevel level, std::string laneItemPath, std::string boostPath, std::string baseMeshPath,
                    std::string decorationPath);

    Routine LoadLayerMatricesForThemes(std::vector<Context> contexts, TrackPoolMap trackPools, YieldTimerPtr timer,
                                       ProgressReport onProgress = nullptr);
    Routine UnloadLayerMatricesForThemes(std::vector<Context> contexts, YieldTimerPtr timer);
    // For the matrices that have none yet.
    Routine BuildPoolRequirements(TrackLayerMatrix::Sampling sampling, YieldTimerPtr timer,
                                  ProgressReport onProgress = nullptr);

    // The most specific theme that has an entry decides, even while its matrix is loading.
    Ref<TrackLayerMatrix> GetMatrixWithContext(const Context& context, MatrixLayer kind) const;
    // In the order of the kinds, the missing ones left out.
    std::vector<Ref<TrackLayerMatrix>> GetAllMatricesWithContext(const Context& context) const;
    // One kind is enough.
    bool AreMatricesLoadedForContext(const Context& context) const;
    std::vector<Ref<TrackLayerMatrix>> GetAllLayerMatrices() const;

    // Null when there is none.
    EntryPtr TryGetLayerMatrixEntry(std::string_view theme, MatrixLayer kind) const;
    std::vector<EntryPtr> GetAllEntries() const;
    static std::optional<std::string> FindThemeForAssetPath(const Context& context, std::string_view path);

    void RunValidation() override;

private:
    // Gives the entry if it is new, and so has yet to be loaded.
    EntryPtr AddReference(MatrixLayer kind, const Context& context);
    // Gives the entries that nobody needs any more.
    std::vector<EntryPtr> RemoveReferences(std::span<const Context> contexts);
    Routine LoadMatrix(EntryPtr entry, TrackLayerMatrix::Fitting fitting, YieldTimerPtr timer);

    std::array<OrderedMap<std::string, EntryPtr>, kMatrixLayerNum> m_EntriesByTheme;
    std::array<std::string, kMatrixLayerNum> m_TrackLayerMatrixPaths;
    DecorationLevel m_DecorationLevel{};
};

}  // namespace grumm
