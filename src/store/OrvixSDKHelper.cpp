/*
 * Lists the component's fields in its description, and answers GameSettings while the stored sound
 * setting is Unknown.
 */
#include "store/OrvixSDKHelper.h"

namespace grumm {

DESCRIBE(OrvixSDKHelper)
{
    FIELD(m_AudioSetting);
    FIELD(debugOperator);
    FIELD(debugAudioOverride);
    FIELD(debugAudioOverrideEnabled);
}

OrvixSDKHelper::eAudioSetting OrvixSDKHelper::AudioSetting() const
{
    return m_AudioSetting == eAudioSetting::Unknown ? eAudioSetting::GameSettings : m_AudioSetting;
}

}  // namespace grumm
