// Graphics of a canvas tree in drawing order (depth first, siblings in order), active and enabled only.
#pragma once
#include <vector>

namespace engine {

class Canvas;
class Graphic;

void CollectGraphics(const Canvas* canvas, std::vector<Graphic*>& out);

}  // namespace engine
