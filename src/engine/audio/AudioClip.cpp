#include "engine/audio/AudioClip.h"

#include "engine/assets/Importer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Describe.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kExtension = ".wav";
// Enough for the headers of any file that the game's tools write, and of most others.
constexpr size_t kHeadersRead = 4096;
// Longer sounds of the game's own, music and ambience, are read from their files as they play.
constexpr float kStreamedSeconds = 8;

Ref<Object> ImportWave(Import& import)
{
    // A bundle may be gone by the time that its sound is heard.
    if (&import.Store() != &Resources::Store())
        return CreateAsset<AudioClip>(Wave(std::move(import.Bytes())));
    // One of the game's own is read whole only when it is first heard. Headers read from a file that is all there tell
    // what it holds, not what they claim.
    const std::optional<float> seconds = import.IsWhole() ? std::nullopt : Wave::SecondsFromStart(import.Start());
    return CreateAsset<AudioClip>(seconds ? *seconds : Wave(std::move(import.Bytes())).Seconds(),
                                  std::string(import.Path()).append(kExtension));
}

const Importer kWave(kExtension, &ImportWave, kHeadersRead);

}  // namespace

DESCRIBE(AudioClip)
{
    FIELD(m_Length);
}
DESCRIBE(AudioGroup)
{
    FIELD(m_Volume);
}

const std::shared_ptr<const Sound>& AudioClip::Decoded()
{
    if (!m_ResourceFile.empty() && m_Length > kStreamedSeconds) {
        const std::optional<std::string> start = Resources::Store().ReadStart(m_ResourceFile, kHeadersRead);
        // Headers that run on past the start are rare: such a sound is read whole.
        if (const std::optional<Wave> headers = start ? Wave::HeadersFromStart(*start) : std::nullopt) {
            m_Sound = std::make_shared<const Sound>(
                headers->Streamed([file = std::exchange(m_ResourceFile, {})](size_t offset, size_t count) {
                    return Resources::Store().ReadPart(file, offset, count);
                }));
            return m_Sound;
        }
    }
    if (!m_ResourceFile.empty()) {
        if (std::optional<std::string> bytes = Resources::Store().Read(std::exchange(m_ResourceFile, {})))
            m_Wave.emplace(std::move(*bytes));
        else
            Log::Error("The sound's file has gone", this);
    }
    if (m_Wave) {
        m_Sound = std::make_shared<const Sound>(m_Wave->Decode());
        m_Wave.reset();
    }
    return m_Sound;
}

}  // namespace engine
