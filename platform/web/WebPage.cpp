#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTraversal.h"
#include "platform/audio/AudioDevice.h"

namespace Platform::Web {
namespace {

Engine::World* g_world = nullptr;
long g_frames = 0;
double g_workMs = 0.0;  // a running mean of the game's work per frame
std::string g_answer;  // the last answer handed to the page, alive until the next question

std::string PathOf(const Engine::GameObject& go) {
    std::string path = go.name();
    for (Engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

void FrameDrawn(double workMs) {
    g_workMs = g_frames == 0 ? workMs : g_workMs * 0.95 + workMs * 0.05;
    if (++g_frames > 1) return;
    EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
    });
}

namespace Page {
void Attach(Engine::World& world) { g_world = &world; }
}  // namespace Page

}  // namespace Platform::Web

extern "C" {

// Every drawn interface graphic, in drawing order: its object's path, its
// text when it is a label, whether a button or a switch (toggle) takes
// clicks there, and its rectangle in drawable pixels with the origin at the
// top left (as the page measures). Also the screen's size in those pixels
// and the active scene.
EMSCRIPTEN_KEEPALIVE const char* ashgrove_describe_screen() {
    using namespace Platform::Web;
    nlohmann::json out;
    out["scene"] = g_world ? g_world->activeSceneName() : "";
    const Engine::Vector2 screen = Engine::UiScreen::Size();
    out["width"] = screen.x;
    out["height"] = screen.y;
    out["audioDevice"] = Platform::AudioDevice::IsOpen();
    out["frames"] = g_frames;
    out["workMsPerFrame"] = g_workMs;
    out["realTime"] = g_world ? g_world->time().unscaledTime : 0.0;
    out["gameTime"] = g_world ? g_world->time().time : 0.0;
    nlohmann::json graphics = nlohmann::json::array();
    if (g_world) {
        for (const Engine::CanvasGraphic& cg : Engine::CollectCanvasGraphics(*g_world)) {
            if (!cg.hasRect || !cg.graphic) continue;
            const Engine::GameObject& go = cg.graphic->gameObject();
            nlohmann::json g;
            g["path"] = PathOf(go);
            g["canvas"] = cg.canvasIndex;
            if (auto* text = dynamic_cast<const Engine::Text*>(cg.graphic)) g["text"] = text->text;
            if (auto* button = go.GetComponent<Engine::Button>()) g["button"] = button->IsInteractable();
            if (auto* toggle = go.GetComponent<Engine::Toggle>()) g["toggle"] = toggle->IsInteractable();
            Engine::UiRectF r = cg.screenRect;
            if (cg.clip) r = r.Intersect(*cg.clip);
            g["x"] = r.min.x;
            g["y"] = screen.y - r.max.y;
            g["w"] = r.width();
            g["h"] = r.height();
            g["alpha"] = cg.groupAlpha;
            graphics.push_back(std::move(g));
        }
    }
    out["graphics"] = std::move(graphics);
    g_answer = out.dump();
    return g_answer.c_str();
}

// One scene object by name or path: whether it exists and is active in the
// hierarchy, and its world position.
EMSCRIPTEN_KEEPALIVE const char* ashgrove_find_object(const char* nameOrPath) {
    using namespace Platform::Web;
    nlohmann::json out;
    Engine::GameObject* go = g_world && nameOrPath ? g_world->Find(nameOrPath) : nullptr;
    out["found"] = go != nullptr;
    if (go) {
        out["active"] = go->activeInHierarchy();
        const Engine::Vector3 p = go->transform().position();
        out["position"] = {p.x, p.y, p.z};
    }
    g_answer = out.dump();
    return g_answer.c_str();
}

// The stored settings as the game keeps them.
EMSCRIPTEN_KEEPALIVE const char* ashgrove_stored_settings() {
    Platform::Web::g_answer = Engine::PlayerPrefs::Store().ToJson();
    return Platform::Web::g_answer.c_str();
}

}  // extern "C"
