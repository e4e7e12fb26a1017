#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace test {

// A component that writes every engine callback it receives into a shared list as
// "<label>.<callback>", so a test can assert the exact order.
class CallRecorder : public eng::Component {
public:
    CallRecorder(std::vector<std::string>& calls, std::string label)
        : _calls(&calls), _label(std::move(label)) {}

protected:
    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnStart() override { Record("OnStart"); }
    void OnUpdate() override { Record("OnUpdate"); }
    void OnFixedUpdate() override { Record("OnFixedUpdate"); }
    void OnLateUpdate() override { Record("OnLateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnApplicationFocus(bool focused) override {
        Record(focused ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)");
    }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

private:
    void Record(const char* callback) { _calls->push_back(_label + "." + callback); }

    std::vector<std::string>* _calls;
    std::string _label;
};

}  // namespace test
