/*
 * Carries calls from the game to the Android push plug-in and its answers back. Requests go out
 * through Call, by class and method name. Answers arrive at the ADMReceiver component, which logs
 * them and hands them to the callbacks kept in s_Listeners. Initialize has to run before any
 * answer can arrive, since it makes that receiver.
 */
#include "services/notifications/ADM.h"

#include "engine/core/Host.h"
#include "engine/device/Plugins.h"

namespace grumm {
namespace {

constexpr std::string_view kMessagingClass = "com.quillwort.push.Messaging";
constexpr std::string_view kNotificationsClass = "com.quillwort.push.NotificationManager";

struct Listeners {
    Ref<ADMReceiver> receiver;
    ADM::TextCallback error;
    ADM::MessageCallback message;
    ADM::TextCallback registered;
    ADM::TextCallback unregistered;
};

Static<Listeners> s_Listeners;

// Without plug-ins the result is a null Json. The queries below rely on that: null is neither true
// nor a string, so they answer false and none.
Json Call(std::string_view method, const Json::Elements& arguments = {}, std::string_view className = kMessagingClass)
{
    Plugins* plugins = Host::Find<Plugins>();
    return plugins ? plugins->Call(className, method, arguments) : Json();
}

// The callback is a copy, since it may replace itself.
void Pass(ADM::TextCallback callback, const std::string& id)
{
    if (callback)
        callback(id);
}

}  // namespace

void ADM::Initialize()
{
    // The receiver is remembered, so further calls make no second one. The plug-in finds it by the
    // object's name, which therefore has to stay as it is.
    if (Host::Find<Plugins>() && !s_Listeners->receiver)
        s_Listeners->receiver = SceneObject::Create("ADMReceiver")->AddComponent<ADMReceiver>();
}

void ADM::ShowToast(std::string_view message)
{
    Call("showToast", {Json(message)});
}

void ADM::Register()
{
    Call("register");
}

void ADM::Unregister()
{
    Call("unregister");
}

bool ADM::IsRegistered()
{
    // Only a JSON true counts; the text "true" or a null reads as not registered.
    return Call("isRegistered") == Json(true);
}

std::optional<std::string> ADM::GetRegistrationId()
{
    const Json id = Call("getRegistrationId");
    return id.IsString() ? std::optional(id.AsString()) : std::nullopt;
}

void ADM::ClearAllNotifications()
{
    Call("clearAllNotifications", {}, kNotificationsClass);
}

void ADM::SetNotificationsEnabled(bool enabled)
{
    Call("setNotificationsEnabled", {Json(enabled)});
}

void ADM::SetErrorCallback(TextCallback callback)
{
    // There is one callback of each kind, so setting one replaces the last, and an empty one turns
    // it off.
    s_Listeners->error = std::move(callback);
}

void ADM::SetMessageCallback(MessageCallback callback)
{
    s_Listeners->message = std::move(callback);
}

void ADM::SetRegisteredCallback(TextCallback callback)
{
    s_Listeners->registered = std::move(callback);
}

void ADM::SetUnregisteredCallback(TextCallback callback)
{
    s_Listeners->unregistered = std::move(callback);
}

// The plug-in calls these by name, so renaming a method here cuts off its answers.
DESCRIBE(ADMReceiver)
{
    METHOD(OnError);
    METHOD(OnMessage);
    METHOD(OnRegistered);
    METHOD(OnUnregistered);
}

void ADMReceiver::OnError(const std::string& id)
{
    Log::Info("[AndroidDeviceMessaging] Error: " + id);
    Pass(s_Listeners->error, id);
}

void ADMReceiver::OnMessage(const std::string& text)
{
    Log::Info("[AndroidDeviceMessaging] Message: " + text);
    // Copied for the same reason as in Pass: a callback that sets a new one would otherwise
    // destroy itself while it runs.
    if (const ADM::MessageCallback callback = s_Listeners->message) {
        // Text that does not parse and JSON that is no object, such as [1], both reach the
        // callback as null.
        const Json message = Json::Parse(text).value_or(Json());
        callback(message.IsObject() ? message : Json());
    }
}

// Whoever has the registration id can push to this device, so it stays out of the log.
void ADMReceiver::OnRegistered(const std::string& id)
{
    Log::Info("[AndroidDeviceMessaging] Registered: (hidden)");
    Pass(s_Listeners->registered, id);
}

void ADMReceiver::OnUnregistered(const std::string& id)
{
    Log::Info("[AndroidDeviceMessaging] Unregistered: (hidden)");
    Pass(s_Listeners->unregistered, id);
}

}  // namespace grumm
