#include "bundles/resman/ResMan.h"
#include "endless/themes/GameThemePackage.h"
#include "endless/themes/ThemeManager.h"
#include "engine/assets/AssetBundle.h"
#include "kits/widgets/display/Sprite.h"
#include "services/localisation/LocalisationManager.h"
#include "support/GameTest.h"
#include "ui/framework/UILocalisation.h"

namespace grumm {
namespace {

// Loading finds unknown classes, fields, methods and assets, and logs them with their file. The rest is looked at here.
class ContentTest : public GameTest {
protected:
    void RunToEnd(Routine job)
    {
        while (job.Step())
            RunFrames();
    }

    // A bundled theme's templates have their meshes only when they come through the resource manager.
    void LoadEveryTheme()
    {
        ThemeManager& themes = *ThemeManager::Instance();
        const ThemeManager::Names names = Game().GetActiveThemePackage().GetAllThemes();
        RunToEnd(themes.LoadThemeBundles(names, 1));
        RunToEnd(themes.LoadThemeBundleAssets(names, 1, ThemeManager::kNoLimit));
    }

    static Ref<Object> Load(const std::string& file)
    {
        const ResMan& themed = *ResMan::Instance();
        const size_t slash = file.find('/');
        const std::string theme = file.substr(0, slash), path = file.substr(slash + 1);
        const Ref<Object> asset = Resources::Load<Object>(WithoutExtension(file));
        const bool isThemed = asset && themed.IsThemeLoaded(theme) && themed.HasFile(theme, path);
        return isThemed ? themed.LoadObjectWithTheme<Object>(theme, path) : asset;
    }

    void Check(const Ref<Object>& asset, const std::string& file)
    {
        SCOPED_TRACE(file);
        if (const Ref<SceneObject> top = asset.As<SceneObject>())
            CheckTemplate(*top);
        else if (const Ref<IValidatable> record = asset.As<IValidatable>())
            Validate(*record);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }

    static void CheckTemplate(const SceneObject& top)
    {
        for (const Ref<IValidatable>& record : top.GetComponentsInChildren<IValidatable>(Inactive::Include))
            Validate(*record);
        for (const Ref<Sprite>& sprite : top.GetComponentsInChildren<Sprite>(Inactive::Include))
            EXPECT_FALSE(sprite->IsMissing()) << sprite->SpriteName() << " at " << sprite->DebugName();
        for (const Ref<UILocalisation>& text : top.GetComponentsInChildren<UILocalisation>(Inactive::Include))
            EXPECT_TRUE(text->m_Id.empty() || LocalisationManager::Instance()->HasLocalisation(text->m_Id))
                << text->m_Id << " at " << text->DebugName();
    }

    static void Validate(IValidatable& record) { EXPECT_NO_THROW(record.RunValidation()); }

    // What the game downloads is read from the data folder here, as if it had been.
    void TreatEveryBundleAsShipped()
    {
        const std::string file = "AssetBundles/AssetBundleDatabase.json";
        Json database = Json::Parse(host.files.Read(host.files.DataFolder() + "/" + file).value()).value();
        for (Json& bundle : database["assetBundles"].AsArray())
            bundle["IsLocal"] = true;
        AddFile(file, database.Dump());
    }
};

TEST_F(ContentTest, EveryPackedAssetLoadsAndIsValid)
{
    TreatEveryBundleAsShipped();
    Boot();
    LoadEveryTheme();

    const std::unique_ptr<AssetSource> data = OpenFolder(host.files.DataFolder());
    for (const std::string& file : data->List()) {
        const auto bundle = file.starts_with("AssetBundles/") ? AssetBundle::Open(*data->Read(file)) : nullptr;
        for (const Ref<Object>& asset : bundle ? bundle->LoadAll({}) : AssetBundle::Assets{Load(file)})
            Check(asset, file);
    }
}

}  // namespace
}  // namespace grumm
