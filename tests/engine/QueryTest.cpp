/*
 * Builds small object trees and checks which components the searches return and in what order.
 * Searches down the tree, up the tree and across the whole scene run over the same objects, so
 * their rules on inactive and destroyed objects can be compared. Layer names are looked up in both
 * directions without needing a tree.
 */
#include <gtest/gtest.h>

#include "engine/CoreTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/Find.h"

using coretest::Recorder;
using engine::GameObject;

namespace {

// Adds nothing but a distinct type: a search for Recorder finds it as well, a search for Special
// finds it alone.
class Special : public Recorder {};

class QueryTest : public coretest::EngineTest {};

std::vector<std::string> Names(const std::vector<Recorder*>& rs) {
    std::vector<std::string> out;
    out.reserve(rs.size());
    for (auto* r : rs) out.push_back(r->gameObject()->name);
    return out;
}

TEST_F(QueryTest, ChildrenQueriesArePreOrderAndSkipInactiveAndDestroyed) {
    auto* root = Make("root");
    auto* a = Make("a", root->transform());
    Make("a1", a->transform());
    auto* b = Make("b", root->transform());
    auto* b1 = GameObject::Create("b1", b->transform())->AddComponent<Special>();
    auto* off = Make("off", root->transform());
    Make("off1", off->transform());
    off->gameObject()->SetActive(false);
    auto* gone = Make("gone", root->transform());
    // The object must vanish from searches right after this call, even from those that include
    // inactive ones.
    engine::Destroy(gone->gameObject());

    using N = std::vector<std::string>;
    EXPECT_EQ(Names(root->GetComponentsInChildren<Recorder>()), (N{"root", "a", "a1", "b", "b1"}));
    EXPECT_EQ(Names(root->GetComponentsInChildren<Recorder>(true)),
              (N{"root", "a", "a1", "b", "b1", "off", "off1"}));
    EXPECT_EQ(root->GetComponentInChildren<Special>(), b1);  // first deriving from T
    EXPECT_EQ(b1->GetComponentInParent<Recorder>(), b1);     // itself first
    EXPECT_EQ(b1->GetComponentInParent<Special>(), b1);
    EXPECT_EQ(off->GetComponentsInChildren<Recorder>().size(), 0u);  // inactive itself
    // The upward search sees only a and root; the Special sits in the sibling branch under b.
    EXPECT_EQ(a->GetComponentInParent<Special>(), nullptr);
    EXPECT_EQ(engine::FindFirstActive<Special>(), b1);
    // Five are root, a, a1, b and b1. Including inactive objects adds off and off1, which is
    // inactive only through its parent.
    EXPECT_EQ(engine::FindAll<Recorder>().size(), 5u);
    EXPECT_EQ(engine::FindAll<Recorder>(true).size(), 7u);
}

TEST_F(QueryTest, LayersByName) {
    EXPECT_EQ(GameObject::NameToLayer("Default"), 0);
    EXPECT_EQ(GameObject::NameToLayer("UI"), 5);
    EXPECT_EQ(GameObject::NameToLayer("Nope"), -1);
    EXPECT_EQ(GameObject::NameToLayer(""), -1);
    EXPECT_EQ(GameObject::LayerToName(5), "UI");
    // An index that names no layer gives an empty name, the counterpart of the -1 for an unknown
    // name.
    EXPECT_EQ(GameObject::LayerToName(40), "");
}

}  // namespace
