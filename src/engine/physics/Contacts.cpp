// Finds the colliders that meet in each physics step, and tells them of what has changed since the last.

#include "engine/core/FrameTask.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/LayerPairs.h"

namespace engine {
namespace {

using Entry = ColliderSet::Entry;

// A meeting of two colliders, the one activated earlier first. The serials identify it from step
// to step, so switching a collider off and on makes for a new contact.
struct Contact {
    std::pair<uint64_t, uint64_t> serials;
    Ref<Collider> first;
    Ref<Collider> second;

    bool IsBetweenActive() const
    {
        const ColliderSet& active = ColliderSet::Current();
        return first && second && active.Holds(*first, serials.first) && active.Holds(*second, serials.second);
    }
    // Follows both references, so IsBetweenActive has to be tested first.
    bool HasTrigger() const { return first->IsTrigger() || second->IsTrigger(); }
};

void Tell(const Ref<Collider>& collider, std::string_view message, const Ref<Collider>& other)
{
    if (!collider || !other)
        return;
    // Looked up before the first message, whose hook may move or destroy objects; hence also the
    // second look at the references below. A body on the collider's own object gets no message of
    // its own.
    const Ref<Body> body = collider->GetComponentInParents<Body>();
    const bool bodyIsAbove = body && &body->GetObject() != &collider->GetObject();
    Guarded(collider.Get(), [&] { collider->SendMessage(message, other, Receiver::Optional); });
    if (bodyIsAbove && body && other)
        Guarded(body.Get(), [&] { body->SendMessage(message, other, Receiver::Optional); });
}

void TellBoth(const Contact& contact, std::string_view message)
{
    Tell(contact.first, message, contact.second);
    Tell(contact.second, message, contact.first);
}

bool Touch(const Collider& a, const Collider& b)
{
    // Measuring from one of the two keeps the numbers small, even far from the world's origin.
    const Vec3 origin = a.GetTransform().Position();
    return &a.GetObject() != &b.GetObject() && Overlap(a.ShapeFrom(origin), b.ShapeFrom(origin));
}

class Contacts {
public:
    void Step()
    {
        // The last step's contacts are set aside before the new search replaces them. That search
        // ends before the first message goes out, so a hook that switches colliders cannot disturb
        // the entries being scanned.
        std::swap(m_Present, m_Former);
        FindPresent();
        AnnounceExits();
        AnnounceEntries();
    }

private:
    static bool Contains(const std::vector<Contact>& contacts, const Contact& contact)
    {
        // Needs the list sorted by serials, as FindPresent leaves it.
        return std::ranges::binary_search(contacts, contact.serials, {}, &Contact::serials);
    }

    void FindPresent()
    {
        m_Present.clear();
        const std::span<const Entry> entries = ColliderSet::Current().Entries();
        if (entries.empty())
            return;
        SortIntoLayers(entries);
        for (const auto& [layer, otherLayer] : LayerPairs::Current().Pairs())
            FindBetween(layer, otherLayer);
        std::ranges::sort(m_Present, {}, &Contact::serials);
    }

    void SortIntoLayers(std::span<const Entry> entries)
    {
        for (std::vector<const Entry*>& layer : m_Layers)
            layer.clear();
        for (const Entry& entry : entries)
            m_Layers[entry.layer].push_back(&entry);
    }

    void FindBetween(int layer, int otherLayer)
    {
        for (const Entry* a : m_Layers[layer]) {
            for (const Entry* b : m_Layers[otherLayer]) {
                // Within one layer two entries come up in both orders, and each entry with itself.
                // Only the order by address is kept.
                const bool isRepeat = layer == otherLayer && a >= b;
                if (!isRepeat && a->extent.Meets(b->extent) && Touch(*a->collider, *b->collider))
                    a->serial < b->serial ? Note(*a, *b) : Note(*b, *a);
            }
        }
    }

    void Note(const Entry& older, const Entry& younger)
    {
        m_Present.push_back({{older.serial, younger.serial}, older.collider, younger.collider});
    }

    void AnnounceExits() const
    {
        for (const Contact& contact : m_Former) {
            // A solid contact ends without a message, and so does one whose collider has been
            // switched off, even by a hook earlier in this loop.
            if (!Contains(m_Present, contact) && contact.IsBetweenActive() && contact.HasTrigger())
                TellBoth(contact, kTriggerExit);
        }
    }

    void AnnounceEntries() const
    {
        for (const Contact& contact : m_Present) {
            if (!Contains(m_Former, contact) && contact.IsBetweenActive())
                TellBoth(contact, contact.HasTrigger() ? kTriggerEnter : kCollisionEnter);
        }
    }

    std::vector<Contact> m_Present;
    std::vector<Contact> m_Former;
    std::array<std::vector<const Entry*>, LayerPairs::kLayerCount> m_Layers;
};

Static<Contacts> s_Contacts;
const FrameTask kStep("Contacts", FrameTask::Phase::PhysicsStep, [] { s_Contacts->Step(); });

}  // namespace
}  // namespace engine
