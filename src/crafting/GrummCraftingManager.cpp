/*
 * Adds the game's rules to the library's crafting manager: saved recipe discovery, metrics,
 * countdown texts, store packs and notifications. OnCreated supplies storage and a clock, declares
 * the cloud keys, restores discoveries and starts listening for inventory additions, which hand
 * rewards on to their own counters. A store purchase becomes a merged list of stacks, from the
 * default generator or the topmost pushed one, and then enters the inventory. The countdown and
 * reward lookups work from the front of the pending list.
 */
#include "crafting/GrummCraftingManager.h"

#include "TessNet/config/TessNetTime.h"
#include "base/collections/ShuffleBag.h"
#include "crafting/GrummCraftingRecipe.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "debugconsole/Starwick.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "profile/settings/PrefsAdaptors.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "services/notifications/GrummNotificationMgr.h"

namespace grumm {

using Quillwort::Crafting::Craftable;

namespace {

Static<Ref<GrummCraftingManager>> s_Instance;

// Turns an identifier such as "Iron Ore" into "IronOre", the form used in text ids and resource
// paths.
std::string WithoutBlanks(std::string_view text)
{
    std::string result(text);
    // The parameter is unsigned because std::isspace is undefined for negative char values, which
    // the bytes of UTF-8 text can have.
    std::erase_if(result, [](unsigned char c) { return std::isspace(c); });
    return result;
}

bool CraftingTutorialComplete()
{
    // Without a tutorial in the scene there is nothing to wait for.
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    return !tutorial || tutorial->TutorialComplete();
}

// The count is used twice: to choose the plural form and to fill the number into the text.
std::string UnitText(std::string_view id, int count)
{
    return Format(LocalisationManager::Instance()->GetLocalisationPlural(id, count), count);
}

// Its identifier, in the form that text ids and paths use.
std::string Key(const Craftable& craftable)
{
    return WithoutBlanks(craftable.Identifier);
}

}  // namespace

DESCRIBE(GrummCraftingManager)
{
    FIELD(m_GoldOnCraftingFail);
}

// Searches the world on first use and keeps the result. Inactive objects are included, so the
// manager is found before it is activated. While none is found, the next call searches again.
Ref<GrummCraftingManager> GrummCraftingManager::Instance()
{
    if (!*s_Instance)
        *s_Instance = World::FindComponent<GrummCraftingManager>(Inactive::Include);
    return *s_Instance;
}

void GrummCraftingManager::OnCreated()
{
    Super::OnCreated();
    // Init comes before the steps below, since restoring discoveries reads and writes through the
    // prefs adaptor. The clock gives epoch time from UtcNow, matching the UTC comparison in
    // GetRemainingTime.
    Init(std::make_shared<CraftingPrefsAdaptor>(),
         [] { return TessNetTime::ConvertToEpoch(TessNetTime::UtcNow(), true); });
    DeclareCloudKeys();
    RestoreDiscoveredRecipes();
    AddOnInventoryAdded({this, &GrummCraftingManager::OnIngredientAdded});
}

void GrummCraftingManager::OnFirstFrame()
{
    // Unsubscribing first keeps this to a single subscription if the method runs again.
    User::Instance()->OnCloudDataDownloaded.Unsubscribe(this, &GrummCraftingManager::OnCloudDataDownloaded);
    User::Instance()->OnCloudDataDownloaded.Subscribe(this, &GrummCraftingManager::OnCloudDataDownloaded);
    if (const Ref<GrummNotificationMgr> notifications = GrummNotificationMgr::Instance())
        notifications->OnLocalNotificationsCreate.Subscribe(this, &GrummCraftingManager::CreateLocalNotifications);
}

void GrummCraftingManager::DeclareCloudKeys() const
{
    User& user = *User::Instance();
    for (const Ref<Craftable>& craftable : AllCraftables())
        user.AddCloudKeyValidation(kInventoryCount(craftable->Identifier));
    for (const Ref<CraftingRecipe>& recipe : *m_RecipeBook) {
        user.AddCloudKeyValidation(kRecipeCrafted(recipe->Identifier));
        user.AddCloudKeyValidation(keys::kDiscoveredRecipe(recipe->Identifier));
    }
    user.AddCloudKeyValidation(kPendingCraftables);
}

// Discovery is saved in the settings, while the hidden flags live on the recipe objects, so the
// flags have to be set again from the settings at startup.
void GrummCraftingManager::RestoreDiscoveredRecipes()
{
    if (!m_RecipeBook)
        return;
    for (const Ref<CraftingRecipe>& recipe : *m_RecipeBook) {
        if (HasDiscoveredRecipe(*recipe)) {
            MarkAsDiscovered(*recipe);
            recipe->Unhide();
        }
    }
}

// Called for whatever enters the inventory, not just ingredients. A craftable that is not a
// GrummCraftableReward fails the cast and stays where it is.
void GrummCraftingManager::OnIngredientAdded(const Ref<Craftable>& craftable, int quantity)
{
    if (const Ref<GrummCraftableReward> reward = craftable.As<GrummCraftableReward>())
        reward->OnInventoryAdded(quantity);
}

// Downloaded data can replace the saved pending crafts, so the list in memory is read again.
void GrummCraftingManager::OnCloudDataDownloaded()
{
    ReloadPendingCraftables();
}

GrummCraftingManager::PendingPtr GrummCraftingManager::NextPending() const
{
    return PendingCraftables().empty() ? nullptr : PendingCraftables().front();
}

// A positive value from the global config wins; zero or less falls back to the field set on this
// component.
int GrummCraftingManager::GoldOnCraftingFail() const
{
    const int configured = GRR2GlobalConfig::Instance()->GoldOnCraftingFail();
    return configured > 0 ? configured : m_GoldOnCraftingFail;
}

void GrummCraftingManager::AddOnCraftingStart(const CraftingStartDelegate& handler)
{
    m_OnCraftingStart.Unsubscribe(handler);
    m_OnCraftingStart.Subscribe(handler);
}

void GrummCraftingManager::OnCraftSuccess(CraftingRecipe& recipe, int multiple)
{
    Super::OnCraftSuccess(recipe, multiple);
    LogCraftingEventWithParameters("Crafting_RecipeCrafted", {{"Recipe", recipe.Identifier}});
    for (const CraftableInstance& ingredient : recipe.Ingredients) {
        if (ingredient.Type)
            LogCraftingEvent("Crafting_Ingredient_" + Key(*ingredient.Type));
    }
    // Handlers get the front of the pending list, which need not be the craft that has just
    // succeeded, and null when the list is empty.
    m_OnCraftingStart.Raise(NextPending());
}

// While the tutorial runs, events go to the log instead of the metrics, unless the caller forces
// them.
void GrummCraftingManager::LogCraftingEventWithParameters(std::string_view name,
                                                          const OrderedMap<std::string, std::string>& parameters,
                                                          bool force)
{
    if (CraftingTutorialComplete() || force)
        MetricsManager::LogEventWithParameters(name, parameters);
    else
        Log::Info(Format("Ignored crafting event during tutorial: {0}", name));
}

void GrummCraftingManager::LogCraftingEvent(std::string_view name, bool force)
{
    if (CraftingTutorialComplete() || force)
        MetricsManager::LogEvent(name);
    else
        Log::Info(Format("Ignored crafting event during tutorial: {0}", name));
}

void GrummCraftingManager::CompletePendingTime(PendingPtr craft)
{
    // The time and the name are read first, because completing takes over the pointer and may
    // change the craft. Afterwards the time skipped could no longer be told.
    const TimeSpan remaining = GetRemainingTime(craft);
    const std::string recipe = craft->RecipeName;
    Super::CompletePendingTime(std::move(craft));
    // Hours are rounded to the nearest whole: skipping 1 h 45 min reports 2, and skipping 20 min
    // reports 0.
    LogCraftingEventWithParameters(
        "Crafting_Skipped", {{"Recipe", recipe}, {"HoursSkipped", Format("{0}", RoundToInt(remaining.TotalHours()))}});
}

// Null stands for the next pending craft, so the pending list must not be empty in that case. The
// result is negative once the completion time has passed.
TimeSpan GrummCraftingManager::GetRemainingTime(const PendingPtr& craft) const
{
    // Mixing an lvalue with a returned value makes the conditional yield a temporary copy, whose
    // lifetime this reference extends to the end of the method.
    const PendingPtr& of = craft ? craft : NextPending();
    return TessNetTime::ConvertToDateTime(of->CompletesTimeStamp, true) - TessNetTime::UtcNow();
}

std::string GrummCraftingManager::GetRemainingString(bool singleUnit) const
{
    return GetDurationString(GetRemainingTime(), singleUnit);
}

std::string GrummCraftingManager::GetDurationStringToTimestamp(int64_t completesTimeStamp) const
{
    return GetDurationString(TessNetTime::ConvertToDateTime(completesTimeStamp, true) - TessNetTime::UtcNow(), false);
}

std::string GrummCraftingManager::GetDurationString(TimeSpan span, bool singleUnit)
{
    // The value is rounded up, and each larger unit takes over just before the smaller one would
    // fill it. So 23.5 hours reads as 1 day rather than 24 hours, 59.5 minutes as 1 hour, and 90
    // minutes as 2 hours.
    if (singleUnit) {
        auto unit = [](double total) { return CeilToInt(static_cast<float>(total)); };
        if (span.TotalDays() > 1 || span.TotalHours() > 23)
            return UnitText("Day", unit(span.TotalDays()));
        if (span.TotalHours() > 1 || span.TotalMinutes() > 59)
            return UnitText("Hour", unit(span.TotalHours()));
        if (span.TotalMinutes() > 1 || span.TotalSeconds() > 59)
            return UnitText("Minute", unit(span.TotalMinutes()));
        return UnitText("Second", unit(span.TotalSeconds()));
    }
    // The long form gives the largest unit and the one below it, leaving out a second part of
    // zero: 1 h 5 min 30 s shows hours and minutes, and 2 min 0 s shows minutes alone. A span of
    // zero or less gives an empty string.
    auto withNext = [](std::string text, std::string_view id, int count) {
        return count > 0 ? text + " " + UnitText(id, count) : text;
    };
    if (span.Hours() > 0)
        return withNext(UnitText("Hour", span.Hours()), "Minute", span.Minutes());
    if (span.Minutes() > 0)
        return withNext(UnitText("Minute", span.Minutes()), "Second", span.Seconds());
    if (span.Seconds() > 0)
        return UnitText("Second", span.Seconds());
    return {};
}

bool GrummCraftingManager::HasDiscoveredRecipe(const CraftingRecipe& recipe) const
{
    return PrefsAdaptor()->Get(keys::kDiscoveredRecipe(recipe.Identifier));
}

// Reveals the first reward and saves the discovery. Marking a recipe again changes nothing, which
// lets RestoreDiscoveredRecipes use it for recipes already saved.
void GrummCraftingManager::MarkAsDiscovered(CraftingRecipe& recipe)
{
    if (!recipe.Rewards.empty())
        recipe.Rewards.front().Hidden = false;
    PrefsAdaptor()->Set(keys::kDiscoveredRecipe(recipe.Identifier), true);
}

std::string GrummCraftingManager::GetDiscoveredPrefsKey(const CraftingRecipe& recipe)
{
    return std::string(keys::kDiscoveredRecipe(recipe.Identifier).m_Key);
}

std::string GrummCraftingManager::GetCraftableNameLocalised(const Craftable& craftable, bool plural)
{
    return GetCraftableNameLocalised(craftable.Identifier, plural);
}

// "Iron Ore" looks up "Crafting_IronOre_Title", or "Crafting_IronOre_Title_Plural" for the plural.
std::string GrummCraftingManager::GetCraftableNameLocalised(std::string_view identifier, bool plural)
{
    return Localise(Format(plural ? "Crafting_{0}_Title_Plural" : "Crafting_{0}_Title", WithoutBlanks(identifier)));
}

std::string GrummCraftingManager::GetRecipeNameLocalised(const CraftingRecipe& recipe)
{
    return Localise(Format("Crafting_{0}_Title", WithoutBlanks(recipe.Identifier)));
}

std::string GrummCraftingManager::GetRewardNameLocalised(const GrummCraftableReward& reward)
{
    return Localise(Format("Crafting_{0}_Title", Key(reward)));
}

std::string GrummCraftingManager::GetRecipeDescriptionLocalised(const CraftingRecipe& recipe)
{
    return Localise(Format("Crafting_{0}_Description", WithoutBlanks(recipe.Identifier)));
}

namespace {

// "A", "A and B", "A, B and C".
std::string JoinParts(const std::vector<std::string>& parts)
{
    std::string text;
    // The first part is tested before the last, so a single part stands alone. With three parts
    // the text grows from "A" to "A, B", and the localised join word then adds "C".
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i == 0)
            text = parts[i];
        else if (i + 1 == parts.size())
            text = Localise("Store_JoinWord", text, parts[i]);
        else
            text += ", " + parts[i];
    }
    return text;
}

}  // namespace

