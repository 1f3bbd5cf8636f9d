/*
 * Covers the life of objects and components, from creation through activation, scene switches and
 * removal. Much of it rests on deferral: Start waits for the next frame, and destroyed objects
 * stay usable until the frame ends, after which a Handle reads as absent. Counter tallies the
 * callbacks so that tests can check how often each one ran. Each test builds its own Engine first,
 * since the static creation calls work on the engine that is alive. RunFrame is what makes pending
 * starts, removals and scene switches happen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Counter : public Component {
public:
    int awake = 0, enable = 0, start = 0, update = 0, disable = 0, destroy = 0;
    // Stays -1 until Start has run, which sets "not started" apart from a value of 0.
    int valueSeenByStart = -1;
    int value = 0;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enable; }
    void Start() override {
        ++start;
        // Keeps the value as it was at Start, so later changes to the field do not hide what Start
        // saw.
        valueSeenByStart = value;
    }
    void Update() override { ++update; }
    void OnDisable() override { ++disable; }
    void OnDestroy() override { ++destroy; }
};

class Other : public Component {};

TEST(Handles, ReadAbsentOnceTheTargetIsRemoved) {
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    // Handles are taken before the Destroy because the raw pointers dangle once the frame has
    // removed the objects.
    Handle<GameObject> hp = parent;
    Handle<GameObject> hc = child;
    Handle<Counter> component = child->AddComponent<Counter>();
    Destroy(parent);
    // Destruction is deferred: everything stays usable for the rest of the frame.
    EXPECT_TRUE(hp && hc && component);
    // Destroying the parent marks the whole subtree at once, not just the object named.
    EXPECT_TRUE(child->destroyPending());
    engine.RunFrame(kFrame);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST(Handles, DestroyingAComponentLeavesItsObject) {
    Engine engine;
    GameObject* o = GameObject::Create("O");
    Handle<Counter> c = o->AddComponent<Counter>();
    // Destroy acts on the component it is given here, so the pointer o stays valid after the
    // frame.
    Destroy(c.get());
    engine.RunFrame(kFrame);
    EXPECT_FALSE(c);
    EXPECT_EQ(o->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(o->name(), "O");
}

TEST(Handles, SurviveTheirEngine) {
    Handle<GameObject> h;
    {
        // The inner scope ends the engine while the handle lives on. The handle must then read as
        // absent without reaching into freed objects.
        Engine engine;
        h = GameObject::Create("Gone");
    }
    EXPECT_FALSE(h);
}

TEST(Activation, DrivesEnableDisableAndHidesFromUpdate) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    auto* c = child->AddComponent<Counter>();
    engine.RunFrame(kFrame);
    root->SetActive(false);
    // activeSelf is the object's own switch. activeInHierarchy also needs every ancestor to be
    // active, so it changes with the root.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.RunFrame(kFrame);
    root->SetActive(true);
    engine.RunFrame(kFrame);
    // Three frames ran, the middle one with the root inactive: two updates, one disable, and two
    // enables counting the one at creation. Awake and Start are not repeated on reactivation.
    EXPECT_EQ(c->awake, 1);
    EXPECT_EQ(c->enable, 2);
    EXPECT_EQ(c->disable, 1);
    EXPECT_EQ(c->start, 1);
    EXPECT_EQ(c->update, 2);
    c->SetEnabled(false);
    // Disabling the component itself calls OnDisable at once, without waiting for a frame.
    EXPECT_EQ(c->disable, 2);
}

TEST(Activation, AwakeWaitsForTheFirstActivation) {
    Engine engine;
    GameObject* o = GameObject::Create("O");
    o->SetActive(false);
    auto* c = o->AddComponent<Counter>();
    engine.RunFrame(kFrame);
    EXPECT_EQ(c->awake, 0);
    o->SetActive(true);
    // Awake runs inside SetActive; no frame has passed since the object was activated.
    EXPECT_EQ(c->awake, 1);
    EXPECT_EQ(c->enable, 1);
}

TEST(Tree, FindsChildrenAndComponentsInOrder) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* menu = GameObject::Create("BuilderMenu", canvas->transform());
    GameObject* hidden = GameObject::Create("Hidden", canvas->transform());
    GameObject* corner = GameObject::Create("LowerRightContainer", menu->transform());
    auto* first = corner->AddComponent<Counter>();
    auto* second = hidden->AddComponent<Counter>();
    hidden->SetActive(false);

    // A path given to Transform::Find starts below the transform, whereas GameObject::Find starts
    // with the root's own name. Both search inactive objects too, or "Canvas/Hidden" would not be
    // found.
    EXPECT_EQ(canvas->transform()->Find("BuilderMenu/LowerRightContainer"), corner->transform());
    EXPECT_EQ(canvas->transform()->Find("BuilderMenu/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Hidden"), hidden);
    EXPECT_EQ(canvas->transform()->GetChild(1), hidden->transform());
    // An index past the last child gives null.
    EXPECT_EQ(canvas->transform()->GetChild(2), nullptr);
    EXPECT_EQ(hidden->transform()->GetSiblingIndex(), 1);

    EXPECT_EQ(canvas->GetComponentInChildren<Counter>(), first);
    EXPECT_EQ(canvas->GetComponentsInChildren<Counter>().size(), 1u);
    // The search goes down each branch before the next sibling. The corner's counter therefore
    // comes first, although Hidden was created earlier.
    EXPECT_EQ(canvas->GetComponentsInChildren<Counter>(true),
              (std::vector<Counter*>{first, second}));
    // The inactive filter applies even to the object the search starts from.
    EXPECT_EQ(hidden->GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Counter>(true), second);
    EXPECT_EQ(corner->GetComponentInParent<Other>(), nullptr);

    hidden->transform()->SetAsFirstSibling();
    EXPECT_EQ(canvas->transform()->GetChild(0), hidden->transform());
}

TEST(Templates, FieldsSetAfterInstantiateAreSeenByStart) {
    Engine engine;
    engine.templates().Register("Piece", [] {
        GameObject* root = GameObject::Create("Piece");
        // The template's own value, which the caller replaces before Start sees it.
        root->AddComponent<Counter>()->value = 1;
        return root;
    });
    GameObject* parent = GameObject::Create("Track");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    // The position is in world space. The parent sits at x = 10 without rotation or scaling, so
    // the local x is 12 - 10 = 2.
    GameObject* piece = Instantiate("Piece", Vector3(12, 0.3f, 2), Quaternion::Euler(0, 90, 0),
                                    parent->transform());
    auto* c = piece->GetComponent<Counter>();
    EXPECT_EQ(c->awake, 1);
    EXPECT_EQ(c->enable, 1);
    EXPECT_EQ(c->start, 0);
    // Awake has already run by now, but Start waits for the frame. That gap is where callers fill
    // in fields.
    c->value = 7;
    engine.RunFrame(kFrame);
    EXPECT_EQ(c->valueSeenByStart, 7);
    EXPECT_EQ(piece->transform()->parent(), parent->transform());
    EXPECT_EQ(piece->transform()->localPosition(), Vector3(2, 0.3f, 2));
    // An unknown template name throws, unlike an unknown scene name, for which LoadScene returns
    // false.
    EXPECT_THROW(Instantiate("NoSuchTemplate"), std::invalid_argument);
}

TEST(Scenes, SwitchDestroysAllButKeptObjects) {
    Engine engine;
    int builds = 0;
    engine.scenes().RegisterScene("MainMenu", [&] {
        ++builds;
        GameObject::Create("RuntimeScripts")->AddComponent<Counter>();
        GameObject::Create("Canvas");
    });
    engine.scenes().RegisterScene("SeasidePark", [] { GameObject::Create("Scene"); });
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    // The refused request must not disturb the MainMenu load made just before it.
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    engine.RunFrame(kFrame);
    Scene menu = engine.scenes().GetActiveScene();
    EXPECT_EQ(menu.name(), "MainMenu");
    ASSERT_EQ(menu.GetRootGameObjects().size(), 2u);
    EXPECT_EQ(menu.GetRootGameObjects()[1]->name(), "Canvas");

    Handle<GameObject> kept = menu.FindRootObject("RuntimeScripts");
    Handle<GameObject> dropped = menu.FindRootObject("Canvas");
    // Marks the object to outlive scene switches; Canvas is left unmarked for contrast.
    DontDestroyOnLoad(kept);
    auto op = engine.scenes().LoadSceneAsync("SeasidePark");
    // Cleared before a frame runs, so that no frame can make the switch yet.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame(kFrame);
    }
    // A load that is held back stops at 0.9, and the old scene stays active however many frames
    // pass.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "MainMenu");
    op->allowSceneActivation = true;
    // The switch happens within a frame, not in the assignment above.
    engine.RunFrame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "SeasidePark");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(kept->GetComponent<Counter>()->destroy, 0);
    EXPECT_NE(GameObject::Find("RuntimeScripts"), nullptr);
    EXPECT_NE(GameObject::Find("Scene"), nullptr);
    // MainMenu was built once; the refused load and the later switch did not build it again.
    EXPECT_EQ(builds, 1);
}

TEST(Scenes, AHeldLoadReportsItsProgressOverTheFramesItIsGiven) {
    Engine engine;
    engine.scenes().RegisterScene("MainMenu", [] { GameObject::Create("Canvas"); });
    engine.scenes().RegisterScene("SeasidePark", [] { GameObject::Create("Scene"); });
    engine.scenes().LoadScene("MainMenu");
    engine.RunFrame(kFrame);
    // Progress up to the holding point of 0.9 is spread over these frames: 0.9 / 4 = 0.225 for
    // each. The last two of the six readings stay at 0.9.
    engine.scenes().SetBackgroundLoadFrames(4);
    auto op = engine.scenes().LoadSceneAsync("SeasidePark");
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        engine.RunFrame(kFrame);
        seen.push_back(op->progress());
    }
    const std::vector<float> expected{0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    // The expected values are compared with a tolerance because they are float fractions.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(seen[i], expected[i], 1e-6f) << "frame " << i;
    }
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "MainMenu");
    op->allowSceneActivation = true;
    engine.RunFrame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "SeasidePark");
}

// The main menu relies on it: the loading screen and the sound read the
// first-start flag in their Start before the menu's Start clears it.
TEST(Scenes, StartsRunInTheOrderTheSceneCreatedTheirObjects) {
    // Static because a class defined inside a function cannot use that function's ordinary locals.
    // It outlasts the test, so it is cleared for repeated runs in one process.
    static std::vector<std::string> order;
    order.clear();
    class Named : public Component {
    public:
        void Start() override { order.push_back(gameObject()->name()); }
    };
    Engine engine;
    engine.scenes().RegisterScene("MainMenu", [] {
        GameObject::Create("LoadingScreenCanvas")->AddComponent<Named>();
        GameObject* audio = GameObject::Create("Audio");
        // Music gets its component before Audio does, yet Audio must start first: the order
        // follows the creation of the objects, not of the components.
        GameObject::Create("Music", audio->transform())->AddComponent<Named>();
        audio->AddComponent<Named>();
        GameObject::Create("RuntimeScripts")->AddComponent<Named>();
    });
    engine.scenes().LoadScene("MainMenu");
    engine.RunFrame(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"LoadingScreenCanvas", "Audio", "Music",
                                               "RuntimeScripts"}));
}

class Service : public Component {
public:
    // A handle rather than a pointer: the static outlives each engine and must read as absent once
    // its target is gone.
    static Handle<Service> instance;
    bool started = false;
    void Awake() override {
        // A false result means another instance was there first and this copy is on its way out.
        // Setup meant for the kept instance belongs after this check.
        if (!KeepFirstInstance(instance, this)) {
            return;
        }
    }
    void Start() override { started = true; }
};
Handle<Service> Service::instance;

TEST(SingleInstance, ALaterCopyDestroysItselfWithoutStarting) {
    Engine engine;
    engine.scenes().RegisterScene("MainMenu",
                                  [] { GameObject::Create("Services")->AddComponent<Service>(); });
    engine.scenes().LoadScene("MainMenu");
    engine.RunFrame(kFrame);
    Service* first = Service::instance;
    ASSERT_NE(first, nullptr);
    // Loading the same scene again builds a second Services object, while the first has been kept
    // across the switch.
    engine.scenes().LoadScene("MainMenu");
    engine.RunFrame(kFrame);
    EXPECT_EQ(Service::instance.get(), first);
    EXPECT_TRUE(first->started);
    auto roots = engine.scenes().GetActiveScene().GetRootGameObjects();
    EXPECT_TRUE(roots.empty());  // the copy went at the end of its first frame
    // The kept instance now belongs to the separate scene for lasting objects, which is why the
    // active scene has no roots left.
    EXPECT_EQ(first->gameObject()->scene(), engine.scenes().dontDestroyOnLoadScene());
}

}  // namespace
}  // namespace engine
