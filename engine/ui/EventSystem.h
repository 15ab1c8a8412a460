#pragma once
// One selected object, navigation and submit events, and pointer (mouse and
// touch) hover, press, click, drag and scroll with hit testing against the
// canvases' graphics.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerInput.h"

namespace Engine {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int canvasIndex = 0;
};

class EventSystem : public Component {
public:
    // The event system that is enabled now (the last one enabled), or null.
    static EventSystem* current();

    Ref<GameObject> firstSelectedGameObject;
    float dragThreshold = 10.f;  // pixels before a press becomes a drag
    bool showSelectionHighlight = true;
    PointerInput input;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one (null to clear),
    // notifying their select and deselect handlers.
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return selecting_; }

    // A move or submit to the selected object; false when nobody took it.
    bool Move(MoveDirection dir);
    bool Submit();

    // Graphics under a point (screen pixels from the lower left), topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    GameObject* Raycast(Vector2 screenPoint) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Reads `input` and sends the pointer events; Update calls it.
    void ProcessPointers();

    // Called at the start of every ProcessPointers to fill `input`, for every
    // event system (each scene brings its own); empty by default, so tests and
    // hosts that write `input` themselves keep what they wrote.
    using PointerSource = std::function<void(PointerInput&)>;
    static void SetPointerSource(PointerSource source);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the entered object and its ancestors
    };

    void Pointer(PointerState& st, Vector2 position, bool pressed, bool released, bool hovers);
    void UpdateHover(PointerState& st, GameObject* over);
    void Press(PointerState& st, GameObject* over);
    void Drag(PointerState& st);
    void Release(PointerState& st, GameObject* over);

    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool mouseWasDown_ = false;
    PointerState mouse_;
    std::map<int, PointerState> touches_;
};

}  // namespace Engine