std::string GrummCraftingManager::CalculateIngredientPackDescription(
    const CraftingPacks::CraftableSpecificRewardPackage& pack) const
{
    std::vector<std::string> parts;
    for (const auto& part : pack.Parts) {
        if (part)
            parts.push_back(Format("{0}x{1}", part->Count, GetCraftableNameLocalised(part->CraftableName)));
    }
    return JoinParts(parts);
}

std::string
GrummCraftingManager::CalculateIngredientPackDescription(const CraftingPacks::CraftableRewardPackage& pack) const
{
    std::vector<std::string> parts;
    for (size_t i = 0; i < pack.Parts.size(); ++i) {
        // Parts before the last index use the short form, so the word for ingredients is not
        // repeated through the list.
        if (const auto& part = pack.Parts[i])
            parts.push_back(GetIngredientsRarityString(part->RewardCount, part->Rarity, i + 1 < pack.Parts.size()));
    }
    return JoinParts(parts);
}

std::string GrummCraftingManager::GetIngredientsRarityString(int count, std::string_view rarity, bool shortForm)
{
    if (shortForm)
        return Format("{0} {1}", count, Localise("Rarity_" + std::string(rarity)));
    // The rarity is named, so that a pack's lines say which ingredients they give.
    return Format(
        LocalisationManager::Instance()->GetLocalisationPlural(LocalisationEnum::Crafting_Desc_Ingredient, count),
        count, Localise("Rarity_" + std::string(rarity)));
}

