/*
 * Boils the running game down to one 64-bit number. HashState feeds a single Digest with the
 * active objects, then the settings, then the score if the endless page exists. Each byte is mixed
 * into the value left by those before it, so the order counts as well as the content.
 */
#include "sim/StateHash.h"

#include "Prelude.h"
#include "engine/core/Host.h"
#include "engine/device/DeviceStore.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm::sim {
namespace {

// FNV-1a.
class Digest {
public:
    void AddText(std::string_view bytes)
    {
        // The bytes are unsigned, as a negative char would flip the upper bits as well. The
        // product wraps at 64 bits.
        for (const unsigned char byte : bytes)
            m_Value = (m_Value ^ byte) * 0x100000001b3;
    }

    template <class Plain>
    void AddBits(const Plain& value)
    {
        // Takes the raw bytes, so a type with padding or pointers would differ between equal runs.
        AddText({reinterpret_cast<const char*>(&value), sizeof value});
    }

    uint64_t Value() const { return m_Value; }

private:
    uint64_t m_Value = 0xcbf29ce484222325;
};

void AddActiveObjects(Digest& digest, const Transform::Siblings& objects)
{
    for (Transform& object : objects) {
        // Skips everything below the object too, whether or not it is active itself.
        if (!object.GetObject().IsActiveSelf())
            continue;
        digest.AddText(object.GetObject().Name());
        digest.AddBits(object.LocalToWorld());
        AddActiveObjects(digest, object.Children());
    }
}

void AddSettings(Digest& digest)
{
    for (const auto& [key, value] : Host::Get<DeviceStore>().All()) {
        if (key == "AnonymousIdentifier")  // random, whatever the seed
            continue;
        digest.AddText(key);
        // Made into text first, since the raw bytes of a string would include its pointer.
        digest.AddText(std::visit([](const auto& content) { return fmt::format("{}", content); }, value));
    }
}

}  // namespace

uint64_t HashState()
{
    Digest digest;
    AddActiveObjects(digest, World::TopObjects());
    AddSettings(digest);
    if (const Ref<HUDEndlessPage> hud = HUDEndlessPage::Instance())
        digest.AddBits(hud->Score());
    return digest.Value();
}

}  // namespace grumm::sim
