// CommonUtil's object helpers: activation that never repeats a state, and
// attaching or cloning with the local placement reset.
#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "game/System/CommonUtil.h"

namespace {

using BasePlatform::Util::CommonUtil;

// Counts the callbacks, because a repeated activation leaves activeSelf unchanged and would show
// only here.
class EnableCounter : public engine::Behaviour {
  public:
    int enables = 0, disables = 0;

  protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

using CommonUtilObjectsTest = GameTestEnv;

TEST_F(CommonUtilObjectsTest, SetObjectActiveChangesOnlyARealDifference) {
    auto* c = Make<EnableCounter>();
    // The total stays at one enable, counted from creation: asking for a state the object already
    // has must not fire OnEnable again.
    CommonUtil::SetObjectActive(c->gameObject(), true);
    EXPECT_EQ(c->enables, 1);
    CommonUtil::SetObjectActive(c->gameObject(), false);
    // The second call finds the object inactive already, so the count of disables stays at one.
    CommonUtil::SetObjectActive(c->gameObject(), false);
    EXPECT_EQ(c->disables, 1);
    // A null object is accepted and ignored.
    CommonUtil::SetObjectActive(nullptr, true);
    engine::Destroy(c->gameObject());
    // The object was inactive when it was destroyed, so an activation that got through would turn
    // activeSelf true.
    CommonUtil::SetObjectActive(c->gameObject(), true);
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(CommonUtilObjectsTest, AttachAndInstantiateResetTheLocalPlacement) {
    auto* parent = engine::GameObject::Create("Parent");
    // Position, scale and rotation all start away from their defaults, on the child as well, so
    // that each reset is visible in the checks below.
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = engine::GameObject::Create("Child");
    child->transform()->SetPosition({3, 4, 0});
    child->transform()->SetLocalScale({5, 5, 1});
    child->transform()->SetLocalRotationZ(30);
    CommonUtil::AttachTransform(child->transform(), parent->transform());
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    EXPECT_EQ(child->transform()->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(child->transform()->localScale(), engine::Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(child->transform()->localRotationZ(), 0.0f);
    // With a local position of zero, the child lands exactly on its parent, whatever the parent's
    // scale.
    EXPECT_EQ(child->transform()->position(), engine::Vec3(10, 0, 0));

    auto* source = engine::GameObject::Create("Source");
    source->transform()->SetPosition({7, 7, 0});
    // The source stands at (7, 7, 0) without a parent; the clone must drop that position and not
    // carry it over as a local offset.
    auto* clone = CommonUtil::Instantiate(source, parent->transform());
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    EXPECT_EQ(clone->transform()->localPosition(), engine::Vec3(0, 0, 0));
    // The cast gives the null a component type, so the call resolves to the version for
    // components; null in gives null out.
    EXPECT_EQ(CommonUtil::Instantiate(static_cast<EnableCounter*>(nullptr), parent->transform()), nullptr);
}

}  // namespace
