/*
 * Keeps one model per letter and shows at most one of them in play. The models are found once on
 * creation, and each activation asks the manager for the current letter. During a load
 * presentation they are all switched on, and currentLetterId then brings back the earlier choice.
 */
#include "game/dailyword/LetterPickup.h"

#include "game/dailyword/LetterPickupManager.h"

namespace grumm {

namespace {

// Gives 2 for 'c' and 'C'. The cast is needed because toupper is undefined for negative char
// values.
int IdOf(char letter)
{
    return std::toupper(static_cast<unsigned char>(letter)) - 'A';
}

}  // namespace

DESCRIBE(LetterPickup)
{
    FIELD(letterModelRoot);
}

void LetterPickup::SetLetter(char letter)
{
    ShowOnly(IdOf(letter));
}

void LetterPickup::DisableAllCharacters()
{
    ShowOnly(kNoLetter);
}

// Leaves currentLetterId alone, so that OnDidPresentForLoad can restore it.
void LetterPickup::OnWillPresentForLoad()
{
    for (const Ref<SceneObject>& model : letters)
        model->SetActive(true);
}

void LetterPickup::RunValidation()
{
    // Must come first, as FindModels dereferences the root.
    if (!letterModelRoot)
        throw ValidationException("LetterModelRoot is not set!", &GetObject());
    const Models models = FindModels();
    for (size_t id = 0; id < models.size(); ++id)
        if (!models[id])
            throw ValidationException(fmt::format("Missing Letter: '{}'", char('A' + id)), &GetObject());
}

void LetterPickup::OnCreated()
{
    Super::OnCreated();
    letters = FindModels();
    DisableAllCharacters();
}

void LetterPickup::OnActivated()
{
    Super::OnActivated();
    if (const LetterPickupManager& word = *LetterPickupManager::Instance(); word.WordActive())
        SetLetter(word.GetCurrentLetter());
    else
        DisableAllCharacters();
}

LetterPickup::Models LetterPickup::FindModels() const
{
    Models models;
    // A name that does not end in a letter from A to Z gives an index outside the array, and at()
    // throws.
    for (const Transform& child : letterModelRoot->Children())
        models.at(size_t(IdOf(child.Name().back()))) = child.GetObject();
    return models;
}

void LetterPickup::ShowOnly(int letterId)
{
    currentLetterId = letterId;
    for (int id = 0; const Ref<SceneObject>& model : letters)
        model->SetActive(id++ == letterId);
}

}  // namespace grumm
