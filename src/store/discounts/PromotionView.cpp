// A promotion: its dates and texts read from the server, its chosen group and the sale that group runs.

#include "store/discounts/DiscountManager.h"

#include "TessNet/config/TessNetTime.h"
#include "engine/core/Strings.h"
#include "engine/math/Random.h"
#include "services/metrics/MetricsManager.h"

namespace grumm {

namespace {

using State = PromotionView::eState;

// A local reading turned into the device's UTC, then corrected by the server's offset.
DateTime LocalToUtc(int64_t local)
{
    // The offset is local time minus UTC in milliseconds, so subtracting it leads back to UTC. On
    // a device two hours ahead of UTC it is 7,200,000, and a local 10:00 becomes 08:00.
    const DateTime utc = DateTime::UtcNow();
    const int64_t offset = (utc.ToLocalTime() - utc).Ticks() / TimeSpan::kTicksPerMillisecond;
    return TessNetTime::ConvertToDateTime(local - offset, true);
}

// An empty name keeps the fallback silently, since the server may leave a text out. A name that is
// no member of the enum also keeps it, but is logged.
LocalisationEnum TextOr(const std::string& name, LocalisationEnum fallback)
{
    if (name.empty())
        return fallback;
    if (const std::optional<LocalisationEnum> text = ParseEnum<LocalisationEnum>(name))
        return *text;
    Log::Error("[DiscountMgr] Unknown localisation in server data: " + name);
    return fallback;
}

}  // namespace

// Date faults are only logged here, so the object is built whatever the server sent. The texts
// come last, and each field's own default serves as its fallback.
PromotionView::PromotionView(PromotionData data) : m_Data(std::move(data))
{
    if (m_Data.StartDateLocal < kYear2000 || m_Data.EndDateLocal < kYear2000)
        Log::Error("Invalid dates in sale data for sale: " + Name() +
                   " They are before the year 2000, you should use millisecond times");
    // Zero stands for no midway notification, so it passes without an error.
    if (m_Data.MidwayNotificationDateLocal != 0 && m_Data.MidwayNotificationDateLocal < kYear2000)
        Log::Error("Invalid date for MidwayNotificationDateLocal in sale data for sale: " + Name() +
                   " They are before the year 2000, you should use millisecond times");
    StartDateUTC = LocalToUtc(m_Data.StartDateLocal);
    EndDateUTC = LocalToUtc(m_Data.EndDateLocal);
    MidwayNotificationDateUTC = LocalToUtc(m_Data.MidwayNotificationDateLocal);
    if (MidwayNotificationDateUTC > EndDateUTC) {
        Log::Error("Invalid date for MidwayNotificationDateLocal in sale data for sale: " + Name() +
                   " Its AFTER the sale has finished");
        // The same value that a zero midway date yields, so a date past the end is treated like
        // one that was not given.
        MidwayNotificationDateUTC = LocalToUtc(0);
    }
    NotifTextStart = TextOr(m_Data.NotifTextStart, NotifTextStart);
    NotifTextMidway = TextOr(m_Data.NotifTextMidway, NotifTextMidway);
    NotifTextEnd = TextOr(m_Data.NotifTextEnd, NotifTextEnd);
}

// Turns negative once the end has passed; nothing here clamps it.
TimeSpan PromotionView::GetTimeRemaining() const
{
    return EndDateUTC - DateTime::UtcNow();
}

// Null while the index lies outside the list, for instance after a draw that returned -1. The
// pointer leads into m_Data, so it must not outlive this view.
const ABTestData* PromotionView::GetABTestData() const
{
    return ABTestIndex >= 0 && ABTestIndex < int(m_Data.ABTests.size()) ? &m_Data.ABTests[size_t(ABTestIndex)]
                                                                        : nullptr;
}

void PromotionView::InitialiseWithStoreItems(const StoreItemDictionary& items)
{
    if (m_Data.ABTests.empty())
        Log::Error("Expected sale data to have ABTests. But none found in: " + Name());
    // Every group must be complete, not just one, because the group is not drawn until
    // ApplyDiscounts. The emptiness test is needed because all_of holds for an empty list.
    const bool complete = !m_Data.ABTests.empty() && std::ranges::all_of(m_Data.ABTests, [&](const ABTestData& group) {
        return group.Data && group.Data->StoreFrontHasItems(items);
    });
    State = complete ? State::Ready : State::WaitingForStoreData;
    // The items are kept only when complete. Otherwise the dictionary is emptied, and a later call
    // with fuller store data can still make the promotion Ready.
    m_StoreItemDictionary = complete ? items : StoreItemDictionary();
}

// Works only from Ready, which also guarantees that each group has its Data. A remembered index
// within the list keeps the player in the same group; any other value, such as -1, draws a new
// one. The metrics event is sent for a new draw only.
void PromotionView::ApplyDiscounts(int rememberedIndex)
{
    if (State != State::Ready) {
        Log::Error("Unexpected state for sale when trying to apply discounts. Expected 'Ready' but instead it was:" +
                   std::string(EnumName(State)));
        return;
    }
    if (rememberedIndex < 0 || rememberedIndex >= int(m_Data.ABTests.size())) {
        ABTestIndex = SelectRandomTestIndex();
        if (ABTestIndex < 0) {
            Log::Error("[DiscountMgr] No group of the promotion " + Name() +
                       " has a positive weight, so it stays off until the configuration changes");
            // The state stays Ready here, so this flag is what tells a promotion without a usable
            // group from one that is still to be applied.
            m_HasNoGroup = true;
            return;
        }
        MetricsManager::LogEventWithParameters(
            "Sale AB", {{"Started", Format("{0}.{1}", Name(), m_Data.ABTests[size_t(ABTestIndex)].GroupName)}});
    } else {
        ABTestIndex = rememberedIndex;
    }
    const DefaultSaleFactory factory(m_StoreItemDictionary);
    m_ActiveSale = factory.Create(this, *m_Data.ABTests[size_t(ABTestIndex)].Data);
    // The factory returns null for a kind of data it does not know. The promotion still becomes
    // Activated then, so RemoveDiscounts has to accept a missing sale too.
    if (m_ActiveSale)
        m_ActiveSale->ApplyDiscounts();
    State = State::Activated;
}

void PromotionView::RemoveDiscounts()
{
    if (State != State::Activated) {
        Log::Error(
            "Unexpected state for sale when trying to apply discounts. Expected 'Activated' but instead it was:" +
            std::string(EnumName(State)));
        return;
    }
    if (m_ActiveSale)
        m_ActiveSale->RemoveDiscounts();
    // Ready again, so the promotion can be applied once more; ApplyDiscounts then builds a new
    // sale from the kept items.
    State = State::Ready;
}

// A weighted draw: a point between 0 and the sum of the weights falls into one group's stretch.
// With weights 1 and 3 the sum is 4; a point of 2.5 lies past the first total of 1 and within the
// second of 4, so index 1 is returned.
int PromotionView::SelectRandomTestIndex() const
{
    float sum = 0;
    for (const ABTestData& group : m_Data.ABTests)
        sum += group.Weight;
    const float r = sum > 0 ? RandomSource().Range(0.0f, sum) : 0.0f;
    float total = 0;
    for (size_t i = 0; i < m_Data.ABTests.size(); ++i) {
        // Without this, a point of exactly 0 would choose a leading group of weight 0.
        if (m_Data.ABTests[i].Weight <= 0)
            continue;
        total += m_Data.ABTests[i].Weight;
        if (r <= total)
            return int(i);
    }
    // Reached when no group has a positive weight, or there are no groups.
    return -1;
}

// Draws many times and logs how far each group's share lies from its weight. Weights 1 and 3
// should come out near 0.25 and 0.75. The draws leave the promotion's chosen group as it is.
void PromotionView::RandomTest() const
{
    constexpr int kSamples = 100000;
    std::vector<int> counts(m_Data.ABTests.size());
    float sum = 0;
    for (const ABTestData& group : m_Data.ABTests)
        sum += group.Weight;
    for (int i = 0; i < kSamples; ++i) {
        if (const int index = SelectRandomTestIndex(); index >= 0)
            ++counts[size_t(index)];
    }
    std::vector<std::string> errors, expected, actual;
    float biggest = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        // A sum of zero would divide by zero, so the wanted share is 0 then.
        const float wanted = sum > 0 ? m_Data.ABTests[i].Weight / sum : 0;
        const float got = float(counts[i]) / kSamples;
        biggest = std::max(biggest, std::abs(wanted - got));
        errors.push_back(Format("{0}", std::abs(wanted - got)));
        expected.push_back(Format("{0}", wanted));
        actual.push_back(Format("{0}", got));
    }
    Log::Info(Format("Test Random A/B selection for Promo {0} With {1} samples. Biggest Error: {2}", Name(), kSamples,
                     biggest) +
              "\n Error: " + Join(errors, ", ") + "\n Expected Ratio: " + Join(expected, ", ") +
              "\n Actual Ratio: " + Join(actual, ", "));
}

}  // namespace grumm
