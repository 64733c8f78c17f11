#include "engine/audio/AudioClip.h"

#include "engine/assets/Importer.h"
#include "engine/core/Describe.h"

namespace engine {
namespace {

Ref<Object> ImportWave(Import& import)
{
    return CreateAsset<AudioClip>(Wave(std::move(import.Bytes())));
}

const Importer kWave(".wav", &ImportWave);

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
    if (m_Wave) {
        m_Sound = std::make_shared<const Sound>(m_Wave->Decode());
        m_Wave.reset();
    }
    return m_Sound;
}

}  // namespace engine
