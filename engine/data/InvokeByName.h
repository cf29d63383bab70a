#pragma once
// Delayed calls by method name, for data and level scripts that name a method rather than hold a
// function: InvokeByName(door, "Open", 1.5f) is Component::Invoke with the registered Open().

#include <string_view>

namespace eng {

class Component;

/// Calls the registered no-argument method of that name on component after delay seconds of
/// scaled time (a delayed call under that name, so CancelInvoke("Open") cancels it). Returns
/// false, with a logged error naming the nearest method, when there is no such method.
bool InvokeByName(Component* component, std::string_view method, float delay);
/// The same, again every rate seconds.
bool InvokeRepeatingByName(Component* component, std::string_view method, float delay, float rate);

}  // namespace eng
