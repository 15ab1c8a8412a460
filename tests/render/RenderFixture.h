/*
 * Lets render tests set up a small scene and read back the draw list made from it. SetUp makes the
 * camera before the test body, Put adds objects that share one mesh, and Build runs over the world
 * as it stands at that moment, so a test places its objects before calling it.
 */
#pragma once
// A world with a camera at the origin looking along +z, and helpers to put
// meshes in front of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace RenderTests {

// Built on the first call and handed to every caller after that, so a change to it reaches later
// tests too. The eight corners give it the extent of a unit cube, but the indices hold a single
// triangle and there are no normals.
inline std::shared_ptr<Engine::Mesh> UnitCube() {
    static std::shared_ptr<Engine::Mesh> cube = [] {
        auto m = std::make_shared<Engine::Mesh>();
        m->name = "TestCube";
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) m->positions.emplace_back(x, y, z);
        m->indices = {0, 1, 2};
        return m;
    }();
    return cube;
}

inline std::shared_ptr<Engine::Material> Solid(Engine::Color c) {
    auto m = std::make_shared<Engine::Material>("Lit");
    m->SetColor("_Color", c);
    return m;
}

class RenderWorld : public ::testing::Test {
protected:
    // A derived fixture with its own SetUp has to call this one before it touches `camera`.
    void SetUp() override {
        Engine::GameObject& go = world.CreateGameObject("Main Camera");
        camera = &go.AddComponent<Engine::Camera>();
        camera->isMain = true;
        camera->fieldOfView = 60.f;
        camera->nearClip = 0.1f;
        camera->farClip = 100.f;
    }

    // `at` is local to `parent` when one is given. Passing the same material pointer to several
    // calls makes those renderers share it.
    Engine::MeshRenderer& Put(const std::string& name, Engine::Vector3 at, std::shared_ptr<Engine::Material> m,
                              Engine::Transform* parent = nullptr) {
        Engine::GameObject& go = world.CreateGameObject(name, parent);
        go.transform().SetLocalPosition(at);
        auto& r = go.AddComponent<Engine::MeshRenderer>();
        r.mesh = UnitCube();
        r.SetSharedMaterial(std::move(m));
        return r;
    }

    Engine::DrawList Build() {
        Engine::DrawList list;
        builder.Build(world, 16.f / 9.f, list);
        return list;
    }

    Engine::World world;
    Engine::Camera* camera = nullptr;
    Engine::DrawListBuilder builder;
};

}  // namespace RenderTests
