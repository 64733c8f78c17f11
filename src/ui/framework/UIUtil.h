#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

// Everyday operations on tweens, depths and lists. A scene object or any of its components will do for a `part`.
namespace grumm::UIUtil {

ENUM(EPageDirection, PageUp = 1, PageDown = -1);

// On the object and the active ones below it.
void DisableAllTweens(const Ref<ScenePart>& part);
// On the object alone, and of exactly that class.
void DisableAllTweensNotInGroupOfType(const Ref<ScenePart>& part, const Type& type, int group);
// Plays the group's tweens on and below the object from their start, and stops those that would fight them.
void PlayTweenGroup(const Ref<ScenePart>& part, int group);

// Puts a widget just over the nearest one above it, and renumbers those below it.
void SetDepthFromParent(const Ref<Widget>& badgeWidget, int depthOffset);
// Gives the children consecutive depths after that of `lastWidgetParent`, and so on at each level.
void SetDepthFromParent(const Ref<Widget>& lastWidgetParent, const Transform& immediateParent, int depthOffset);
void SetDepthRecursive(const Ref<Widget>& root, int depth);
// Shifts the panel and the active ones below it.
void SetDepthRecursiveOnPanels(const Ref<Panel>& panel, int offset);
void SetLayerRecursive(const Ref<ScenePart>& part, int layer);

// Moves a vertical list by the height of its window; false when it stays where it is.
bool PageUpDownScrollView(EPageDirection direction, const Ref<ScrollCore>& view);

}  // namespace grumm::UIUtil
