#pragma once

#include "base/SingletonComponent.h"
#include "ui/framework/WidgetTypes.h"

#include <functional>
#include <memory>

namespace grumm {

class BadgeComponent;

// Count markers on the buttons that lead to something new. A path is a chain of hops, each a button on a panel, from
// the first menu button down to the new thing itself; every hop's button carries a badge while the path is stored, and
// tapping the button at its end removes the path. Paths that share a hop share one badge, which shows how many pass
// through it. Badges are attached whenever a panel is shown.
//
//     BadgeManager::Instance()->AddPath("MainMenu", "Leaderboards", BadgeManager::EBadgeType::BasicBadge)
//         ->AddPath("InnerSocialMenu", "Gifts")->AddPath("Gifts", Format("GiftEntry_{0}", index))->FinalizePath();
class BadgeManager : public SingletonComponent<BadgeManager> {
    TYPE(BadgeManager, SingletonComponent<BadgeManager>);

public:
    ENUM(EBadgeType, BasicBadge);

    class BadgePath;
    using BadgePathPtr = std::shared_ptr<BadgePath>;

    // One hop of a path.
    struct ScreenButtonReferenceWithCallback {
        // A button on a panel, shared by every stored path that names it.
        class ScreenButtonReference {
        public:
            ScreenButtonReference(std::string screenName, std::string buttonName)
                : ScreenName(std::move(screenName)), ButtonName(std::move(buttonName))
            {
            }

            // Whether at least one of its paths shows it.
            bool IsActive() const;
            // The badge components named ButtonName below the panel, inactive ones included, each made active or
            // not by IsActive. Every call searches anew.
            const std::vector<Ref<BadgeComponent>>& m_BadgeComponent();
            // The paths through it, less one when any of them hides it.
            int RefCount() const;
            bool HasPaths() const { return !_refCountList.empty(); }
            void AddRef(const BadgePathPtr& path);
            void RemoveRef(const BadgePath& path);

            // The shared reference of that screen and button, which now counts the path too.
            static std::shared_ptr<ScreenButtonReference>
            MergeScreenReference(const std::shared_ptr<ScreenButtonReference>& reference, const BadgePathPtr& path);

            bool operator==(const ScreenButtonReference& other) const
            {
                return ButtonName == other.ButtonName && ScreenName == other.ScreenName;
            }

            std::string ScreenName;
            std::string ButtonName;

        private:
            std::vector<Ref<BadgeComponent>> _badgeComponent;
            std::vector<std::weak_ptr<BadgePath>> _refCountList;
        };
        using ReferencePtr = std::shared_ptr<ScreenButtonReference>;
        // Whether the hop's badge shows for this path. It may outlive its maker: capture a Ref, not `this`.
        using IsBadgeVisible = std::function<bool(const ScreenButtonReference&)>;

        bool operator==(const ScreenButtonReferenceWithCallback& other) const { return *ScreenRef == *other.ScreenRef; }

        ReferencePtr ScreenRef;
        IsBadgeVisible IsActiveCallback;
    };
    using ScreenButtonReference = ScreenButtonReferenceWithCallback::ScreenButtonReference;
    using IsBadgeVisible = ScreenButtonReferenceWithCallback::IsBadgeVisible;

    class BadgePath : public std::enable_shared_from_this<BadgePath> {
    public:
        explicit BadgePath(EBadgeType type) : BadgeType(type) {}

        // One more hop, after the others.
        BadgePathPtr AddPath(std::string screenName, std::string buttonName, IsBadgeVisible callback = {});
        // Stores the path, unless an equal one is stored, and shares its hops with the stored paths.
        void FinalizePath();

        void PanelEnabled(const Ref<Panel>& panel);
        void RefreshBadgeVisibility();
        void RemoveAllBadges();
        // The handler of a click on a badge at the end of the path.
        void PathCleared(const Ref<BadgeComponent>& badge);
        // True for a reference that is not on the path; else whether no hop up to it hides it.
        bool IsActive(const ScreenButtonReference& reference) const;

        bool operator==(const BadgePath& other) const { return Path == other.Path; }

        std::vector<ScreenButtonReferenceWithCallback> Path;
        std::vector<Ref<BadgeComponent>> _endOfPath;
        EBadgeType BadgeType;
    };

    // A new path of one hop, not yet stored.
    BadgePathPtr AddPath(std::string screenName, std::string buttonName, EBadgeType type, IsBadgeVisible callback = {});
    // Every path handles the panel as if it had just been shown.
    void RefreshBadgesForScreen(const Ref<Panel>& panel);
    void RefreshBadgeVisibility();
    // Removes the first stored path equal to it, and its badges.
    void RemoveBadgePath(const BadgePath& path);
    void StorePath(const BadgePathPtr& path);
    bool HasMatchingPath(const BadgePath& path) const;
    const std::vector<BadgePathPtr>& Paths() const { return _paths; }

    // The authored badge that is copied for each button.
    Ref<SceneObject> basicBadge;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnPanelEnabled(const Ref<Panel>& panel) { RefreshBadgesForScreen(panel); }

    std::vector<BadgePathPtr> _paths;
};

}  // namespace grumm
