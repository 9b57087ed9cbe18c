// The per-frame layout of every root canvas. It visits only what may have to move: a root canvas whose
// size changed (its whole tree), rect transforms that were never laid out (new, loaded or copied), and
// the enabled layout groups and content size fitters, parents first. Rect transform setters lay their
// own subtree out at once, and a Transform moved directly is read back, so nothing else can go stale.
#pragma once

namespace engine {

class ContentSizeFitter;
class LayoutGroup;
class RectTransform;

void RunLayoutPass();

// Registration, while enabled on an active object.
void AddLayoutDriver(LayoutGroup* group);
void RemoveLayoutDriver(LayoutGroup* group);
void AddLayoutDriver(ContentSizeFitter* fitter);
void RemoveLayoutDriver(ContentSizeFitter* fitter);
// A rect transform whose fields the Transform does not show yet, laid out by the next pass.
void AwaitFirstLayout(RectTransform* rt);
void ForgetFirstLayout(RectTransform* rt);

}  // namespace engine
