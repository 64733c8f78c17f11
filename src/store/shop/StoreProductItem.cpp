/*
 * Hands the screen that places a product widget its labels and buttons, and switches its optional
 * parts on and off. Buttons are looked up under their root on first request and then kept, and a
 * label is looked up through its button in the same way. The buy button, the collect button and
 * the first of the pair share one kept slot, while the second of the pair has its own. The Show
 * methods switch a root on or off and then write the captions through those same getters.
 */
#include "store/shop/StoreProductItem.h"

#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "store/shop/OptionalParts.h"

namespace grumm {

using OptionalParts::Show;

namespace {

// Once something is kept, the second argument is no longer looked at, so a later call with another
// root still returns the first find. A search that finds nothing leaves the slot null and runs
// again on the next call.
template <class T>
const Ref<T>& KeepFirst(Ref<T>& kept, const Ref<ScenePart>& under)
{
    // Inactive objects are included, so a button can be fetched and captioned while its root is
    // still switched off.
    if (!kept)
        kept = under->GetComponentInChildren<T>(Inactive::Include);
    return kept;
}

}  // namespace

DESCRIBE(StoreProductItem)
{
    FIELD(productImage);
    FIELD(costIcon);
    FIELD(costText);
    FIELD(m_ProductName);
    FIELD(m_ProductNamedDescription);
    FIELD(m_ProductUnnamedDescription);
    FIELD(m_ProductUpgradeDescription);
    FIELD(m_ProductAmount);
    FIELD(m_BuyButtonRoot);
    FIELD(m_CollectButtonRoot);
    FIELD(m_DoubleButtonRoot);
    FIELD(productLongDescriptionButton);
    FIELD(upgradeBackground);
    FIELD(upgradeButtons);
}

const Ref<Label>& StoreProductItem::ProductName() const
{
    Show(m_ProductName, true);
    return m_ProductName;
}

const Ref<Label>& StoreProductItem::ProductNamedDescription() const
{
    Show(m_ProductNamedDescription, true);
    return m_ProductNamedDescription;
}

const Ref<Button>& StoreProductItem::BuyButton()
{
    return KeepFirst(_buyButton1, m_BuyButtonRoot);
}

const Ref<Button>& StoreProductItem::CollectButton()
{
    return KeepFirst(_buyButton1, m_CollectButtonRoot);
}

const Ref<Button>& StoreProductItem::DoubleButtonA()
{
    return KeepFirst(_buyButton1, m_DoubleButtonRoot->GetTransform().Find("ButtonA"));
}

const Ref<Button>& StoreProductItem::DoubleButtonB()
{
    return KeepFirst(_buyButton2, m_DoubleButtonRoot->GetTransform().Find("ButtonB"));
}

// Asking for a label also settles which button is kept, as the search starts from the button.
const Ref<Label>& StoreProductItem::BuyButtonLabel()
{
    return KeepFirst(_buyButton1Label, BuyButton());
}

const Ref<Label>& StoreProductItem::CollectButtonLabel()
{
    return KeepFirst(_buyButton1Label, CollectButton());
}

const Ref<Label>& StoreProductItem::DoubleButtonALabel()
{
    return KeepFirst(_buyButton1Label, DoubleButtonA());
}

const Ref<Label>& StoreProductItem::DoubleButtonBLabel()
{
    return KeepFirst(_buyButton2Label, DoubleButtonB());
}

// The base name "gems" gives "gems_buyButton" and "gems_descButton".
void StoreProductItem::SetNames(std::string_view baseName)
{
    m_BuyButtonRoot->SetName(Format("{0}_buyButton", baseName));
    if (productLongDescriptionButton)
        productLongDescriptionButton->GetObject().SetName(Format("{0}_descButton", baseName));
}

void StoreProductItem::enableUpgradeBars(bool enabled, int level)
{
    Show(upgradeBackground, enabled);
    // With five segments and level 2, segments 0 and 1 show and the other three are hidden. When
    // disabled, every segment is hidden whatever the level.
    for (int i = 0; i < std::ssize(upgradeButtons); ++i)
        Show(upgradeButtons[i], enabled && i < level);
}

void StoreProductItem::enableLongDescriptionButton(bool enabled)
{
    if (!enabled)
        return;
    Show(productLongDescriptionButton, true);
    productLongDescriptionButton->OnClicked().Add(this, &StoreProductItem::openPrizeMenu);
}

void StoreProductItem::ShowBuyButton(bool show, std::string_view text)
{
    Show(m_BuyButtonRoot, show);
    if (!text.empty())
        BuyButtonLabel()->SetText(text);
}

void StoreProductItem::ShowDoubleButton(bool show, std::string_view textA, std::string_view textB)
{
    Show(m_DoubleButtonRoot, show);
    // The first text alone decides whether the two labels are written.
    if (textA.empty())
        return;
    DoubleButtonALabel()->SetText(textA);
    DoubleButtonBLabel()->SetText(textB);
}

}  // namespace grumm
