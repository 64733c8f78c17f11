#pragma once

#include "metagame/badges/BadgeManager.h"

namespace grumm {

// A widget that can carry a badge: a copy of the manager's badge on one of its corners, showing how many paths pass
// through it. Bind OnClick to the widget's click; screens that select the widget without one call it too.
class BadgeComponent : public Component {
    TYPE(BadgeComponent, Component);

public:
    ENUM(EBadgeLocation, None = -1, TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3);
    using Reference = BadgeManager::ScreenButtonReference;

    bool IsActive() const { return _isActive; }
    // That of the reference that attached the badge; 0 without one.
    int BadgeCount() const;
    // Does nothing when it has a badge already or sits nowhere.
    void AttachBadge(const Ref<Widget>& parent, BadgeManager::EBadgeType type,
                     const std::shared_ptr<Reference>& reference, bool active);
    void RemoveBadge();
    void MakeActive(bool active);
    bool HasBadge() const { return bool(m_badgeInstance); }
    // Runs OnClear once, while the badge shows.
    void OnClick();

    EBadgeLocation m_badgeLocation = EBadgeLocation::TopRight;
    std::string BadgeIdentifier;  // the object's name when left empty
    int xOffset = 0;
    int yOffset = 0;              // downwards
    Ref<Tween> m_scaleComponent;  // plays only while there is a badge
    Callback<const Ref<BadgeComponent>&> OnClear;

    const Ref<SceneObject>& BadgeInstance() const { return m_badgeInstance; }

private:
    void OnCreated() override;
    void OnActivated() override { UpdateBadgeAttachmentPosition(); }
    void OnFrame() override;

    void UpdateBadgeAttachmentPosition();
    void UpdateCountLabel();
    void UpdateTweenState();
    void UpdateTweenState_NextFrame();

    std::shared_ptr<Reference> _badgeRef;
    Ref<SceneObject> m_badgeInstance;
    Ref<Widget> m_badgeWidget;
    Ref<Label> m_countLabel;
    bool _isActive = false;
};

}  // namespace grumm
