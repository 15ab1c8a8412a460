// The rules read what a board template does from a table; the templates are
// what the game plays. This holds the two together.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/avatar/PieceReconstruct.h"
#include "game/elements/Door.h"
#include "game/elements/EndPrefab.h"
#include "game/elements/IceCube.h"
#include "game/elements/Key.h"
#include "game/elements/Teleporter.h"
#include "game/level/LevelAssets.h"
#include "game/rules/level/LevelBoard.h"

namespace {

using namespace Ashgrove::Rules;

// What the template's components make of a cell.
std::optional<TemplateTraits> TraitsOfComponents(Engine::GameObject& go) {
    // The checks run in order and the first component found decides the feature. Ice, pads and the
    // end carry no number, so their value is 0.
    if (go.GetComponent<Ashvale::MeChanics::IceCube>()) return TemplateTraits{Feature::Ice, 0};
    if (go.GetComponent<Teleporter>()) return TemplateTraits{Feature::Pad, 0};
    if (go.GetComponent<EndPrefab>()) return TemplateTraits{Feature::End, 0};
    // A piece's value is its PieceValue, while doors and keys below give their linkIndex, so a
    // changed number in a template shows up as well as a changed component.
    if (auto* piece = go.GetComponent<Ashgrove::Avatar::PieceReconstruct>())
        return TemplateTraits{Feature::Piece, piece->PieceValue};
    if (auto* door = go.GetComponent<Door>()) return TemplateTraits{Feature::Door, door->linkIndex};
    if (auto* key = go.GetComponent<Key>()) return TemplateTraits{Feature::Key, key->linkIndex};
    // A template with none of these components has no traits, and the table must then have no
    // entry for it either.
    return std::nullopt;
}

TEST(RulesTemplates, EveryLegendTemplateDoesWhatTheRulesThink) {
    Engine::LogCapture quiet;
    Content::RegisterAll();
    Engine::World world;
    int checked = 0;
    for (const LevelSettings* level : LevelAssets::Shipped().Levels()) {
        const MapGeneratorSettings* legend = level->MapSettings();
        ASSERT_NE(legend, nullptr);
        // The ground and teleporter rows are held apart from Prefabs(), so they are put in first.
        // The pointers refer into the legend, which must stay unchanged while they are used.
        std::vector<const ColorPrefabRelation*> rows{&legend->Ground(), &legend->Teleporter()};
        for (const auto& row : legend->Prefabs()) rows.push_back(&row);
        for (const ColorPrefabRelation* row : rows) {
            if (row->IsEmpty()) continue;
            Engine::GameObject* go = world.Instantiate(row->Prefab());
            ASSERT_NE(go, nullptr) << row->Prefab();
            const auto fromComponents = TraitsOfComponents(*go);
            const auto fromTable = TraitsOfTemplate(row->Prefab());
            // This has to stop the test on a mismatch: the block below checks only fromTable
            // before it dereferences both.
            ASSERT_EQ(fromComponents.has_value(), fromTable.has_value()) << row->Prefab();
            if (fromTable) {
                EXPECT_EQ(fromComponents->feature, fromTable->feature) << row->Prefab();
                EXPECT_EQ(fromComponents->value, fromTable->value) << row->Prefab();
            }
            ++checked;
        }
    }
    // Rows are counted per level, so a template used by two levels counts twice. The floor keeps
    // the test from passing when few or no rows were reached.
    EXPECT_GE(checked, 13);
}

}  // namespace
