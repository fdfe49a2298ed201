#include "terminal/renderer.h"

namespace vexlin {

Renderer::Renderer(TerminalStyle) {}
std::string Renderer::render(const Screen&, bool) { return {}; }
void Renderer::invalidate() {}

}  // namespace vexlin
