#pragma once

#include "track/pieces/splines/SplineExtensions.h"

namespace grumm {

// A kit spline that belongs to something.
template <class TOwner>
class SplineTBase : public KitSpline {
public:
    // Adds this spline and each T that joins lead to, once. Given an owner, only its splines are added or followed.
    template <class T>
    void FindAllConnectedSplines(std::vector<Ref<T>>& uniqueSet, const Ref<TOwner>& restrictToOwner)
    {
        if (const Ref<T> self = Cast<T>(this)) {
            if (std::ranges::find(uniqueSet, self) != uniqueSet.end())
                return;
            if (IsWithin(restrictToOwner))
                uniqueSet.push_back(self);
        }
        for (const Ref<ControlPoint>& point : GetComponentsInChildren<ControlPoint>(Inactive::Include)) {
            for (const Ref<ControlPoint>& other : point->Counterparts()) {
                if (const Ref<T> next = other->GetSpline().As<T>(); next && next->IsWithin(restrictToOwner))
                    next->FindAllConnectedSplines(uniqueSet, restrictToOwner);
            }
        }
    }

    template <class T>
    std::vector<Ref<T>> FindAllConnectedSplines(const Ref<TOwner>& restrictToOwner)
    {
        std::vector<Ref<T>> found;
        FindAllConnectedSplines(found, restrictToOwner);
        return found;
    }

    Ref<TOwner> owner;

protected:
    // Makes an empty spline a straight of 10 m along +Z.
    void AddDefaultControlPoints()
    {
        Add()->GetTransform().SetLocalPosition(kZero);
        Add()->GetTransform().SetLocalPosition({0, 0, 10});
    }

private:
    bool IsWithin(const Ref<TOwner>& restriction) const { return !restriction || owner == restriction; }
};

}  // namespace grumm