// Ingredients that are not GrummCraftable have no rarity and are left out. An empty result is
// possible, and DrawPossibility checks for it.
std::vector<Ref<GrummCraftable>> GrummCraftingManager::GetIngredientsOfType(GrummCraftable::Rarity rarity) const
{
    std::vector<Ref<GrummCraftable>> found;
    for (const Ref<Craftable>& ingredient : AllIngredients()) {
        if (const Ref<GrummCraftable> mineral = ingredient.As<GrummCraftable>();
            mineral && mineral->ItemRarity == rarity)
            found.push_back(mineral);
    }
    return found;
}

// Null when nothing is pending, when the saved name matches no recipe, or when the recipe is of
// another type.
Ref<GrummCraftingRecipe> GrummCraftingManager::GetRecipeFromPending() const
{
    const PendingPtr pending = NextPending();
    if (!pending)
        return nullptr;
    const auto found = Recipes()->FindRecipeByName(pending->RecipeName);
    return found ? found->Recipe.As<GrummCraftingRecipe>() : nullptr;
}

// Looks at the first reward alone. Null also when that reward is a plain craftable rather than a
// GrummCraftableReward.
Ref<GrummCraftableReward> GrummCraftingManager::GetRewardFromPending() const
{
    const Ref<GrummCraftingRecipe> recipe = GetRecipeFromPending();
    if (!recipe || recipe->Rewards.empty() || !recipe->Rewards.front().Type)
        return nullptr;
    return recipe->Rewards.front().Type.As<GrummCraftableReward>();
}

