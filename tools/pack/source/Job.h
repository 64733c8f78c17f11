#pragma once

#include "pack/source/Files.h"
#include "pack/source/Node.h"

#include <map>
#include <memory>

namespace pack {

class Classes;

// A name that a source uses and another provides, which is looked for once every source is packed. A source also
// mentions what it makes that others look for by kind: a "made layer" by its themed path, a "made template" (a
// template or a model, which "from" may name) by its resource path.
struct Mention {
    // "asset" (a resource path), "asset:Class" (one of an asset's class), "template" (one that "from" names), "themed",
    // "layer", "text" or "sprite"
    std::string m_Kind;
    std::string m_Name;
    Place m_Place;
    std::string m_By;  // the document that refers, by its resource path, where it is known
};

// The conversion of one source file. A converter reads and writes only through its job: that is how the packer learns
// what to redo after an edit, and how nothing is written for a source that fails.
class Job {
public:
    // The source is given from the first root. Included files are looked for under each root in turn.
    Job(std::vector<Path> roots, std::string source);

    const std::string& Source() const { return m_Source; }
    const std::vector<Path>& Roots() const { return m_Roots; }
    Path SourceFile() const { return m_Roots.front() / m_Source; }
    Place Where() const { return Place::In(SourceFile().string()); }

    // These take a path from the root, and blame the given place when nothing is there.
    Path Locate(const std::string& path, const Place& blame);
    std::string Read(const Path& file, const Place& blame);
    // The files of a folder that have the extension, in order of name.
    std::vector<Path> List(const Path& folder, std::string_view extension);

    // Adds a file to the data, by its path from there.
    void Emit(const std::string& path, std::string bytes);

    // The game's class descriptions, for the checks of documents; null when the packer was given none.
    void UseClasses(std::shared_ptr<const Classes> classes) { m_Classes = std::move(classes); }
    const Classes* GetClasses();
    void Refer(std::string kind, std::string name, const Place& place, std::string by = {})
    {
        m_Mentions.push_back({std::move(kind), std::move(name), place, std::move(by)});
    }

    const std::map<std::string, uint64_t>& Inputs() const { return m_Inputs; }
    const std::vector<Mention>& Mentions() const { return m_Mentions; }
    const std::map<std::string, std::string>& Outputs() const { return m_Outputs; }

private:
    void DependOn(const Path& path) { m_Inputs.try_emplace(path.string(), StampOf(path)); }

    std::vector<Path> m_Roots;
    std::string m_Source;
    std::map<std::string, uint64_t> m_Inputs;
    std::map<std::string, std::string> m_Outputs;
    std::shared_ptr<const Classes> m_Classes;
    std::vector<Mention> m_Mentions;
};

}  // namespace pack
