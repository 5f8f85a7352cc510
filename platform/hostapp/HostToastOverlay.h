#pragma once
// The host's short toast at the bottom of the screen: the last mail, clipboard,
// vibration, store, share or web-page action of the host app, for two seconds.
#include <string>

#include "platform/render/Overlay.h"

namespace hostapp {

class HostUtilities;

class HostToastOverlay : public render::Overlay {
public:
    static constexpr const char* kName = "host toast";
    static constexpr int kLayer = 600;  // above adverts: Android shows toasts over everything

    explicit HostToastOverlay(const HostUtilities& utilities) : utilities_(utilities) {}

    int layer() const override { return kLayer; }
    bool isShown() const override;
    void Draw(render::Painter& painter) override;
    std::string name() const override { return kName; }

    // The text with a line break inside every word longer than lineChars.
    static std::string BreakLongWords(const std::string& text, size_t lineChars);

private:
    const HostUtilities& utilities_;
};

}  // namespace hostapp