std::string GrummCraftingManager::GetIngredientTexturePath(const Craftable& craftable)
{
    return "Crafting/Textures/Craftable_" + Key(craftable);
}

Ref<Texture> GrummCraftingManager::LoadIngredientTexture(const Craftable& craftable)
{
    return Resources::Load<Texture>(GetIngredientTexturePath(craftable));
}

Ref<SceneObject> GrummCraftingManager::LoadIngredientModel(const Craftable& craftable)
{
    // The type decides the folder, and the fallback model comes from the same folder, so rewards
    // and ingredients each have their own "MISSING" model.
    const bool reward = dynamic_cast<const GrummCraftableReward*>(&craftable) != nullptr;
    Log::Info(reward ? "Loading reward model." : "Loading Ingredient model.");
    const std::string folder = reward ? "Crafting/Models/Rewards/Craftable_" : "Crafting/Models/Ingredients/Craftable_";
    if (const Ref<SceneObject> model = Resources::Load<SceneObject>(folder + Key(craftable)))
        return model;
    return Resources::Load<SceneObject>(folder + "MISSING");
}

void GrummCraftingManager::ProcessStoreItemPurchase(const StoreItem& item)
{
    Stacks rewards;
    // A pushed generator replaces the default completely; the two results are not combined.
    if (m_GenerateItemRewardStack.empty())
        rewards = GenerateRewardsFromIAP(item);
    else
        m_GenerateItemRewardStack.back()(item, rewards);
    // An empty result leaves LastPurchasedIAPRewards as the previous purchase set it.
    if (rewards.empty())
        return;
    // Must come before the move below, which empties the list.
    GiveRewardsFromIAP(rewards);
    LastPurchasedIAPRewards = std::move(rewards);
}

