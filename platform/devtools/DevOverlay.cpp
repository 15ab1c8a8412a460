/*
 * Draws developer panels over the game with Dear ImGui and gathers recent log lines for them. Open
 * hooks a sink into the engine's log, so lines collect even while nothing is shown; ImGui itself
 * waits for EnsureStarted, reached when a visible overlay first gets an event or a frame.
 * HandleEvent feeds input to ImGui and tells the caller whether to keep it from the game. Draw
 * then builds the window anew, the chosen tab reading the world, the settings store or log_
 * directly. Close undoes both halves, and the destructor calls it.
 */
#include "platform/devtools/DevOverlay.h"

#include <SDL.h>
#include <cxxabi.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"

namespace Platform {
namespace {

// "Ashgrove::Core::InputSystem" rather than the mangled name.
std::string TypeName(const std::type_info& type) {
    // The demangler allocates its result with malloc, so free has to release it. When it fails,
    // the mangled name is shown instead.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

DevOverlay& TheDevOverlay() {
    static DevOverlay overlay;
    return overlay;
}

DevOverlay::~DevOverlay() { Close(); }

void DevOverlay::Open() {
    // A second call while the sink is in place adds no other, which would store every line twice.
    if (sinkId_ < 0)
        sinkId_ = Engine::Log::AddSink([this](const Engine::LogLine& line) {
            // With 400 lines kept, the 401st goes in and the oldest drops out, so a long session
            // does not grow the log.
            log_.push_back(line);
            while (log_.size() > kLogLines) log_.pop_front();
        });
    // An unset variable leaves visible_ as it was; a value other than 1 hides the overlay.
    if (const char* on = std::getenv("ASHGROVE_DEV_OVERLAY")) visible_ = std::string(on) == "1";
}

// The sink's lambda holds `this`, so it has to be removed before the overlay dies. A second call
// finds sinkId_ at -1 and started_ false, and does nothing.
void DevOverlay::Close() {
    if (sinkId_ >= 0) Engine::Log::RemoveSink(sinkId_);
    sinkId_ = -1;
    if (started_) {
        // Backends go first: the ImGui context they were attached to has to outlive them.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    started_ = false;
}

bool DevOverlay::EnsureStarted(SDL_Window* window) {
    // Both outcomes stick. A failed start is not tried again, so its warning is logged once rather
    // than every frame; a missing window or GL context sets neither flag, and the next call tries
    // afresh.
    if (started_ || failed_) return started_;
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!window || !context) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the game
    // With keyboard navigation on, a focused overlay window claims the keyboard, and HandleEvent
    // then holds keys back from the game.
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 6.f;
    style.FrameRounding = 4.f;
    style.Colors[ImGuiCol_WindowBg].w = 0.92f;
    if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL3_Init("#version 330")) {
        Engine::Log::Warning("The developer overlay cannot be drawn");
        ImGui::DestroyContext();
        failed_ = true;
        return false;
    }
    started_ = true;
    return true;
}

bool DevOverlay::HandleEvent(const SDL_Event& event, SDL_Window* window) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1) {
        // A held key sends repeats, which would make the overlay flicker. They still count as
        // handled, so the game does not see them.
        if (!event.key.repeat) visible_ = !visible_;
        return true;
    }
    if (!visible_ || !EnsureStarted(window)) return false;
    // ImGui gets the event whoever ends up owning it. The capture flags read below were worked out
    // at the last NewFrame, so they describe the interface as it stood before this event.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void DevOverlay::Draw(Engine::World& world) {
    if (!visible_ || !EnsureStarted(SDL_GL_GetCurrentWindow())) return;
    // The backends go before ImGui::NewFrame, which needs the display size and time step that the
    // SDL one supplies.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    // Place and size apply only at the window's first appearance. Later it stays where it was
    // dragged, until the game ends, as no ini file stores it.
    ImGui::SetNextWindowPos(ImVec2(16.f, 120.f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420.f, 540.f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Developer (F1)")) {
        const Engine::TimeState& t = world.time();
        ImGui::Text("Scene \"%s\"  frame %llu  clock %.2f s  scale %.2f", world.activeSceneName().c_str(),
                    static_cast<unsigned long long>(t.frameCount), t.time, static_cast<double>(t.timeScale));
        ImGui::Text("%.1f frames a second", static_cast<double>(ImGui::GetIO().Framerate));
        const bool demoOffered = world.Find("GUI_Demo") != nullptr;
        if (demoOffered) ImGui::Checkbox("Demo window", &showDemo_);
        if (ImGui::BeginTabBar("panels")) {
            if (ImGui::BeginTabItem("Scene")) {
                DrawSceneTree(world);
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Settings")) {
                DrawSettings();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Log")) {
                DrawLog();
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
        ImGui::End();
        if (demoOffered && showDemo_) ImGui::ShowDemoWindow(&showDemo_);
    } else {
        // ImGui requires End even when Begin returns false, as it does for a collapsed window; the
        // demo window is then left out too.
        ImGui::End();
    }

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawSceneTree(Engine::World& world) {
    ImGui::BeginChild("tree");
    for (Engine::GameObject* root : world.RootObjects()) DrawObject(*root);
    ImGui::EndChild();
}

void DevOverlay::DrawObject(Engine::GameObject& go) {
    // Every node shares the labels "node" and "active", so the object's address keeps their ids
    // apart. As the id does not depend on the name, a renamed object stays unfolded.
    ImGui::PushID(&go);
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    // A leaf has no arrow but counts as open, so its checkbox and position still show.
    if (go.transform().childCount() == 0 && go.components().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1.f));
    const bool open = ImGui::TreeNodeEx("node", flags, "%s%s", go.name().c_str(), go.survivesLoads() ? "  (kept)" : "");
    // The checkbox that can change this state comes later, so both tests agree and the colour
    // stack stays balanced.
    if (!go.activeInHierarchy()) ImGui::PopStyleColor();
    if (open) {
        bool active = go.activeSelf();
        if (ImGui::Checkbox("active", &active)) go.SetActive(active);
        const Engine::Vector3 p = go.transform().position();
        ImGui::SameLine();
        ImGui::TextDisabled("at (%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                            static_cast<double>(p.z));
        for (const auto& c : go.components()) {
            ImGui::BulletText("%s%s", TypeName(typeid(*c)).c_str(), c->enabled() ? "" : "  (off)");
        }
        // Children may change while drawn (the checkbox above): copy first.
        const Engine::Transform::ChildList children = go.transform().children();
        for (Engine::Transform* child : children) DrawObject(child->gameObject());
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::DrawSettings() {
    Engine::SettingsStore& store = Engine::PlayerPrefs::Store();
    ImGui::TextWrapped("%s", store.file().empty() ? "(kept in memory)" : store.file().string().c_str());
    // With exceptions turned off, text that does not parse yields a discarded value; that is no
    // object, so the panel ends after the path.
    const nlohmann::json all = nlohmann::json::parse(store.ToJson(), nullptr, false);
    if (!all.is_object()) return;
    if (ImGui::BeginTable("settings", 3, ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) {
        ImGui::TableSetupColumn("key");
        ImGui::TableSetupColumn("kind", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("value");
        ImGui::TableHeadersRow();
        // The store keeps each kind of value in its own table of keys.
        for (const auto& [kind, table] : all.items()) {
            if (!table.is_object()) continue;
            for (const auto& [key, value] : table.items()) {
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                ImGui::TextUnformatted(key.c_str());
                ImGui::TableSetColumnIndex(1);
                ImGui::TextDisabled("%s", kind.c_str());
                ImGui::TableSetColumnIndex(2);
                // Strings appear without JSON's quotes; other values take their JSON form, such as
                // true or 0.5.
                const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
                ImGui::TextWrapped("%s", text.c_str());
            }
        }
        ImGui::EndTable();
    }
}

void DevOverlay::DrawLog() {
    ImGui::Checkbox("follow", &followLog_);
    ImGui::SameLine();
    if (ImGui::Button("clear")) log_.clear();
    ImGui::BeginChild("log", ImVec2(0.f, 0.f), true, ImGuiWindowFlags_HorizontalScrollbar);
    for (const Engine::LogLine& line : log_) {
        if (line.level == Engine::LogLevel::Warning)
            ImGui::TextColored(ImVec4(1.f, 0.75f, 0.3f, 1.f), "%s", line.text.c_str());
        else
            ImGui::TextUnformatted(line.text.c_str());
    }
    // Coming after the last line, this brings it to the bottom edge (1.0) on each frame, so
    // scrolling up by hand holds only with "follow" off.
    if (followLog_) ImGui::SetScrollHereY(1.f);
    ImGui::EndChild();
}

}  // namespace Platform
