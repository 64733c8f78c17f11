#pragma once

#include "TessNet/model/Messages.h"

#include <span>

// The document in which a batch travels, and its reply comes back: {"r": [first,second]}.
namespace grumm::Envelope {

using Batch = std::span<const Shared<TessNetRequest>>;

// Also empties each request's response and error.
std::string Write(Batch requests);

// Gives the reply's elements to the requests in order. Requests past the last element stay without an outcome; when
// the reply cannot be understood, each that has none yet gets an error. Throws for an element that cannot be read.
void Read(const std::string& reply, Batch requests);

// Gives one shared error to every request that has no outcome.
void FillRequestsWithErrors(Batch requests, std::string_view message);

}  // namespace grumm::Envelope