// Random packages are drawn by rarity and specific ones looked up by name; packages of other types
// add nothing. Merging gives one stack per craftable even when several parts yield the same one.
GrummCraftingManager::Stacks GrummCraftingManager::GenerateRewardsFromIAP(const StoreItem& item) const
{
    Stacks rewards;
    for (const auto& package : item.Rewards) {
        if (const auto* random = dynamic_cast<const CraftingPacks::CraftableRewardPackage*>(package.get())) {
            for (const auto& possibility : random->Parts) {
                if (possibility) {
                    for (const CraftableInstance& stack : DrawPossibility(*possibility))
                        MergeInto(rewards, stack);
                }
            }
        } else if (const auto* specific =
                       dynamic_cast<const CraftingPacks::CraftableSpecificRewardPackage*>(package.get())) {
            for (const auto& part : specific->Parts) {
                // A part whose name finds no craftable is skipped, and the rest of the package is
                // still given.
                if (const Ref<Craftable> craftable = part ? FindCraftable(part->CraftableName) : nullptr)
                    MergeInto(rewards, {craftable, part->Count, false});
            }
        }
    }
    return rewards;
}

GrummCraftingManager::Stacks
GrummCraftingManager::DrawPossibility(const CraftingPacks::CraftablePossibility& possibility) const
{
    Stacks drawn;
    // By its name alone, as the catalogue spells it.
    std::optional<GrummCraftable::Rarity> rarity = ParseEnum<GrummCraftable::Rarity>(possibility.Rarity);
    // Whatever else the parser may accept, such as another letter case, is turned down unless it
    // equals the enum name exactly.
    if (rarity && EnumName(*rarity) != possibility.Rarity)
        rarity.reset();
    const std::vector<Ref<GrummCraftable>> candidates =
        rarity ? GetIngredientsOfType(*rarity) : std::vector<Ref<GrummCraftable>>{};
    // Nothing can be drawn, and filling the bag until it holds the count would never end.
    if (candidates.empty()) {
        if (possibility.RewardCount > 0)
            Log::Error(
                Format("A crafting pack draws from the rarity '{0}', which has no ingredients", possibility.Rarity));
        return drawn;
    }
    ShuffleBag<Ref<GrummCraftable>> bag;
    const int n = static_cast<int>(candidates.size());
    // MaxCap limits how many copies of one ingredient go into the bag, as long as that leaves
    // enough to draw. With 3 candidates and a cap of 2 the bag holds 6, which covers a count of 5.
    // A count of 7 exceeds that, so the cap is dropped and whole rounds are added: 3, 6, then 9.
    // The 64-bit product avoids overflow.
    if (static_cast<int64_t>(possibility.MaxCap) * n < possibility.RewardCount) {
        for (int added = 0; added < possibility.RewardCount; added += n) {
            for (const Ref<GrummCraftable>& candidate : candidates)
                bag.Add(candidate);
        }
    } else {
        for (const Ref<GrummCraftable>& candidate : candidates) {
            for (int i = 0; i < possibility.MaxCap; ++i)
                bag.Add(candidate);
        }
    }
    bag.ReShuffle();
    // Each draw counts as one unit, and merging turns repeated draws into a single stack.
    for (int i = 0; i < possibility.RewardCount && bag.Count() > 0; ++i)
        MergeInto(drawn, {bag.Next(), 1, false});
    return drawn;
}

