/*
 * Checks how components are found by C++ type, both on one object and across the whole world. A
 * small family of classes gives a base, a derived class, an interface outside the Component tree
 * and an unrelated component. Objects made with GameObject::Create land in the world of the test's
 * Engine, whose per-type lists and revisions are then compared after adds, switches and destroys.
 * Destruction takes effect in RunFrame, so the tests run a frame before they look at its result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class Shape : public Component {};
class Square : public Shape {};
// Does not derive from Component, so a lookup by this type has to go by what the object really is
// and not by the component class tree.
class Tinted {
public:
    virtual ~Tinted() = default;
    virtual int tint() const = 0;
};
class TintedSquare : public Square, public Tinted {
public:
    int tint() const override { return 7; }
};
class Other : public Component {};

TEST(TypeLookup, AComponentIsFoundAsItsClassItsBasesAndItsInterfaces) {
    Engine engine;
    GameObject* plain = GameObject::Create("Plain");
    Shape* shape = plain->AddComponent<Shape>();
    GameObject* fancy = GameObject::Create("Fancy");
    fancy->AddComponent<Other>();
    TintedSquare* tinted = fancy->AddComponent<TintedSquare>();
    struct Case {
        const char* what;
        const void* found;
        const void* expected;
    };
    // Tinted is the second base of TintedSquare, so its part sits at another address than the
    // whole object. The pointers are compared as void*, hence the static_cast in the interface
    // row. Asking for Component itself gives the transform, which comes before the added
    // components.
    const Case cases[] = {
        {"own class", plain->GetComponent<Shape>(), shape},
        {"not a derived class", plain->GetComponent<Square>(), nullptr},
        {"not an interface", plain->GetComponent<Tinted>(), nullptr},
        {"base of a derived class", fancy->GetComponent<Shape>(), tinted},
        {"middle class", fancy->GetComponent<Square>(), tinted},
        {"interface", fancy->GetComponent<Tinted>(), static_cast<Tinted*>(tinted)},
        {"the component base", fancy->GetComponent<Component>(), fancy->transform()},
        {"an unrelated class", plain->GetComponent<Other>(), nullptr},
    };
    // Twice: the second round answers from the remembered matches.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(c.found, c.expected) << c.what << ", round " << round;
        }
    }
    EXPECT_EQ(fancy->GetComponent<Tinted>()->tint(), 7);
    EXPECT_EQ(fancy->GetComponents<Shape>(), (std::vector<Shape*>{tinted}));
}

TEST(TypeLookup, TheWorldsTypeListFollowsAddsAndDestroysInAddedOrder) {
    Engine engine;
    World& world = engine.world();
    Shape* first = GameObject::Create("A")->AddComponent<Shape>();
    GameObject::Create("B")->AddComponent<Other>();
    // Read once before Square and TintedSquare exist, so the later adds have to reach a list that
    // has already been asked for.
    ASSERT_EQ(world.ComponentsOfType<Shape>(), (std::vector<Component*>{first}));
    Square* second = GameObject::Create("C")->AddComponent<Square>();
    TintedSquare* third = GameObject::Create("D")->AddComponent<TintedSquare>();
    EXPECT_EQ(world.ComponentsOfType<Shape>(), (std::vector<Component*>{first, second, third}));
    EXPECT_EQ(world.ComponentsOfType<Tinted>(), (std::vector<Component*>{third}));

    // A disabled component keeps its place in ComponentsOfType and is skipped by
    // ForEachLiveOfType; second is still listed at the end of the test.
    second->SetEnabled(false);
    std::vector<Shape*> live;
    world.ForEachLiveOfType<Shape>([&live](Shape& s) { live.push_back(&s); });
    EXPECT_EQ(live, (std::vector<Shape*>{first, third}));

    Destroy(first->gameObject());
    EXPECT_EQ(world.ComponentsOfType<Shape>().size(), 3u) << "destruction waits for the frame end";
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(world.ComponentsOfType<Shape>(), (std::vector<Component*>{second, third}));
}

// The doomed tree is P (Square) over C (TintedSquare) over G (Shape). K and L are created between
// and after them, so removal has to pick entries out of the middle and keep the order of the rest.
TEST(TypeLookup, DestroyingATreeTakesAllItsComponentsOffTheListsAndNoOthers) {
    Engine engine;
    World& world = engine.world();
    GameObject* parent = GameObject::Create("P");
    Shape* kept = GameObject::Create("K")->AddComponent<Shape>();
    parent->AddComponent<Square>();
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<TintedSquare>();
    Other* other = GameObject::Create("O")->AddComponent<Other>();
    GameObject* grandchild = GameObject::Create("G");
    grandchild->transform()->SetParent(child->transform());
    grandchild->AddComponent<Shape>();
    Square* last = GameObject::Create("L")->AddComponent<Square>();
    ASSERT_EQ(world.ComponentsOfType<Shape>().size(), 5u);
    ASSERT_EQ(world.ComponentsOfType<Tinted>().size(), 1u);
    // No Other sits in the tree, so this number must survive the destruction unchanged.
    auto otherRevision = world.TypeRevision<Other>();

    Destroy(parent);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(world.ComponentsOfType<Shape>(), (std::vector<Component*>{kept, last}));
    EXPECT_TRUE(world.ComponentsOfType<Tinted>().empty());
    EXPECT_EQ(world.ComponentsOfType<Other>(), (std::vector<Component*>{other}));
    EXPECT_EQ(world.TypeRevision<Other>(), otherRevision);
}

TEST(TypeLookup, ATypesRevisionMovesOnlyWithItsOwnComponents) {
    Engine engine;
    World& world = engine.world();
    Shape* shape = GameObject::Create("A")->AddComponent<Shape>();
    Other* other = GameObject::Create("B")->AddComponent<Other>();
    auto revision = world.TypeRevision<Shape>();
    other->SetEnabled(false);
    GameObject::Create("C")->AddComponent<Other>();
    EXPECT_EQ(world.TypeRevision<Shape>(), revision);

    // The steps run in order on the same shape: each switch off is followed by its switch on, and
    // the destroy comes last because the earlier steps still use the pointer. Adding a Square
    // counts as a change to Shape, its base.
    const std::function<void()> steps[] = {
        [&] { shape->SetEnabled(false); },
        [&] { shape->SetEnabled(true); },
        [&] { shape->gameObject()->SetActive(false); },
        [&] { shape->gameObject()->SetActive(true); },
        [&] { world.NoteChanged(*shape); },
        [&] { GameObject::Create("D")->AddComponent<Square>(); },
        [&] {
            Destroy(shape);
            engine.RunFrame(1.0f / 60);
        },
    };
    int step = 0;
    for (const auto& change : steps) {
        change();
        // Compared with the value after the previous step, so each step has to move the revision
        // by itself.
        EXPECT_NE(world.TypeRevision<Shape>(), revision) << "step " << step;
        revision = world.TypeRevision<Shape>();
        ++step;
    }
}

}  // namespace
}  // namespace engine
