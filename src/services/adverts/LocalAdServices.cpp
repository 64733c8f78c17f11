/*
 * Provides the advert and consent services that need no outside network, and picks between them by
 * whether the launch settings name a server. The advert services answer through their listener and
 * the consent service through the callbacks it is given, mostly inside the call itself, so callers
 * must have their state ready before they call. Only the end of a placeholder card is reported
 * later, from the card's own callback.
 */
#include "engine/device/Application.h"
#include "services/adverts/AdvertPlaceholder.h"
#include "services/adverts/IAdMediation.h"
#include "services/adverts/IConsentService.h"

namespace grumm {

namespace {

bool IsAgainstServer()
{
    return !Application::Launch().serverUrl.empty();
}

// No service is installed: every request finds nothing.
class MissingAdMediation : public IAdMediation {
public:
    void Start(std::string_view) override {}
    void SetListener(Listener* listener) override { m_Listener = listener; }
    // Answers without OnAdRequestStart, since no request is ever begun.
    void Request(Placement placement, std::string_view placementId) override
    {
        if (m_Listener)
            m_Listener->OnAdUnavailable(placement, placementId);
    }
    bool IsAvailable(Placement, std::string_view) const override { return false; }
    void Show(Placement placement, std::string_view placementId) override
    {
        if (m_Listener)
            m_Listener->OnAdShowFailure(placement, placementId);
    }
    void ShowTestSuite() override {}

private:
    Listener* m_Listener = nullptr;
};

// Fills each placement at once, also again after each showing, and shows the placeholder card in place of an advert.
class LocalAdMediation : public IAdMediation {
public:
    void Start(std::string_view) override {}
    void SetListener(Listener* listener) override { m_Listener = listener; }

    void Request(Placement placement, std::string_view placementId) override
    {
        // Without a listener nothing is loaded, so a request made before SetListener has to be
        // repeated.
        if (!m_Listener)
            return;
        m_Listener->OnAdRequestStart(placement, placementId);
        // Set before the notice, so a listener that asks IsAvailable from inside OnAdAvailable
        // already gets true.
        m_Loaded[size_t(placement)] = true;
        m_Listener->OnAdAvailable(placement, placementId);
    }

    // There is one slot per placement, whatever the id.
    bool IsAvailable(Placement placement, std::string_view) const override { return m_Loaded[size_t(placement)]; }

    void Show(Placement placement, std::string_view placementId) override
    {
        const Ref<AdvertPlaceholder> card = AdvertPlaceholder::Instance();
        if (!m_Listener)
            return;
        // The order matters: without a card the exchange never runs and the placement stays
        // loaded, while with a card the showing uses up what was loaded.
        if (!card || !std::exchange(m_Loaded[size_t(placement)], false) || card->IsShowing()) {
            m_Listener->OnAdShowFailure(placement, placementId);
            return;
        }
        m_Listener->OnAdShow(placement, placementId);
        // The card may finish after this service is gone, so the callback tests the weak pointer
        // before it reads any member through this. The id is copied because the caller's view need
        // not last that long.
        card->ShowCard(placement,
                       [this, alive = std::weak_ptr(m_Alive), placement, id = std::string(placementId)](bool watched) {
                           if (alive.expired() || !m_Listener)
                               return;
                           // Completion goes out before the hide, so the listener knows the result
                           // of a rewarded video when it learns of the closing. An interstitial
                           // gets the hide alone.
                           if (placement == Placement::Rewarded)
                               m_Listener->OnAdCompletion(id, watched);
                           m_Listener->OnAdHide(placement, id);
                           // Like a network, it has the next one ready by the time the player could ask.
                           Request(placement, id);
                       });
    }

    void ShowTestSuite() override {}

private:
    Listener* m_Listener = nullptr;
    // Indexed by Placement, so a further placement needs a larger array.
    std::array<bool, 2> m_Loaded{};
    // Its value is never read; only its lifetime counts, as it ends with the service.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>();
};

// No service is installed, so there is never a form to show.
class LocalConsentService : public IConsentService {
public:
    explicit LocalConsentService(bool hasForm) : m_HasForm(hasForm) {}

    // The callback is called unchecked here and in LoadForm and Show, so it must not be empty.
    void Update(const RequestParameters&, std::function<void(std::string)> onUpdated) override { onUpdated({}); }
    bool IsConsentFormAvailable() const override { return m_HasForm; }
    // The callback gets either a form and an empty error, or null and an error text.
    void LoadForm(std::function<void(std::shared_ptr<Form>, std::string)> onLoaded) override
    {
        if (m_HasForm)
            onLoaded(std::make_shared<NoForm>(), {});
        else
            onLoaded(nullptr, "No consent form is available.");
    }
    Status ConsentStatus() const override { return m_HasForm ? Status::NotRequired : Status::Unknown; }

private:
    class NoForm : public Form {
    public:
        void Show(std::function<void(std::string)> onDismissed) override { onDismissed({}); }
    };

    bool m_HasForm;
};

}  // namespace

std::unique_ptr<IAdMediation> MakeAdMediation()
{
    if (IsAgainstServer())
        return std::make_unique<LocalAdMediation>();
    return std::make_unique<MissingAdMediation>();
}

std::unique_ptr<IConsentService> MakeConsentService()
{
    return std::make_unique<LocalConsentService>(IsAgainstServer());
}

}  // namespace grumm
