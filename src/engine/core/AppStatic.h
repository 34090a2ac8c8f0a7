#pragma once

#include <functional>
#include <memory>

namespace Detail {
void AtTeardown(std::function<void()> reset);
// Runs the resets, latest first. Called by the engine after the last scene object is gone.
void ResetAppStatics();
}  // namespace Detail

// Static state that lasts as long as the app: default-constructed on first use and dropped when the engine is torn
// down, so that one process can run many apps in turn. Every mutable static is one of these or a Ref.
// The first use must be on the main thread.
//
//     inline static AppStatic<int> mCurrentDayLightState;
template <class T>
class AppStatic {
public:
    T& operator*() {
        if (!value) {
            value = std::make_unique<T>();
            Detail::AtTeardown([this] { value.reset(); });
        }
        return *value;
    }
    T* operator->() { return &**this; }

private:
    std::unique_ptr<T> value;
};
