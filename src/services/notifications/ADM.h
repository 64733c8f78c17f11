#pragma once

#include "Prelude.h"

#include <functional>

namespace grumm {

// The bridge to the phone's push-message plug-in. On a host without plug-ins it does nothing, and answers false or
// none.
namespace ADM {

using TextCallback = std::function<void(const std::string&)>;
// The message is a JSON object, or null when it was anything else.
using MessageCallback = std::function<void(const Json&)>;

// Makes the receiver, once.
void Initialize();
void ShowToast(std::string_view message);
void Register();
void Unregister();
bool IsRegistered();
std::optional<std::string> GetRegistrationId();
void ClearAllNotifications();
void SetNotificationsEnabled(bool enabled);

void SetErrorCallback(TextCallback callback);
void SetMessageCallback(MessageCallback callback);
void SetRegisteredCallback(TextCallback callback);
void SetUnregisteredCallback(TextCallback callback);

}  // namespace ADM

// What the plug-in calls back, by the names of its object and its methods.
class ADMReceiver : public Component {
    TYPE(ADMReceiver, Component);

public:
    void OnError(const std::string& id);
    void OnMessage(const std::string& text);
    void OnRegistered(const std::string& id);
    void OnUnregistered(const std::string& id);

private:
    void OnCreated() override { GetObject().KeepOnLoad(); }
};

}  // namespace grumm
