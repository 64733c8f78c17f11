/*
 * Shows the local save and the cloud save side by side and passes the chosen one to a callback.
 * Initialise must come before ShowMenu, which fills both sides from the documents. Accept reports
 * the choice, then closes the screen, and closing drops the documents and the callback, so every
 * showing needs a new Initialise.
 */
#include "ui/screens/cloud/CloudConflictScreen.h"

#include "TessNet/config/TessNetTime.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "base/scene/Generic.h"
#include "debugconsole/Starwick.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/metrics/MetricsManager.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

// Nothing for a value of the wrong kind: a damaged save must not keep the player from choosing the other.
using Amount = std::optional<std::string>;

// Whole numbers come back as their text. A fraction such as 3.5, or a string, gives nothing.
Amount Number(const SettingValue& value)
{
    const Json number = value.ToJson();
    return number.IsInteger() ? Amount(number.Dump()) : std::nullopt;
}

Amount Multiplier(const SettingValue& value)
{
    const Amount number = Number(value);
    return number ? Amount("x" + *number) : std::nullopt;
}

// Items are parted by commas, so their number is one more than the commas: "a,b,c" has two and
// gives "3".
Amount ItemCount(const SettingValue& value)
{
    const std::string* list = value.As<std::string>();
    return list ? Amount(std::to_string(std::ranges::count(*list, ',') + 1)) : std::nullopt;
}

// The function turns the stored value into the text of the line, or into nothing, which leaves the
// line out.
struct SummaryLine {
    std::string_view key;
    const char* sprite;
    Amount (*amount)(const SettingValue&);
};

constexpr SummaryLine kSummary[] = {
    {keys::kCoins.m_Key, "Icon_Graphic_Coin", Number},      {keys::kGems.m_Key, "Icon_Graphic_Gem", Number},
    {keys::kBestScore.m_Key, "Icon_Graphic_Score", Number}, {keys::kMissionLevel.m_Key, "quests_icon", Multiplier},
    {keys::kOwnedItems.m_Key, "Icon_Shop", ItemCount},
};

// A save that has never been uploaded has no time yet. It is the one being played now.
DateTime SavedAt(const CloudDocument& document)
{
    if (document.Timestamp <= 0)
        return TessNetTime::UtcNow();
    return TessNetTime::ConvertToDateTime(document.Timestamp, true);
}

}  // namespace

DESCRIBE(CloudConflictScreen)
{
    FIELD(m_DataPanel);
    FIELD(m_LocalGrid);
    FIELD(m_CloundGrid);
    METHOD(UseLocal);
    METHOD(UseCloud);
}

void CloudConflictScreen::Initialise(Shared<CloudDocument> local, Shared<CloudDocument> remote, AcceptDocument accept)
{
    m_LocalCloudDocument = std::move(local);
    m_RemoteCloudDocument = std::move(remote);
    m_AcceptState = std::move(accept);
    if (!IsInitialisedCorrectly())
        Log::Error("Cannot initialise CloudConflictScreen with null cloud documents!");
}

void CloudConflictScreen::ShowMenu()
{
    // When both saves are from the same day, a date would read the same on both sides, so times
    // such as 09:10 and 17:45 are shown instead. The check for proper documents stands first
    // because the rest dereferences them.
    m_DisplayDate =
        !IsInitialisedCorrectly() || SavedAt(*m_LocalCloudDocument).Date() != SavedAt(*m_RemoteCloudDocument).Date();
    Populate(m_LocalGrid, m_LocalCloudDocument);
    Populate(m_CloundGrid, m_RemoteCloudDocument);
    Super::ShowMenu();
}

void CloudConflictScreen::HideMenu()
{
    // Clearing these also lets go of this screen's hold on both documents.
    m_AcceptState = nullptr;
    m_LocalCloudDocument = m_RemoteCloudDocument = nullptr;
    Generic::DestroyChildren(m_LocalGrid);
    Generic::DestroyChildren(m_CloundGrid);
    Super::HideMenu();
}

// Back is swallowed, so the conflict is settled by a choice and not by leaving the screen.
void CloudConflictScreen::BackButton()
{
    Starwick::Log(Format("Ignored back button in {0}", ScreenName()));
}

void CloudConflictScreen::Populate(const Ref<Grid>& grid, const Shared<CloudDocument>& document) const
{
    // The grid's parent holds the whole side, including the time label, which is not inside the
    // grid.
    const Ref<Transform> side = grid ? grid->GetTransform().Parent() : nullptr;
    if (!side || !document || !document->Content)
        return Log::Error("CloudConflictScreen - Populate Has NULL Data");

    const DateTime saved = SavedAt(*document);
    const Ref<Label> time = side->Find("LocalDateTimePanel/Time Label")->GetComponent<Label>();
    time->SetText(m_DisplayDate ? saved.ToShortDateString() : saved.ToShortTimeString());

    for (const SummaryLine& line : kSummary) {
        // A key that the save lacks just has no line, so the two sides may differ in length.
        const SettingValue* value = document->Content->Find(line.key);
        if (const Amount amount = value ? line.amount(*value) : std::nullopt)
            AddItem(grid, line.sprite, *amount);
    }
    // Asked for once, after all lines are in.
    grid->RepositionLater();
}

void CloudConflictScreen::AddItem(const Ref<Grid>& grid, std::string_view sprite, std::string_view amount) const
{
    const Ref<SceneObject> item = Instantiate(m_DataPanel);
    Generic::ObjectAttach(item, grid);
    // The copy is activated explicitly, so the template itself may stay hidden.
    item->SetActive(true);
    UI::Instance()->SetSprite(item->GetTransform().Find("Sprite")->GetComponent<Sprite>(), sprite);
    item->GetTransform().Find("Amount")->GetComponent<Label>()->SetText(amount);
}

void CloudConflictScreen::Accept(Shared<CloudDocument> chosen, std::string choice)
{
    // Works on a copy of the callback, which stays valid even if the call closes this screen and
    // clears m_AcceptState. The document is held by value for the same reason.
    if (const AcceptDocument accept = m_AcceptState)
        accept(chosen);
    HideMenu();
    User::Instance()->LogMetricCloudDataUsed();
    MetricsManager::LogEventWithParameters("CloudData Conflict", {{"Choice", std::move(choice)}});
}

}  // namespace grumm
