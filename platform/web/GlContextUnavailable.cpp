// The page draws only into its canvas (the window's WebGL 2 context): there is no
// off-screen context to make.
#include <stdexcept>

#include "platform/render/GlContext.h"

namespace render {

std::unique_ptr<GlContext> GlContext::Headless() {
    throw std::runtime_error("no off-screen drawing in the browser build: the page draws into its canvas");
}
GlContext::~GlContext() = default;
void GlContext::MakeCurrent() const { (void)display_, (void)context_, (void)surface_; }

}  // namespace render
