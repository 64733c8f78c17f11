#pragma once

#include "track/pieces/TrackRefConnectionPoint.h"

// What the connection points of pieces and of references have in common. Each is a child object, named and numbered by
// its place in the list of its direction. An index of -1 is the end of the list.
namespace grumm::ConnectionPointList {

inline std::string NameOf(TrackConnectionDirection direction, int id)
{
    return Format("{0} {1}", direction, id);
}

template <class Point>
void Renumber(const std::vector<Ref<Point>>& points, int startingIndex)
{
    for (int index = startingIndex; index < std::ssize(points); ++index)
        points.at(index)->SetConnectionId(index);
}

template <class Point, class Owner>
Ref<Point> Add(std::vector<Ref<Point>>& points, int index, Owner& owner, TrackConnectionDirection direction,
               const Ref<Transform>& group)
{
    if (index == -1)
        index = static_cast<int>(points.size());
    if (index < 0 || index > std::ssize(points))
        throw std::out_of_range("There is no place for " + NameOf(direction, index));
    const Ref<Point> point = SceneObject::Create(NameOf(direction, index), group)->AddComponent<Point>();
    point->Setup(owner, direction, index);
    points.insert(points.begin() + index, point);
    Renumber(points, index);
    return point;
}

template <class Point>
void Remove(std::vector<Ref<Point>>& points, int index)
{
    if (index == -1 && points.empty())
        return;
    if (index == -1)
        index = static_cast<int>(points.size()) - 1;
    DestroyNow(points.at(index)->GetObject());
    points.erase(points.begin() + index);
    Renumber(points, index);
}

template <class Point>
std::vector<Ref<Point>> Both(std::vector<Ref<Point>> inputs, const std::vector<Ref<Point>>& outputs)
{
    inputs.insert(inputs.end(), outputs.begin(), outputs.end());
    return inputs;
}

}  // namespace grumm::ConnectionPointList
