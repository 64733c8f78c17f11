/*
 * Links pieces output to input and keeps the splines of built pieces joined along the same links.
 * A link is a pair of TrackConnectionPoints that point at each other. A single link is joined and
 * undone from its output's side, so the input operations hand over to the piece at the other end.
 * Links may exist before the pieces are built: JoinSplines then does nothing, and
 * ReconnectInstance can make the joins later from the links. The search for pieces to link asks
 * the references whether they fit but measures between instances, so it needs both.
 */
#include "base/math/GeometryExtensions.h"
#include "base/scene/TransformExtensions.h"
#include "track/pieces/ConnectionPointList.h"
#include "track/pieces/TrackBase.h"

namespace grumm {
namespace {

// In world space, read from the instance, so the piece must be built or this throws
// std::out_of_range.
Vec3 AlignmentEnd(const TrackConnectionPoint& point)
{
    return point.GetRefConnectionPoint().alignmentSplineCP->Position();
}

void AddPairsInRange(TrackBase& from, TrackBase& to, float maxDistance, bool skipConnected,
                     std::vector<TrackBase::ConnectionDistancePair>& pairs)
{
    for (const Ref<TrackConnectionPoint>& output : from.outputConnections) {
        for (const Ref<TrackConnectionPoint>& input : to.inputConnections) {
            // With `skipConnected`, one taken end is enough to drop the pair. CanConnectOutputTo
            // refuses unbuilt pieces, so AlignmentEnd finds an instance on both sides.
            const bool isTaken = skipConnected && (output->HasConnection() || input->HasConnection());
            if (isTaken || !from.CanConnectOutputTo(output->connectionId(), to, input->connectionId()))
                continue;
            if (const float distance = Distance(AlignmentEnd(*output), AlignmentEnd(*input)); distance < maxDistance)
                pairs.push_back({from, to, output->connectionId(), input->connectionId(), distance});
        }
    }
}

bool IsBuilt(const TrackBase& track)
{
    return track.HasReference() && track.HasInstance();
}

}  // namespace

TrackConnectionPoints& TrackBase::GetConnections(Direction direction)
{
    // This is the list itself and not a copy: AddConnectionPoint and RemoveConnectionPoint change
    // the piece through it.
    return direction == Direction::Input ? inputConnections : outputConnections;
}

TrackConnectionPoints TrackBase::GetAllConnectionPoints() const
{
    return ConnectionPointList::Both(inputConnections, outputConnections);
}

int TrackBase::GetNumActiveConnections(Direction dir)
{
    const auto isLinked = [](const Ref<TrackConnectionPoint>& point) { return point->HasConnection(); };
    return static_cast<int>(std::ranges::count_if(GetConnections(dir), isLinked));
}

void TrackBase::ConnectOutput(int outputId, TrackBase& target, int targetInputId)
{
    // Both ids are looked up before anything is undone, so a wrong one throws with the old links
    // intact.
    TrackConnectionPoint& output = *outputConnections.at(outputId);
    TrackConnectionPoint& input = *target.inputConnections.at(targetInputId);
    // TrackConnectionPoint::ConnectTo overwrites `other` without telling a former partner, which
    // would go on pointing here. Both ends are therefore freed first.
    DisconnectOutput(outputId);
    target.DisconnectInput(targetInputId);
    output.ConnectTo(input);
    JoinSplines(output);
}

void TrackBase::ConnectInput(int inputId, TrackBase& target, int targetOutputId)
{
    target.ConnectOutput(targetOutputId, *this, inputId);
}

void TrackBase::JoinSplines(const TrackConnectionPoint& output)
{
    // A link with an unbuilt end is left unjoined and stays valid; ReconnectInstance can join it
    // once both pieces have an instance.
    const Ref<TrackConnectionPoint>& input = output.other;
    if (input && output.parentTrack->HasInstance() && input->parentTrack->HasInstance())
        output.GetRefConnectionPoint().ConnectTo(input->GetRefConnectionPoint(), JoinSync::None, JoinHeading::Sharp);
}

void TrackBase::ReconnectInstance()
{
    // Clearing the instance first means that the joins at its connections afterwards come from the
    // piece's links alone.
    _instance->DisconnectAll();
    for (const Ref<TrackConnectionPoint>& input : inputConnections) {
        // A join is made from an output, so for an input it starts at the neighbour's point.
        if (input->HasConnection())
            JoinSplines(*input->other);
    }
    for (const Ref<TrackConnectionPoint>& output : outputConnections)
        JoinSplines(*output);
}

void TrackBase::DisconnectOutput(int outputId)
{
    TrackConnectionPoint& output = *outputConnections.at(outputId);
    // The spline join has to go before the link: after output.Disconnect() the point no longer
    // counts as connected, and the join would be left behind.
    if (HasInstance() && output.HasConnection())
        _instance->DisconnectOutput(outputId);
    output.Disconnect();
}

void TrackBase::DisconnectInput(int inputId)
{
    // The output is held in a Ref of its own because DisconnectOutput clears this input's `other`
    // on the way. A free input is left alone, but an unknown id still throws.
    if (const Ref<TrackConnectionPoint> output = inputConnections.at(inputId)->other)
        output->parentTrack->DisconnectOutput(output->connectionId());
}

void TrackBase::Disconnect(Direction dir, int index)
{
    if (dir == Direction::Input)
        DisconnectInput(index);
    else
        DisconnectOutput(index);
}

void TrackBase::DisconnectAll()
{
    for (const Direction direction : kConnectionDirections) {
        for (int index = 0; index < std::ssize(GetConnections(direction)); ++index)
            Disconnect(direction, index);
    }
}

bool TrackBase::CanConnectOutputTo(int outputId, const TrackBase& target, int targetInputId) const
{
    // The built checks come first because `_refTrack` is used right after them. It is the
    // references that decide the fit, not the instances.
    return IsBuilt(*this) && IsBuilt(target) &&
           _refTrack->CanConnectOutputTo(outputId, target._refTrack, targetInputId);
}

bool TrackBase::CanConnectInputTo(int inputId, const TrackBase& target, int targetOutputId) const
{
    return target.CanConnectOutputTo(targetOutputId, *this, inputId);
}

void TrackBase::FindConnectedTracks(Tracks& found)
{
    FindLinkedTracks(kConnectionDirections, found);
}

void TrackBase::FindConnectedTracks(Direction direction, Tracks& found)
{
    FindLinkedTracks({&direction, 1}, found);
}

void TrackBase::FindLinkedTracks(std::span<const Direction> directions, Tracks& found)
{
    // `found` is also the record of visited pieces, which ends the walk on a closed circuit: three
    // pieces linked in a ring give three entries. If the caller passes a list that already holds
    // this piece, nothing is added.
    if (std::ranges::find(found, Ref(this)) != found.end())
        return;
    found.emplace_back(this);
    for (const Direction direction : directions) {
        for (const Ref<TrackConnectionPoint>& point : GetConnections(direction)) {
            if (point->HasConnection())
                point->other->parentTrack->FindLinkedTracks(directions, found);
        }
    }
}

TrackBase::Tracks TrackBase::GetAllAdjacentTrack() const
{
    // Links are not merged, so a neighbour that is linked at two connections is listed twice.
    Tracks adjacent;
    for (const Ref<TrackConnectionPoint>& point : GetAllConnectionPoints()) {
        if (point->HasConnection())
            adjacent.push_back(point->other->parentTrack);
    }
    return adjacent;
}

Ref<TrackConnectionPoint> TrackBase::AddConnectionPoint(Direction direction, int index)
{
    using Transform_FindOrCreateChildTransform::FindOrCreateChildTransform;
    if (!_connectionsGroup)
        _connectionsGroup = FindOrCreateChildTransform(GetTransform(), kGroupName_ConnectionPoints);
    return ConnectionPointList::Add(GetConnections(direction), index, *this, direction, _connectionsGroup);
}

void TrackBase::RemoveConnectionPoint(Direction dir, int index)
{
    TrackConnectionPoints& points = GetConnections(dir);
    // The link is undone while the point still has its id, so that the right neighbour lets go.
    // Disconnect does not understand -1, so the last index is worked out here: 2 for three points.
    // An empty list is passed over because Disconnect would throw.
    if (!points.empty())
        Disconnect(dir, index == -1 ? static_cast<int>(points.size()) - 1 : index);
    ConnectionPointList::Remove(points, index);
}

void TrackBase::MatchConnectionCount(Direction dir, size_t count)
{
    // Points come and go at the end of the list, so those that stay keep their ids and links:
    // going from four to two removes ids 3 and then 2.
    while (GetConnections(dir).size() < count)
        AddConnectionPoint(dir);
    while (GetConnections(dir).size() > count)
        RemoveConnectionPoint(dir);
}

void TrackBase::UpdateConnectionPointIndexes(Direction dir, int startingIndex)
{
    ConnectionPointList::Renumber(GetConnections(dir), startingIndex);
}

void TrackBase::UpdateConnectionTransforms()
{
    // AlignToInput works from the transforms written here, so they must be current before it is
    // called.
    for (const Ref<TrackConnectionPoint>& point : GetAllConnectionPoints()) {
        const auto [position, rotation] = GetConnectionPosRot(point->direction, point->connectionId());
        point->GetTransform().SetPositionAndRotation(position, rotation);
    }
}

std::vector<TrackBase::ConnectionDistancePair>
TrackBase::FindAllConnectionsWithinRange(const Tracks& tracks, float maxDistance, bool skipConnected)
{
    std::vector<ConnectionDistancePair> pairs;
    for (const Ref<TrackBase>& target : tracks) {
        // The piece itself is left out, so its own output is never paired with its own input. The
        // target's kind is asked once here, before its connections are compared pair by pair.
        if (target.Get() != this && IsBuilt(*this) && _refTrack->CanConnectToType(target->_refTrack))
            AddPairsInRange(*this, *target, maxDistance, skipConnected, pairs);
    }
    return pairs;
}

void TrackBase::AutoConnectOutputs(float maxDistance, const std::optional<Tracks>& tracks)
{
    if (!HasInstance()) {
        Log::Warning("[TrackBuilder] Instance needs building to auto connect", &GetObject());
        return;
    }
    const Tracks candidates = tracks ? *tracks : World::FindComponents<TrackBase>();
    for (const ConnectionDistancePair& pair : FindAllConnectionsWithinRange(candidates, maxDistance, true)) {
        // The pairs were collected before any link was made, so an earlier turn of this loop may
        // have taken an end. If output 0 is paired with inputs 0 and 1, the first pair is linked
        // and the second passed over, even when it is nearer.
        if (!outputConnections[pair.outputId]->HasConnection() &&
            !pair.input->inputConnections[pair.inputId]->HasConnection())
            ConnectOutput(pair.outputId, *pair.input, pair.inputId);
    }
}

void TrackBase::AlignToInput(int inputId)
{
    const TrackConnectionPoint& input = *inputConnections.at(inputId);
    if (!input.HasConnection())
        return;
    // This carries the input's world pose onto the output's. Without rotation, an output at x = 10
    // and an input at x = 4 give a shift of 6, so a piece at x = 5 lands at x = 11. The matrix
    // acts in world space, hence its rotation goes on the left below. Only the transform is moved
    // here; OnTrackMoveCompleted is still up to the caller.
    const Mat4 move = input.other->GetTransform().LocalToWorld() * input.GetTransform().WorldToLocal();
    Transform& piece = GetTransform();
    piece.SetPositionAndRotation(MultiplyPoint(move, piece.Position()),
                                 Normalized(Matrix44_GetRotation::GetRotation(move)) * piece.Rotation());
}

}  // namespace grumm
