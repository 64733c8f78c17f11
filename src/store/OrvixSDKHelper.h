#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

// What a distribution partner's edition has to say: the mobile operator, and an override of the sound switches.
class OrvixSDKHelper : public SingletonComponent<OrvixSDKHelper> {
    TYPE(OrvixSDKHelper, SingletonComponent<OrvixSDKHelper>);

public:
    ENUM(eAudioSetting, Off, On, GameSettings, Unknown);

    struct Operators {
        static constexpr std::string_view None = "None";
        static constexpr std::string_view Evaluation = "Evaluation";
        static constexpr std::string_view ChinaMobile = "ChinaMobile";
        static constexpr std::string_view ChinaTelecom = "ChinaTelecom";
        static constexpr std::string_view ChinaUnicom = "ChinaUnicom";
    };

    // This edition has no partner.
    std::string_view GetOperator() const { return Operators::None; }
    // Never Unknown.
    eAudioSetting AudioSetting() const;
    void SetAudioSetting(eAudioSetting setting) { m_AudioSetting = setting; }

private:
    eAudioSetting m_AudioSetting = eAudioSetting::Unknown;
    // Values for trying a partner's edition out by hand; the component itself answers as above.
    std::string debugOperator;
    eAudioSetting debugAudioOverride = eAudioSetting::GameSettings;
    bool debugAudioOverrideEnabled = false;
};

}  // namespace grumm
