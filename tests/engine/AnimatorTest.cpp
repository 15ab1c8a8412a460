/*
 * Puts one Animator through its integer, bool, float and trigger parameters and checks the values
 * read back, the change notices and how a trigger is used up.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

using namespace Engine;

TEST(Animator, ParametersNotifyTheirListenersAndTriggersAreConsumedOnce) {
    World world;
    Animator& a = world.CreateGameObject("pose").AddComponent<Animator>();
    std::vector<std::string> changed;
    a.parameterChanged.AddListener([&](const std::string& name) { changed.push_back(name); });

    EXPECT_EQ(a.GetInteger("State"), 0) << "unset parameters read their zero value";
    a.SetInteger("State", 5);
    a.SetBool("slide", true);
    a.SetFloat("blend", 0.5f);
    a.SetTrigger("Open");
    EXPECT_EQ(a.GetInteger("State"), 5);
    EXPECT_TRUE(a.GetBool("slide"));
    EXPECT_FLOAT_EQ(a.GetFloat("blend"), 0.5f);
    // The listener hears names alone, in the order of the sets; the reads in between add nothing.
    EXPECT_EQ(changed, (std::vector<std::string>{"State", "slide", "blend", "Open"}));

    EXPECT_TRUE(a.IsTriggerSet("Open"));
    EXPECT_TRUE(a.ConsumeTrigger("Open"));
    EXPECT_FALSE(a.ConsumeTrigger("Open"));
    a.SetTrigger("Close");
    // Besides being consumed, a trigger can be withdrawn.
    a.ResetTrigger("Close");
    EXPECT_FALSE(a.IsTriggerSet("Close"));
}
