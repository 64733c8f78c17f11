#pragma once

#include "pack/source/Files.h"
#include "pack/source/Node.h"

#include <map>
#include <memory>

namespace pack {

// The game's class descriptions, as grumm-classes writes them: what the packer checks scenes, templates and tables
// against without linking the game. engine/core/Fields.h (ShapeOf) tells the shapes of fields.
class Classes {
public:
    struct Field {
        Node m_Shape;
        std::string m_Names;  // what a text in it names: "text", "sprite", "themed", "layer", or nothing
        Node m_Range;         // [min, max] of the numbers it holds, or nothing
    };

    struct Class {
        std::string m_Name;
        const Class* m_Base = nullptr;
        bool m_IsComponent = false;
        bool m_IsAsset = false;
        std::map<std::string, Field> m_Fields;  // inherited ones too
        std::vector<std::string> m_Methods;     // those that a scene may bind a handler to, inherited ones too

        bool IsA(const Class& other) const;
    };

    // A record of the back end's, which a catalogue such as the store's gives by its tag under "$classname".
    struct WireRecord {
        std::vector<std::string> m_Fields;
        std::map<std::string, std::string, std::less<>> m_Types;  // "bool", "integer", "number" or "text", where known
        std::string m_Kind;                                       // "price" or "reward" of a store item, or nothing
        // The tag of the record that a map without one is read as, by the field that holds it, alone or in a list;
        // "$classname" where the game reads such a map as nothing.
        std::map<std::string, std::string, std::less<>> m_Records;
    };

    // Throws when the file cannot be read or is not such a file.
    static std::shared_ptr<const Classes> Load(const Path& file);

    const Path& File() const { return m_File; }
    // The shape of an object's "layer": {"layer": {name: number}}, with the names that the game gives its layers.
    const Node& LayerShape() const { return m_LayerShape; }
    // By its name or qualified name, as the game finds a class. Null when there is none, or when two share the name.
    const Class* Find(std::string_view name) const;
    // The names that a misspelt one might have meant.
    std::vector<std::string> Names() const;
    // Every method that some class offers to be bound, once each.
    const std::vector<std::string>& Methods() const { return m_Methods; }
    // By its tag; null when there is none.
    const WireRecord* FindWire(std::string_view tag) const;
    const std::vector<std::string>& WireTags() const { return m_WireTags; }
    // The sprite of a store item's icon, by the name that the item gives it ("Icon_" and its name's first part).
    std::string StoreIcon(const std::string& generated) const;
    // The text id of a boost's title, by the id that its tile makes from its name ("Store_" and the whole name).
    std::string StoreText(const std::string& generated) const;

private:
    Path m_File;
    Node m_LayerShape;
    std::map<std::string, Class, std::less<>> m_ByName;
    std::map<std::string, const Class*, std::less<>> m_ByQualifiedName;
    std::map<std::string, int, std::less<>> m_Uses;  // how many classes bear each short name
    std::vector<std::string> m_Methods;
    std::map<std::string, WireRecord, std::less<>> m_Wire;
    std::vector<std::string> m_WireTags;
    std::map<std::string, std::string, std::less<>> m_StoreIcons;
    std::map<std::string, std::string, std::less<>> m_StoreTexts;
};

// The nearest of the candidates to a misspelt name, or empty when none is near enough to be meant.
std::string Nearest(std::string_view name, const std::vector<std::string>& candidates);
// ", did you mean 'X'?" for the nearest, or nothing.
std::string Suggest(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace pack