// Stacks are matched by type alone. A match just gains quantity, so the first stack's other values
// and its place in the list are kept.
void GrummCraftingManager::MergeInto(Stacks& into, const CraftableInstance& stack)
{
    const auto same = std::ranges::find(into, stack.Type, &CraftableInstance::Type);
    if (same != into.end())
        same->Quantity += stack.Quantity;
    else
        into.push_back(stack);
}

void GrummCraftingManager::GiveRewardsFromIAP(std::span<const CraftableInstance> rewards)
{
    for (const CraftableInstance& stack : rewards)
        AddCraftableInventory(stack.Type, stack.Quantity);
}

// The latest generator pushed is the one used, so pushes and pops should be paired in reverse
// order.
void GrummCraftingManager::PushGenerateRewardDelegate(const GenerateRewardsDelegate& generator)
{
    m_GenerateItemRewardStack.push_back(generator);
}

GrummCraftingManager::GenerateRewardsDelegate GrummCraftingManager::PopGenerateRewardDelegate()
{
    // Popping an empty stack returns an empty delegate.
    if (m_GenerateItemRewardStack.empty())
        return {};
    GenerateRewardsDelegate top = m_GenerateItemRewardStack.back();
    m_GenerateItemRewardStack.pop_back();
    return top;
}

void GrummCraftingManager::CreateLocalNotifications(GrummNotificationCollection& collection)
{
    for (const PendingPtr& craft : PendingCraftables()) {
        const auto found = Recipes()->FindRecipeByName(craft->RecipeName);
        // An unknown name skips this craft alone; the other crafts still get their notifications.
        if (!found) {
            Log::Error("Unknown recipe: " + craft->RecipeName, this);
            continue;
        }
        const CraftingRecipe& recipe = *found->Recipe;
        // Names the first reward where there is one, since that is what the player receives, and
        // otherwise the recipe.
        const std::string name = recipe.Rewards.empty() || !recipe.Rewards.front().Type
                                     ? GetRecipeNameLocalised(recipe)
                                     : GetCraftableNameLocalised(*recipe.Rewards.front().Type);
        const DateTime completes = TessNetTime::ConvertToDateTime(craft->CompletesTimeStamp, true);
        Log::Info(Format("Crafting: {0} will finish: {1}", name, completes));
        // Scheduled one minute after completion: a craft that finishes at 12:00 notifies at 12:01,
        // when it is already done.
        collection.TryAdd({GrummNotificationMgr::kPriority_CraftingComplete, completes + TimeSpan::FromMinutes(1),
                           Localise(LocalisationEnum::Crafting_Complete_Message, name)});
    }
}

}  // namespace grumm
