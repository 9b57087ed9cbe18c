// The render phase: every camera in depth order draws its renderers sorted by layer, order and z, then
// the screen pass (UI) is drawn and the frame presented. Rendering only reads transforms.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Camera;

class RenderSystem {
 public:
  // Registers the resource loaders and the render-phase systems (particles, drawing). Idempotent.
  static void Start();
  // Draws every camera and the screen pass, then presents (on a window). Runs in EnginePhase::Render.
  static void RenderFrame();
  // Draws one camera's world into its target texture, or the current output when it has none.
  static void RenderCamera(Camera& camera);
  // Saves a PNG of the next rendered frame, before it is presented; done, when given, learns whether the
  // file was written.
  static void RequestScreenshot(std::string file, std::function<void(bool written)> done = {});
  // Draws the current state again and saves it; false and a log line on failure.
  static bool SaveScreenshotNow(const std::string& file);

 private:
  static void DrawToOutput();
};

}  // namespace engine
