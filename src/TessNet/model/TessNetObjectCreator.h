#pragma once

#include "TessNet/model/TessNetSerialisable.h"

namespace TessNetClient {

// The reply factory. It knows every reply, error and nested record by its exact class tag, and no request. Its table
// stands beside the classes, in wire/ReplyTable.cpp.
class TessNetObjectCreator {
public:
    // A new, unfilled object; null for an unknown tag.
    static Shared<TessNetObject> CreateObject(std::string_view tag);
    static std::vector<std::string> Tags();
};

}  // namespace TessNetClient
