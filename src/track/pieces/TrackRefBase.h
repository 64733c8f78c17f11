#pragma once

#include "track/pieces/TrackRefConnectionPoint.h"

namespace engine {
class MeshRenderer;
}

namespace grumm {

// Marks an object of a reference that instances do without.
class TrackChildInfo : public Component {
    TYPE(TrackChildInfo, Component);

public:
    bool ignore = false;
};

// The geometry of a track piece: alignment splines (its centre line), lane splines, and a connection point for each
// entry and exit, from left to right. It runs along +Z. A reference is a template that pieces and layers name; the copy
// that a piece builds from it, its instance, is told apart by having an owner.
class TrackRefBase : public Component {
    TYPE(TrackRefBase, Component);

public:
    ENUM(TrackRefType, Reference, Instance);
    ENUM(SplineType, Alignment, Lane);

    static constexpr int MaxSplineVisibility = 2;
    // A direct child group that references may carry; nothing is placed in it.
    static constexpr std::string_view kGroupName_Lanes = "Lane Splines";

    TrackRefType trackRefType() const { return owner ? TrackRefType::Instance : TrackRefType::Reference; }
    TrackRefConnectionPoints& GetConnections(TrackConnectionDirection dir);
    // Inputs, then outputs.
    TrackRefConnectionPoints GetAllConnectionPointRefs() const;

    // These append the splines that the connection points and their joins lead to, alignment before lanes. Restricted,
    // the search of an instance does not go on into its neighbours.
    void FindAllConnectedSplines(TrackRefSplines& splines, bool restrictToThisTrack) const;
    TrackRefSplines& FindConnectedAlignmentSplines(TrackRefSplines& foundSplines, bool restrictToThisTrack) const;
    TrackRefSplines& FindConnectedLaneSplines(TrackRefSplines& foundSplines, bool restrictToThisTrack) const;
    // All of its own.
    TrackRefSplines Splines() const;
    Ref<TrackRefSpline> FindSpline(std::string_view name) const;
    void RefreshAllMySplines();

    // Each check logs only what it finds first.
    virtual bool ValidateSetupForReference(bool logErrors);
    bool AreAllConnectionsSetup(bool logErrors) const;
    bool AreSplineNamesUnique(bool logErrors) const;

    virtual bool CanConnectOutputTo(int outputId, const Ref<TrackRefBase>& target, int targetInputId);
    virtual bool CanConnectTo(const Ref<TrackRefBase>& target) { return CanConnectToType(target); }
    virtual bool CanConnectToType(const Ref<TrackRefBase>& target);
    void ConnectOutputTo(int outputId, TrackRefBase& target, int targetInputId, JoinSync syncMode,
                         JoinHeading headingMode);
    void DisconnectOutput(int outputId);
    void DisconnectAll();

    // A new piece of the right kind, with this reference.
    virtual Ref<TrackBase> CreateTrackPiece();
    void FinaliseForReference();
    // Makes a fresh copy the instance of a piece: it owns its splines, and loses its guides and ignored children.
    virtual void FinaliseForInstance(const Ref<TrackBase>& newOwner);

    // The rest is for authoring.

    // A new, numbered reference with its groups and one connection point each way.
    template <std::derived_from<TrackRefBase> T>
    static Ref<T> Create(std::string_view name)
    {
        const Ref<T> made = SceneObject::Create(Format("{0} {1}", name, World::FindComponents<T>().size() + 1))
                                ->template AddComponent<T>();
        made->CreateLayout();
        return made;
    }

    bool hasSplineGuideGroup() const { return bool(_splineGuideGroup); }
    bool hasSplineGroup() const { return bool(_splineGroup); }
    // Where the guide meshes and the splines of a type lie. Both are made when they are missing.
    Ref<Transform> GuideGroup(SplineType type);
    Ref<Transform> SplineGroup(SplineType type);

    TrackRefSplines CreateSplinesFromGuides(SplineType type, bool flippedDirection, bool destroyExisting);
    // A spline for each triangle strip, joined to the others wherever their control points meet.
    TrackRefSplines CreateSplinesFromTriStrips(std::span<const Ref<MeshRenderer>> splineGuides, bool flippedDirection);
    void OrientSplineCPsToCurve();
    // Names each spline for the ends that it has: "Align I:A O:A", "Lane I:A0 O:B0".
    void NameSplines();

    // An index of -1 is the end of the list.
    Ref<TrackRefConnectionPoint> AddConnectionPoint(TrackConnectionDirection dir, int index = -1);
    void RemoveConnectionPoint(TrackConnectionDirection dir, int index = -1);
    void UpdateConnectionPointIndexes(TrackConnectionDirection dir, int startingIndex);
    void UpdateConnectionPointPositions();
    // The input that a spline's first control point belongs to, or the output of a last one; -1 otherwise.
    int FindConnectionId(const ControlPoint& cp) const;
    // From 0, which draws everything, to MaxSplineVisibility.
    void SetSplineVisibility(int level);

    Ref<TrackBase> owner;
    TrackRefConnectionPoints inputs;
    TrackRefConnectionPoints outputs;

private:
    void CreateLayout();
    Ref<Transform> GuideRoot();
    Ref<Transform> SplineRoot();

    Ref<Transform> _splineGuideGroup;
    Ref<Transform> _alignmentSplineGuideGroup;
    Ref<Transform> _laneSplineGuideGroup;
    Ref<Transform> _splineGroup;
    Ref<Transform> _alignmentSplineGroup;
    Ref<Transform> _laneSplineGroup;
    Ref<Transform> _refConnectionGroup;
    Ref<Transform> _lanesGroup;
};

}  // namespace grumm
