#pragma once

#include "pack/source/Document.h"

#include <functional>
#include <string_view>

namespace pack {

// Holds a document to the game's class descriptions, as the game will read it (engine/assets/Document.h): the keys of
// objects, the classes of components and data assets, their fields and the types of the values. Fails at the first
// mistake, with a nearby name where one is likely meant. The names it uses of other sources (assets, themed paths,
// layers, text ids and sprites) become references of the job, which the packer looks for once everything is packed.
// A layer written by its name becomes its number. Does nothing when the job has no class descriptions.
void CheckDocument(Job& job, const std::string& name, Node& body);

// Holds a document that has no "type" to the fields of the class named `type`, as CheckDocument holds one that has.
void CheckDocumentAs(Job& job, const std::string& name, Node& body, std::string_view type);

// As the game reads a document: a template is a map with none of the keys of other data, or with some of an object's.
bool IsTemplate(const Node& body);

// Calls `visit` with each component of the class `type` on a scene's objects, their children, and the objects of a
// list of them.
void ForEachComponent(const Node& node, std::string_view type, const std::function<void(const Node&)>& visit);

}  // namespace pack
