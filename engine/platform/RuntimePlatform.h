#pragma once

namespace eng {

// The platform the program runs on. Desktop builds report their desktop platform; tests and
// the autopilot may pretend to be a phone to exercise touch paths.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

}  // namespace eng
