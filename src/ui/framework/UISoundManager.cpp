/*
 * Looks up sounds by name in a described list, and gives that list's names as choices.
 */
#include "ui/framework/UISoundManager.h"

namespace grumm {

DESCRIBE(UISoundSettings)
{
    FIELD(m_SoundName);
    FIELD(m_Audio);
}
DESCRIBE(UISoundManager)
{
    FIELD(m_SoundList);
}

AudioPoolRandomClip* UISoundManager::GetSound(std::string_view name)
{
    const auto found = std::ranges::find(m_SoundList, name, &UISoundSettings::m_SoundName);
    // The result points into m_SoundList, so it holds only while that list is unchanged; of equal
    // names the first wins.
    if (found != m_SoundList.end())
        return &found->m_Audio;
    Log::Error(Format("Cant Find Sound:{0}", name));
    return nullptr;
}

std::vector<std::string> UISoundManager::SoundList() const
{
    std::vector<std::string> names{"No Audio"};
    std::ranges::transform(m_SoundList, std::back_inserter(names), &UISoundSettings::m_SoundName);
    return names;
}

}  // namespace grumm
