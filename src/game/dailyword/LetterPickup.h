#pragma once

#include "game/pickups/PickupBase.h"
#include "track/builder/views/ILoadPresentMessages.h"

namespace grumm {

// Shows the letter of the daily word that was next when it appeared. Collecting it counts whichever is next by then.
class LetterPickup : public PickupBase, public ILoadPresentMessages {
    TYPE(LetterPickup, PickupBase);

public:
    // A to Z, in either case.
    void SetLetter(char letter);
    void DisableAllCharacters();

    void OnWillPresentForLoad() override;
    void OnDidPresentForLoad() override { ShowOnly(currentLetterId); }
    void RunValidation() override;

private:
    using Models = std::array<Ref<SceneObject>, 26>;
    static constexpr int kNoLetter = -1;

    void OnCreated() override;
    void OnActivated() override;
    Models FindModels() const;
    void ShowOnly(int letterId);

    Ref<Transform> letterModelRoot;  // the name of each child ends in its letter

    Models letters;
    int currentLetterId = kNoLetter;
};

}  // namespace grumm
