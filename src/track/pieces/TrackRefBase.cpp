/*
 * Holds the splines and connections of a reference, checks that they are set up well enough for
 * building, and prepares a copy to serve as a piece's instance. The splines are not stored as a
 * list: they are gathered by walking from the connection points, so one that no connection leads
 * to is not seen by the checks or the finalising steps. Validation stops at the first mistake of
 * each kind and logs it if asked. What depends on the kind of reference is left to derived
 * classes.
 */
#include "track/pieces/TrackRefBase.h"

#include "track/pieces/ConnectionPointList.h"
#include "track/pieces/TrackBase.h"

namespace grumm {
namespace {

// The mistakes below are what follows the reference's name in the error; empty when there is none.

std::string_view MistakeInLanes(const TrackRefConnectionPoint& point)
{
    for (int lane = 0; lane < point.laneCount(); ++lane) {
        const Ref<TrackRefSpline> spline = point.GetLane(lane);
        // The empty test comes first, so that two unset lanes are reported as not set up and not
        // as a lane used twice.
        if (!spline)
            return "'s lanes are not all setup.";
        if (spline == point.GetAlignment())
            return " cannot re-use alignment spline as lane spline";
        for (int other = 0; other < point.laneCount(); ++other) {
            if (other != lane && point.GetLane(other) == spline)
                return " cannot re-use lane splines.";
        }
    }
    return {};
}

std::string_view MistakeInPoint(const TrackRefConnectionPoint& point, const Transform& reference, float& previousX)
{
    if (!point.alignmentSplineCP)
        return " alignment spline is not set.";
    // The position is taken in the reference's own space, so where the reference stands in the
    // scene does not matter.
    const float x = reference.InverseTransformPoint(point.alignmentSplineCP->Position()).x;
    // `previousX` is replaced by this point's x while the old value is compared. Equal values
    // pass: -2, 0, 0 is accepted, while -2, 1, 0 is refused at the third point.
    if (x < std::exchange(previousX, x))
        return " TrackGeneration expects connection order to be left to right, left most being positioned further down "
               "the x axis. ";
    return MistakeInLanes(point);
}

std::string_view MistakeInNames(const TrackRefSplines& splines)
{
    for (const Ref<TrackRefSpline>& spline : splines) {
        const std::string& name = spline->Name();
        if (!name.starts_with("Align") && !name.starts_with("Lane"))
            return " must have consistently named splines! Run the 'Name Splines' button";
        // A spline counts itself, so one match is normal and two mean a shared name. This relies
        // on the list holding each spline once.
        if (std::ranges::count(splines, name, [](const Ref<TrackRefSpline>& other) { return other->Name(); }) > 1)
            return " must have uniquely named splines! Run the 'Name Splines' button";
    }
    return {};
}

// Always false.
bool Refuse(const TrackRefBase& reference, std::string_view mistake, const ScenePart& context, bool logErrors)
{
    if (logErrors)
        Log::Error(reference.Name() + std::string(mistake), &context.GetObject());
    return false;
}

void DrawOnlyWhenSelected(KitSpline& spline)
{
    spline.m_Visibility = GizmoVisibility::Selected;
    spline.m_ShowControlPoints = spline.m_ShowOrientation = false;
}

}  // namespace

DESCRIBE(TrackChildInfo)
{
    FIELD(ignore);
}

DESCRIBE(TrackRefBase)
{
    FIELD(owner);
    FIELD(inputs);
    FIELD(outputs);
    FIELD(_splineGuideGroup);
    FIELD(_alignmentSplineGuideGroup);
    FIELD(_laneSplineGuideGroup);
    FIELD(_splineGroup);
    FIELD(_alignmentSplineGroup);
    FIELD(_laneSplineGroup);
    FIELD(_refConnectionGroup);
    FIELD(_lanesGroup);
}

TrackRefConnectionPoints& TrackRefBase::GetConnections(TrackConnectionDirection dir)
{
    return dir == TrackConnectionDirection::Input ? inputs : outputs;
}

TrackRefConnectionPoints TrackRefBase::GetAllConnectionPointRefs() const
{
    return ConnectionPointList::Both(inputs, outputs);
}

void TrackRefBase::FindAllConnectedSplines(TrackRefSplines& splines, bool restrictToThisTrack) const
{
    // Alignment splines are gathered before lanes, and FindSpline returns the first match in that
    // order.
    FindConnectedAlignmentSplines(splines, restrictToThisTrack);
    FindConnectedLaneSplines(splines, restrictToThisTrack);
}

TrackRefSplines& TrackRefBase::FindConnectedAlignmentSplines(TrackRefSplines& foundSplines,
                                                             bool restrictToThisTrack) const
{
    for (const Ref<TrackRefConnectionPoint>& point : GetAllConnectionPointRefs()) {
        if (const Ref<TrackRefSpline> spline = point->GetAlignment())
            spline->FindAllConnectedSplines(foundSplines, point->RestrictToOwnerArgument(restrictToThisTrack));
    }
    return foundSplines;
}

TrackRefSplines& TrackRefBase::FindConnectedLaneSplines(TrackRefSplines& foundSplines, bool restrictToThisTrack) const
{
    for (const Ref<TrackRefConnectionPoint>& point : GetAllConnectionPointRefs()) {
        for (int lane = 0; lane < point->laneCount(); ++lane) {
            if (const Ref<TrackRefSpline> spline = point->GetLane(lane))
                spline->FindAllConnectedSplines(foundSplines, point->RestrictToOwnerArgument(restrictToThisTrack));
        }
    }
    return foundSplines;
}

// The walk is repeated at each call, so the result follows changes to the joins. Keep the list
// when it is needed more than once.
TrackRefSplines TrackRefBase::Splines() const
{
    TrackRefSplines splines;
    FindAllConnectedSplines(splines, true);
    return splines;
}

Ref<TrackRefSpline> TrackRefBase::FindSpline(std::string_view name) const
{
    for (const Ref<TrackRefSpline>& spline : Splines()) {
        if (spline->Name() == name)
            return spline;
    }
    return nullptr;
}

void TrackRefBase::RefreshAllMySplines()
{
    for (const Ref<TrackRefSpline>& spline : Splines())
        spline->Refresh();
}

bool TrackRefBase::ValidateSetupForReference(bool logErrors)
{
    // The connections are checked up front and the result kept, so that a mistake there does not
    // hide one in the names: both are logged in one run.
    const bool areConnectionsSetup = AreAllConnectionsSetup(logErrors);
    return AreSplineNamesUnique(logErrors) && areConnectionsSetup;
}

bool TrackRefBase::AreAllConnectionsSetup(bool logErrors) const
{
    if (inputs.empty())
        return Refuse(*this, " must have input connection points!", *this, logErrors);
    if (outputs.empty())
        return Refuse(*this, " must have output connection points!", *this, logErrors);
    for (const TrackRefConnectionPoints* points : {&inputs, &outputs}) {
        // The order starts afresh for inputs and outputs, and minus infinity lets the first point
        // of each have any x.
        float previousX = -kInfinity;
        for (const Ref<TrackRefConnectionPoint>& point : *points) {
            if (const std::string_view mistake = MistakeInPoint(*point, GetTransform(), previousX); !mistake.empty())
                return Refuse(*this, mistake, *point, logErrors);
        }
    }
    return true;
}

bool TrackRefBase::AreSplineNamesUnique(bool logErrors) const
{
    const std::string_view mistake = MistakeInNames(Splines());
    return mistake.empty() || Refuse(*this, mistake, *this, logErrors);
}

bool TrackRefBase::CanConnectOutputTo(int outputId, const Ref<TrackRefBase>& target, int targetInputId)
{
    // Both sides must accept the other's kind, so a one-sided agreement is not enough. The ids are
    // looked up only after that: a wrong id throws between kinds that fit and merely gives false
    // between those that do not.
    return CanConnectToType(target) && target->CanConnectToType(this) &&
           TrackRefConnectionPoint::AreConnectionsSymetrical(*outputs.at(outputId), *target->inputs.at(targetInputId));
}

// Derived references have to override this, since CanConnectOutputTo asks it of both sides.
bool TrackRefBase::CanConnectToType(const Ref<TrackRefBase>&)
{
    throw std::logic_error("CanConnectToType is not implemented for a reference of no kind");
}

Ref<TrackBase> TrackRefBase::CreateTrackPiece()
{
    throw std::logic_error("CreateTrackPiece is not implemented for a reference of no kind");
}

void TrackRefBase::ConnectOutputTo(int outputId, TrackRefBase& target, int targetInputId, JoinSync syncMode,
                                   JoinHeading headingMode)
{
    outputs.at(outputId)->ConnectTo(*target.inputs.at(targetInputId), syncMode, headingMode);
}

void TrackRefBase::DisconnectOutput(int outputId)
{
    outputs.at(outputId)->Disconnect();
}

void TrackRefBase::DisconnectAll()
{
    for (const TrackConnectionDirection direction : kConnectionDirections) {
        // Inputs are included because a join made from a neighbour's output ends at an input here.
        for (const Ref<TrackRefConnectionPoint>& point : GetConnections(direction))
            point->Disconnect();
    }
}

void TrackRefBase::FinaliseForReference()
{
    for (const Ref<TrackRefSpline>& spline : Splines())
        DrawOnlyWhenSelected(*spline);
}

// Turns a fresh copy of a reference into a piece's instance. The order matters: all splines get
// the plain settings first, the alignment splines then override some of them, and helper objects
// are removed last.
void TrackRefBase::FinaliseForInstance(const Ref<TrackBase>& newOwner)
{
    for (const Ref<TrackRefSpline>& spline : Splines()) {
        spline->owner = this;
        DrawOnlyWhenSelected(*spline);
        spline->m_ShowConnections = false;
    }
    TrackRefSplines alignments;
    // The function returns the list that it was given, so `alignments` has to be a named local
    // that outlives the loop.
    for (const Ref<TrackRefSpline>& spline : FindConnectedAlignmentSplines(alignments, true)) {
        spline->m_Visibility = GizmoVisibility::Always;
        spline->m_ShowConnections = true;
    }
    // The guides go before the children are listed, so the loop below does not meet components
    // that sat under them.
    DestroyNow(GuideRoot()->GetObject());
    for (const Ref<TrackChildInfo>& child : GetComponentsInChildren<TrackChildInfo>()) {
        // The list was taken before the loop began, so destroying one child may take others in it
        // along; the test of `child` passes over those.
        if (child && child->ignore)
            DestroyNow(child->GetObject());
    }
    owner = newOwner;
}

}  // namespace grumm
